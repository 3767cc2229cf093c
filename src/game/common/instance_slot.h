#pragma once

#include "host/log.h"
#include "host/ref.h"

namespace Tidewell::Snake {

// Where a one-of-a-kind component is found by its class's Instance(). Each class claims it at its own
// moment (created or first active) and releases it when destroyed; the release only frees the slot if
// the component still holds it, so an older copy going away after a newer one took over leaves the
// newer one found. A class that must be alone claims with its log, and a second live copy is reported.
template <class T>
class InstanceSlot {
 public:
  T* Get() const { return ref_.Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  void Claim(T& self) { ref_ = &self; }
  void Claim(T& self, host::Log& duplicates) {
    if (ref_) duplicates.Error("Duplicate Instance");
    Claim(self);
  }
  void Release(const T& self) {
    if (ref_.Names(&self)) ref_.Reset();
  }

 private:
  host::Ref<T> ref_;
};

}  // namespace Tidewell::Snake
