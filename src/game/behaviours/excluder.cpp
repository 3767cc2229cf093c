/*
 * Keeps an excludee inactive through a set of the excluders now hiding it: enabling an excluder
 * enters it in each listed excludee, disabling takes it out.
 */
#include "game/behaviours/excluder.h"

#include <algorithm>

#include "host/object.h"

namespace Tidewell::Snake {

void Excludee::ExcludeBy(Excluder& excluder) {
  if (std::find(exludedBy.begin(), exludedBy.end(), &excluder) == exludedBy.end())
    exludedBy.emplace_back(excluder);
  GetObject().SetActive(false);
}

void Excludee::UnexcludeBy(Excluder& excluder) {
  std::erase_if(exludedBy, [&](const host::Ref<Excluder>& r) { return r.Get() == &excluder; });
  // With two excluders on, the first to go leaves one entry and the object stays hidden.
  GetObject().SetActive(exludedBy.empty());
}

void Excluder::OnEnabled() {
  for (const auto& ref : excludedWhenActive) {
    if (Excludee* e = ref.Get()) e->ExcludeBy(*this);
  }
}

void Excluder::OnDisabled() {
  for (const auto& ref : excludedWhenActive) {
    if (Excludee* e = ref.Get()) e->UnexcludeBy(*this);
  }
}

}  // namespace Tidewell::Snake
