#pragma once

#include <vector>

#include "host/component.h"
#include "host/ref.h"

namespace Tidewell::Snake {

class Excluder;

// An element that steps aside while something that covers it is shown: its object is inactive as long as
// at least one excluder that lists it is enabled.
class Excludee : public host::Component {
 public:
  void ExcludeBy(Excluder& excluder);
  void UnexcludeBy(Excluder& excluder);

  // Each excluder at most once. An excluder is disabled before it is destroyed, so it always leaves the
  // set before its reference could go empty.
  std::vector<host::Ref<Excluder>> exludedBy;
};

// Hides the listed excludees while it is enabled.
class Excluder : public host::Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;

  // Authored.
  std::vector<host::Ref<Excludee>> excludedWhenActive;
};

}  // namespace Tidewell::Snake
