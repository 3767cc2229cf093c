#pragma once

#include <typeinfo>
#include <vector>

#include "host/object.h"

namespace Tidewell::Snake {
class SnakeMonster;
}

namespace Tidewell::Sim {

// Finds what GetComponent<SnakeMonster> finds on an object not being destroyed (so each component's own
// mark is all there is to skip), for code that asks it of many objects on every frame. The class is final, so
// its exact type is the test: one type check per component instead of dynamic_cast's walk up the class tree
// of every one of them. Two type records compare by name when they are not the same record, so the records
// already seen to be some other type are kept and known again by address.
class MonsterLookup {
 public:
  Snake::SnakeMonster* On(const host::Object& o) const;

 private:
  // The component types met that are not the monster: a handful for the whole run.
  mutable std::vector<const std::type_info*> others_;
};

}  // namespace Tidewell::Sim
