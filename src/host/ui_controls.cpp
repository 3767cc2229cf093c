/*
 * Turns routed pointer presses and platform text into control state and events, and works out
 * where a picture lands in its rect. Toggle requests go through Set, which applies the group's
 * rule, then Change, which stores the value, has the group switch the others off and fires the
 * event. Text fields share the focus with Interface, which calls back into EndEdit, so their own
 * flag is updated before Interface is told.
 */
#include "host/ui_controls.h"

#include <algorithm>

#include "host/engine.h"
#include "host/render.h"
#include "host/ui.h"

namespace host {

PixelRect Image::DrawnRect(const UIRect& rect, const SpriteRegistry& sprites) const {
  const PixelRect area = rect.WorldRect();
  const SpriteInfo* info =
      preserveAspect && slicedBorder <= 0 && !sprite.empty() ? sprites.Find(sprite) : nullptr;
  if (!info || info->size.x <= 0 || info->size.y <= 0 || area.Width() <= 0 || area.Height() <= 0) return area;
  // The tighter axis decides the scale: a 200x100 sprite in a 300x300 area gets min(1.5, 3) = 1.5
  // and is drawn 300x150, centred.
  const float k = std::min(area.Width() / info->size.x, area.Height() / info->size.y);
  const Vec2 half{info->size.x * k * 0.5f, info->size.y * k * 0.5f};
  return {area.Center() - half, area.Center() + half};
}

// ---- button ---------------------------------------------------------------------------------------

void Selectable::OnPointerDown(Vec2) {
  if (pressed_) return;
  pressed_ = true;
  onPressChanged.Invoke(true);
}

void Selectable::OnPointerUp(Vec2) {
  // Routing and OnDisabled can both end the same press; this check keeps onPressChanged(false) to
  // one per press.
  if (!pressed_) return;
  pressed_ = false;
  onPressChanged.Invoke(false);
}

void Selectable::OnDisabled() {
  OnPointerUp({});
}

void Button::Click() {
  if (Interactable() && IsActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerClick(Vec2) {
  // An inactive control falls through to Click, which does nothing, so neither event fires.
  if (!Interactable() && IsActiveAndEnabled())
    onRefused.Invoke();
  else
    Click();
}

// ---- toggles --------------------------------------------------------------------------------------

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (const auto& r : toggles_) {
    if (Toggle* t = r.Get()) out.push_back(t);
  }
  return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Toggles()) {
    if (t->IsOn()) out.push_back(t);
  }
  return out;
}

void ToggleGroup::SetAllTogglesOff() {
  // The group rule is for the player; the game may still clear the whole group.
  for (Toggle* t : Toggles())
    t->Change(false, true);
}

void ToggleGroup::Add(Toggle& toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.emplace_back(toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.Get() == &toggle; });
}

void ToggleGroup::NotifyOn(Toggle& on, bool notify) {
  // A listener may regroup toggles while this runs; walk a copy.
  for (Toggle* t : Toggles()) {
    // Change skips the last-one-on rule in Set, and switching off never calls back into the group,
    // so this cannot recurse.
    if (t != &on && t->Group() == this) t->Change(false, notify);
  }
}

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
  if (on == on_) return;
  ToggleGroup* group = group_.Get();
  // With two toggles on, either may go off; once one is left, the request is dropped without an
  // event.
  if (!on && group && !group->allowSwitchOff && group->ActiveToggles().size() <= 1) return;
  Change(on, notify);
}

void Toggle::Change(bool on, bool notify) {
  if (on == on_) return;
  // Stored before any listener runs, so a listener that sets the same value again returns at the
  // check above.
  on_ = on;
  // The others go off (and say so) before this one announces it is on, so a listener of this toggle sees
  // the group settled.
  if (on_) {
    if (ToggleGroup* group = group_.Get()) group->NotifyOn(*this, notify);
  }
  if (notify) onValueChanged.Invoke(on_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Remove(*this);
  group_ = group;
  if (!group) return;
  group->Add(*this);
  if (on_) group->NotifyOn(*this, true);
}

void Toggle::OnPointerClick(Vec2) {
  if (Interactable() && IsActiveAndEnabled()) SetIsOn(!on_);
}

// ---- text input -----------------------------------------------------------------------------------

namespace {
// Cuts a UTF-8 string after `limit` code points; continuation bytes never start a code point.
std::string LimitCodePoints(std::string text, int limit) {
  if (limit <= 0) return text;
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Bytes of the form 10xxxxxx continue a character. With limit 2, "aéb" (61 C3 A9 62) is cut at
    // index 3, leaving "aé" whole.
    if ((byte & 0xC0) == 0x80) continue;
    if (count == limit) {
      text.resize(i);
      break;
    }
    ++count;
  }
  return text;
}
}  // namespace

bool TextInput::Apply(std::string text) {
  text = LimitCodePoints(std::move(text), characterLimit);
  // Compared after the cut, so typing past the limit counts as no change.
  if (text == text_) return false;
  text_ = std::move(text);
  if (Text* shown = textComponent.Get()) shown->SetText(text_);
  return true;
}

void TextInput::SetText(std::string text) {
  if (Apply(std::move(text))) onValueChanged.Invoke(text_);
}

void TextInput::SetTextFromPlatform(std::string text, bool finished) {
  // The text goes in first, so onEndEdit reports what was just typed.
  SetText(std::move(text));
  if (finished) EndEdit();
}

void TextInput::Focus() {
  if (focused_ || !Interactable() || !IsActiveAndEnabled()) return;
  focused_ = true;
  GetEngine().GetInterface().SetFocusedInput(this);
}

void TextInput::EndEdit() {
  if (!focused_) return;
  // Cleared first because SetFocusedInput(nullptr) calls EndEdit on this field again; that call
  // must return at the check above, or onEndEdit would not fire just once.
  focused_ = false;
  Interface& ui = GetEngine().GetInterface();
  // When another field has taken the focus, Interface already points to it and must keep it.
  if (ui.FocusedInput() == this) ui.SetFocusedInput(nullptr);
  onEndEdit.Invoke(text_);
}

void TextInput::OnDisabled() {
  Selectable::OnDisabled();
  EndEdit();
}

}  // namespace host
