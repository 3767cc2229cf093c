/*
 * Walks an object's components in order and returns the first live monster, with type answers
 * cached across calls.
 */
#include "apps/sim/bot_monster_lookup.h"

#include <cstdint>
#include <type_traits>

#include "game/arena/snake_monster.h"

namespace Tidewell::Sim {

Snake::SnakeMonster* MonsterLookup::On(const host::Object& o) const {
  static_assert(std::is_final_v<Snake::SnakeMonster>);
  for (const auto& owned : o.Components()) {
    host::Component& c = *owned;
    // Only a monster's own mark matters, so the others' are never read.
    if (!IsMonster(typeid(c)) || c.IsPendingDestroy()) continue;
    // The exact type has matched, so this downcast needs no runtime check.
    return static_cast<Snake::SnakeMonster*>(&c);
  }
  return nullptr;
}

bool MonsterLookup::IsMonster(const std::type_info& type) const {
  Slot& slot = slots_[(reinterpret_cast<std::uintptr_t>(&type) >> 3) % slots_.size()];
  // An empty slot's null equals no record's address, so first use fills it too.
  if (slot.type != &type) slot = {&type, type == typeid(Snake::SnakeMonster)};
  return slot.monster;
}

}  // namespace Tidewell::Sim
