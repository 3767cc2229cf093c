/*
 * Puts the level's location into the popup's format text; without a label nothing is changed.
 */
#include "game/bonus/monster_mania.h"

#include "game/progress/bonus_level.h"
#include "host/format.h"

namespace Tidewell::Snake {

void MonsterMania::SetData(const BonusLevel& level) {
  if (host::Text* label = message.Get()) label->SetText(host::Format(format, level.MonsterManiaLocation()));
}

}  // namespace Tidewell::Snake
