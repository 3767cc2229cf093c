#include "host/ui.h"

#include <algorithm>

#include "host/engine.h"
#include "host/input.h"

namespace host {

namespace {

// Whether a receiver may still be told anything: one whose object is being destroyed hears no more, even
// though it lasts until the frame ends.
bool Live(const Component* c) {
  return c && c->IsActiveAndEnabled() && !c->IsPendingDestroy();
}

// The receiver of type T that handles what lands on `o`: its own or its nearest ancestor's, skipping
// any that are switched off (a label on a button hands its press to the button).
template <class T>
T* Handler(Object* o) {
  for (; o; o = o->Parent()) {
    for (T* t : o->GetComponents<T>()) {
      if (Live(t)) return t;
    }
  }
  return nullptr;
}

// Whether an object under a canvas is drawn: active, not being destroyed, not under a switched-off
// nested canvas.
bool Shown(const Object& o) {
  if (!o.ActiveInScene() || o.IsPendingDestroy()) return false;
  const Canvas* nested = o.GetComponent<Canvas>();
  return !nested || nested->IsEnabled();
}

void FindCanvases(Object& o, std::vector<Canvas*>& out) {
  if (!o.ActiveInScene() || o.IsPendingDestroy()) return;
  if (Canvas* c = o.GetComponent<Canvas>()) {
    // Nested canvases belong to this one's tree; a switched-off one hides its whole tree.
    if (c->IsEnabled()) out.push_back(c);
    return;
  }
  for (Object* child : o.Children())
    FindCanvases(*child, out);
}

}  // namespace

std::vector<Canvas*> Interface::Canvases() const {
  std::vector<Canvas*> canvases;
  for (Scene* scene : engine_->LoadedScenes()) {
    for (Object* root : scene->Roots())
      FindCanvases(*root, canvases);
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return canvases;
}

std::vector<Graphic*> Interface::VisibleGraphics() const {
  std::vector<Graphic*> out;
  // Parents draw before their children, children in order: what comes later covers what came before.
  auto visit = [&](auto&& self, Object& o) -> void {
    if (!Shown(o)) return;
    if (o.GetComponent<UIRect>()) {
      for (Graphic* g : o.GetComponents<Graphic>()) {
        if (g->IsEnabled()) out.push_back(g);
      }
    }
    for (Object* child : o.Children())
      self(self, *child);
  };
  for (Canvas* c : Canvases())
    visit(visit, c->GetObject());
  return out;
}

Graphic* Interface::Raycast(Vec2 pixel) const {
  // The drawing order walked backwards, so the first hit is the topmost and the walk can stop there.
  auto visit = [&](auto&& self, Object& o) -> Graphic* {
    if (!Shown(o)) return nullptr;
    const UIRect* rect = o.GetComponent<UIRect>();
    if (const RectMask* m = o.GetComponent<RectMask>(); rect && m && m->IsEnabled() && !rect->Contains(pixel))
      return nullptr;
    const auto& children = o.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if (Graphic* g = self(self, **it)) return g;
    }
    if (!rect) return nullptr;
    const auto graphics = o.GetComponents<Graphic>();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
      if ((*it)->IsEnabled() && (*it)->raycastTarget && rect->Contains(pixel)) return *it;
    }
    return nullptr;
  };
  const std::vector<Canvas*> canvases = Canvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (Graphic* g = visit(visit, (*it)->GetObject())) return g;
  }
  return nullptr;
}

bool Interface::PointerOverElement() const {
  return IsOverElement(engine_->GetInput().PointerPosition());
}

bool Interface::TouchOverElement(int fingerId) const {
  const Touch* t = engine_->GetInput().FindTouch(fingerId);
  return t && IsOverElement(t->position);
}

bool Interface::PressStartedOnElement(int source) const {
  auto it = presses_.find(source);
  return it != presses_.end() && it->second.onElement;
}

void Interface::SetFocusedInput(TextInput* input) {
  TextInput* old = focused_.Get();
  focused_ = input;
  if (old && old != input) old->EndEdit();
}

// ---- routing --------------------------------------------------------------------------------------

