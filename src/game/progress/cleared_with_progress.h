#pragma once

#include "host/component.h"

namespace Tidewell::Snake {

// A component that keeps records of its own in the saved progress, which a progress reset must clear
// with the rest. The economy holds one through this, so the progress folder needs nothing of the
// folders after it (the achievements implement it).
class ClearedWithProgress : public host::Component {
 public:
  virtual void Reset() = 0;
};

}  // namespace Tidewell::Snake
