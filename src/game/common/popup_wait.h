#pragma once

#include "host/object.h"
#include "host/ref.h"
#include "host/sequence.h"

namespace Tidewell::Snake {

// What `co_await ShowPopup(popup)` waits on: the popup is opened at once, and the sequence goes on once
// the player has closed it or it is gone. With no popup there is nothing to wait for, and the sequence
// goes on without losing a frame.
class PopupWait {
 public:
  explicit PopupWait(const host::Ref<host::Object>& popup);

  bool await_ready() const noexcept { return !shown_; }
  void await_suspend(host::Sequence::Handle h) { wait_.await_suspend(h); }
  void await_resume() const noexcept {}

 private:
  bool shown_ = false;
  host::WaitAwaiter wait_;
};

// Takes a named reference: a temporary built inside the co_await would not be safe with g++ 12.
inline PopupWait ShowPopup(const host::Ref<host::Object>& popup) {
  return PopupWait(popup);
}

}  // namespace Tidewell::Snake