void Interface::RoutePointer() {
  std::erase_if(presses_, [](const auto& entry) { return entry.second.ended; });
  const Input& in = engine_->GetInput();
  const Vec2 pointer = in.PointerPosition();
  if (in.PointerPressedThisFrame() && in.PointerReleasedThisFrame() && presses_.count(kMouse)) {
    // Held before: released, then pressed again, all within the frame.
    Up(kMouse, pointer, false);
    presses_.erase(kMouse);
    Down(kMouse, pointer);
  } else {
    if (in.PointerPressedThisFrame()) Down(kMouse, pointer);
    Move(kMouse, pointer);
    if (in.PointerReleasedThisFrame()) Up(kMouse, pointer, false);
  }
  for (const Touch& t : in.Touches()) {
    // The platform lists the mouse among the touches too, for the game's touch readers; the pointer
    // above has routed it already.
    if (t.fingerId == kMouse) continue;
    switch (t.phase) {
      case TouchPhase::Began:
        Down(t.fingerId, t.position);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        Move(t.fingerId, t.position);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        Up(t.fingerId, t.position, t.phase == TouchPhase::Canceled);
        break;
    }
  }
}

void Interface::Down(int source, Vec2 pixel) {
  // A press that never saw its release (a lost platform event) is given up first.
  if (auto it = presses_.find(source); it != presses_.end() && !it->second.ended)
    Up(source, it->second.last, true);
  Graphic* hit = Raycast(pixel);
  Object* on = hit ? &hit->GetObject() : nullptr;
  Press p;
  p.start = p.last = pixel;
  p.onElement = hit != nullptr;
  p.receiver = Handler<PointerReceiver>(on);
  p.dragReceiver = Handler<DragReceiver>(on);
  presses_[source] = p;
  // Pressing anywhere but the focused field ends its edit, as tapping away closes a keyboard.
  if (TextInput* f = focused_.Get(); f && p.receiver.Get() != f) f->EndEdit();
  // The list first: a list that stops under the finger leaves the press on the row it went down on.
  if (DragReceiver* d = p.dragReceiver.Get()) d->OnPress(pixel);
  if (PointerReceiver* r = p.receiver.Get(); Live(r)) r->OnPointerDown(pixel);
}

void Interface::Move(int source, Vec2 pixel) {
  auto it = presses_.find(source);
  if (it == presses_.end() || it->second.ended) return;
  Press& p = it->second;
  const bool moved = !(pixel == p.last);
  p.last = pixel;
  DragReceiver* drag = p.dragReceiver.Get();
  if (!Live(drag)) return;
  if (!p.dragging) {
    if (Vec2::Distance(pixel, p.start) < kDragThreshold) return;
    p.dragging = true;
    // A drag taken by something else (the list a button sits in) is no longer a press on the button.
    PointerReceiver* r = p.receiver.Get();
    if (r && &r->GetObject() != &drag->GetObject()) {
      p.receiver.Reset();
      if (Live(r)) r->OnPointerUp(pixel);
    }
    drag->OnDragBegin(pixel);
    // The begin hook may have switched the receiver off.
    if (DragReceiver* d = p.dragReceiver.Get(); Live(d)) d->OnDrag(pixel);
  } else if (moved) {
    drag->OnDrag(pixel);
  }
}

void Interface::Up(int source, Vec2 pixel, bool canceled) {
  Move(source, pixel);
  auto it = presses_.find(source);
  if (it == presses_.end() || it->second.ended) return;
  // Copy: a hook below may start a new press on this source.
  Press p = it->second;
  it->second.ended = true;
  if (PointerReceiver* r = p.receiver.Get(); Live(r)) {
    r->OnPointerUp(pixel);
    if (!canceled) {
      Graphic* hit = Raycast(pixel);
      PointerReceiver* under = hit ? Handler<PointerReceiver>(&hit->GetObject()) : nullptr;
      if (under == r) r->OnPointerClick(pixel);
    }
  }
  if (DragReceiver* d = p.dragReceiver.Get(); p.dragging && Live(d)) d->OnDragEnd(pixel);
}

}  // namespace host
