#pragma once

#include <string>
#include <vector>

#include "host/color.h"
#include "host/component.h"
#include "host/event.h"
#include "host/math.h"
#include "host/ref.h"
#include "host/ui_rect.h"

namespace host {

class SpriteRegistry;

// Something the interface draws. With raycastTarget it also catches the pointer, for itself and for the
// receivers on it and above it; a fully transparent target still catches, which makes hit areas.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
};

// A picture stretched over its rect, or kept in its own proportions inside it. A fill amount below 1
// shows only that share of it, from the left edge, as the game's progress and charge bars expect.
class Image : public Graphic {
 public:
  Image() = default;
  explicit Image(std::string spriteName) : sprite(std::move(spriteName)) {}
  float FillAmount() const { return fill_; }
  void SetFillAmount(float amount) { fill_ = mathf::Clamp01(amount); }

  std::string sprite;  // a name in the sprite registry; empty draws a plain rect in `color`
  // Draws the picture as large as it fits in the rect in the sprite's own proportions, in the rect's
  // middle, so a screen of another shape never squashes it.
  bool preserveAspect = false;
  // Above 0, the picture is a frame or a pill that takes any shape: it is drawn in its own proportions
  // at the rect's scale, this share of its shorter side kept whole at each edge and corner while what
  // lies between them stretches.
  float slicedBorder = 0;

  // Where the picture lands in canvas pixels: `rect`'s world rect, or its fitted middle.
  PixelRect DrawnRect(const UIRect& rect, const SpriteRegistry& sprites) const;

 private:
  float fill_ = 1;
};

enum class TextAlignment { Left, Center, Right };

// A label. The string is kept exactly as given; rich-text tags are the renderer's business.
class Text : public Graphic {
 public:
  Text() = default;
  explicit Text(std::string text) : text_(std::move(text)) {}
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // What the painter draws: for a moment (a number counting up) it may differ from the text, which stays
  // what every reader of the label gets. Cleared, or set to the text, it is the text again.
  const std::string& ShownText() const { return showing_ ? shown_ : text_; }
  void SetShownText(std::string shown) {
    shown_ = std::move(shown);
    showing_ = true;
  }
  void ClearShownText() {
    shown_.clear();
    showing_ = false;
  }
  bool ShowsOtherText() const { return showing_ && shown_ != text_; }

  // Pixels of the canvas, so a label keeps its size against the screen whatever the window's shape.
  int fontSize = 32;
  // Each line is placed across the rect by this; the block of lines sits in the middle of its height.
  TextAlignment alignment = TextAlignment::Center;
  // The sprite names "<sprite index=N>" picks from, by N. Each text has its own, since the same index
  // means different icons on different screens; an index past the end draws nothing.
  std::vector<std::string> spriteSheet;

 private:
  std::string text_;
  std::string shown_;
  bool showing_ = false;
};

// The press side of pointer routing: a press that begins over this receiver (or a graphic under it)
// belongs to it, and it is clicked when the same pointer comes up over it again.
class PointerReceiver : public Component {
 public:
  virtual void OnPointerDown(Vec2 /*pixel*/) {}
  virtual void OnPointerUp(Vec2 /*pixel*/) {}
  virtual void OnPointerClick(Vec2 /*pixel*/) {}
};

// The drag side: a press that begins over this receiver and then travels past the interface's drag
// threshold is delivered here as begin, moves and end, with pointer positions in pixels.
class DragReceiver : public Component {
 public:
  // A press went down over this receiver (or over something inside it), before it is known whether it
  // becomes a drag.
  virtual void OnPress(Vec2 /*pixel*/) {}
  virtual void OnDragBegin(Vec2 /*pixel*/) {}
  virtual void OnDrag(Vec2 /*pixel*/) {}
  virtual void OnDragEnd(Vec2 /*pixel*/) {}
};

// A control the player can press. A control that is not interactable still takes the press (it sits
// on top), it just does nothing with it.
class Selectable : public PointerReceiver {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

  // Held down by a pointer that went down on it, until that pointer comes up or is taken by a drag.
  bool IsPressed() const { return pressed_; }
  void OnPointerDown(Vec2) override;
  void OnPointerUp(Vec2) override;
  // A control switched off under the finger is no longer held.
  void OnDisabled() override;
  // Fires when the press starts (true) and ends (false). The end is heard before the interface decides
  // whether the release is a click, so a look that shrank the control is undone before it is hit-tested.
  Event<bool> onPressChanged;

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

class Button : public Selectable {
 public:
  // Invokes onClick, as a press would, when interactable and active; otherwise nothing.
  void Click();
  // A press while the control cannot be used gives onRefused instead, so the screen can say why.
  void OnPointerClick(Vec2) override;

  Event<> onClick;
  Event<> onRefused;
};

class Toggle;

// Makes its toggles exclusive: switching one on switches the others off.
class ToggleGroup : public Component {
 public:
  // false: the toggle that is on cannot be switched off by itself, so one always stays on.
  bool allowSwitchOff = false;

  std::vector<Toggle*> Toggles() const;
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
  void SetAllTogglesOff();

 private:
  friend class Toggle;
  void Add(Toggle& toggle);
  void Remove(Toggle& toggle);
  // `on` has just been switched on: the others go off, each telling its listeners.
  void NotifyOn(Toggle& on, bool notify);

  std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable {
 public:
  bool IsOn() const { return on_; }
  // Fires onValueChanged only when the value changes. In a group that does not allow switching off, the
  // only toggle on stays on.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* Group() const { return group_.Get(); }
  // Joining a group while on switches the group's others off.
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(Vec2) override;

  Event<bool> onValueChanged;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void Change(bool on, bool notify);

  bool on_ = false;
  Ref<ToggleGroup> group_;
};

// A one-line text field. The platform shows its keyboard while the field is focused and hands back what
// was typed through SetTextFromPlatform.
class TextInput : public Selectable {
 public:
  const std::string& GetText() const { return text_; }
  // Fires onValueChanged when the (length-limited) text changes.
  void SetText(std::string text);
  // What the keyboard produced; `finished` (return, done) ends the edit as well.
  void SetTextFromPlatform(std::string text, bool finished = true);

  bool IsFocused() const { return focused_; }
  void Focus();
  // Ends editing and fires onEndEdit with the text; nothing when not focused.
  void EndEdit();

  void OnPointerClick(Vec2) override { Focus(); }
  void OnDisabled() override;

  // In characters (UTF-8 code points); 0 is no limit.
  int characterLimit = 0;
  // Shows the text when set.
  Ref<Text> textComponent;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

 private:
  bool Apply(std::string text);

  std::string text_;
  bool focused_ = false;
};

}  // namespace host
