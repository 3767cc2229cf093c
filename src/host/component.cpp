/*
 * Gives components access to the engine's services through their owning object, so none of these
 * calls may run before one is attached, such as in a constructor.
 */
#include "host/component.h"

#include "host/engine.h"

namespace host {

Component::~Component() = default;

Engine& Component::GetEngine() const {
  return object_->GetEngine();
}
Time& Component::GetTime() const {
  return GetEngine().GetTime();
}
Random& Component::GetRandom() const {
  return GetEngine().GetRandom();
}
Log& Component::GetLog() const {
  return GetEngine().GetLog();
}
Prefs& Component::GetPrefs() const {
  return GetEngine().GetPrefs();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is set first, so the engine sees the new state when it syncs.
  GetEngine().Sync(*this);
}

bool Component::IsPendingDestroy() const {
  return pendingDestroy_ || object_->IsPendingDestroy();
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && object_->ActiveInScene();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  return GetEngine().Start(*this, sequence.Release());
}

void Component::StopSequence(const SequenceHandle& handle) {
  auto s = handle.State().lock();
  // An expired handle, or one for another component's sequence, is ignored.
  if (s && s->owner == this) GetEngine().StopSequence(*s);
}

}  // namespace host
