#include "game/common/popup_wait.h"

namespace Tidewell::Snake {

PopupWait::PopupWait(const host::Ref<host::Object>& popup) {
  host::Object* o = popup.Get();
  if (!o) return;
  o->SetActive(true);
  shown_ = true;
  // Open while active in the scene: hidden with what holds it counts as closed.
  auto open = [popup] { return popup && popup->ActiveInScene(); };
  wait_ = host::WaitWhile(open);
}

}  // namespace Tidewell::Snake
