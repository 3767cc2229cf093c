#include "apps/sim/bot_monster_lookup.h"

#include <algorithm>
#include <type_traits>

#include "game/arena/snake_monster.h"

namespace Tidewell::Sim {

Snake::SnakeMonster* MonsterLookup::On(const host::Object& o) const {
  static_assert(std::is_final_v<Snake::SnakeMonster>);
  for (const auto& owned : o.Components()) {
    host::Component& c = *owned;
    if (c.IsPendingDestroy()) continue;
    const std::type_info& type = typeid(c);
    if (std::find(others_.begin(), others_.end(), &type) != others_.end()) continue;
    if (type == typeid(Snake::SnakeMonster)) return static_cast<Snake::SnakeMonster*>(&c);
    others_.push_back(&type);
  }
  return nullptr;
}

}  // namespace Tidewell::Sim
