#pragma once

#include <array>
#include <typeinfo>

#include "host/object.h"

namespace Tidewell::Snake {
class SnakeMonster;
}

namespace Tidewell::Sim {

// Finds what GetComponent<SnakeMonster> finds on an object not being destroyed (so each component's own
// mark is all there is to skip), for code that asks it of many objects on every frame. The class is
// final, so its exact type is the test: one type check per component instead of dynamic_cast's walk up
// the class tree of every one of them.
class MonsterLookup {
 public:
  Snake::SnakeMonster* On(const host::Object& o) const;

 private:
  bool IsMonster(const std::type_info& type) const;

  // Two type records compare by name unless they are the same record, so each record met is kept with
  // its answer, in a slot picked by its address; a record that finds its slot taken is compared afresh.
  struct Slot {
    const std::type_info* type = nullptr;
    bool monster = false;
  };
  mutable std::array<Slot, 16> slots_{};
};

}  // namespace Tidewell::Sim
