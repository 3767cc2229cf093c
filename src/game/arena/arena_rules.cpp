/*
 * Maps a trash kind to a bonus of 1 or 2; a kind not listed gets none.
 */
#include "game/arena/arena_rules.h"

namespace Tidewell::Snake {

int ExtraTrash(TrashType kind) {
  switch (kind) {
    case TrashType::Glass:
    case TrashType::Metal:
      return 1;
    case TrashType::E_waste:
    case TrashType::Toxic:
      return 2;
    default:
      return 0;
  }
}

}  // namespace Tidewell::Snake
