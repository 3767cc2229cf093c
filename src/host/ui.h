#pragma once

#include <map>
#include <vector>

#include "host/math.h"
#include "host/ref.h"
#include "host/ui_controls.h"
#include "host/ui_rect.h"
#include "host/ui_scroll.h"

namespace host {

class Engine;

// Routes the pointer and the touches to the interface elements under them, and answers what the game
// asks about the interface (is this touch on it?). Each finger and the mouse are routed on their own.
class Interface {
 public:
  // The source id of the mouse pointer; fingers use their finger id. A touch with this id is the
  // mouse seen as a touch, and is routed as the pointer only.
  static constexpr int kMouse = -1;

  explicit Interface(Engine& engine) : engine_(&engine) {}
  // Called by the engine once per frame, right after the input of the frame is in.
  void RoutePointer();

  // Every graphic that is drawn, bottom first: active and enabled, under an enabled canvas, with a rect.
  // A renderer clips what lies under a RectMask itself.
  std::vector<Graphic*> VisibleGraphics() const;
  // The topmost raycast target under `pixel`, or none.
  Graphic* Raycast(Vec2 pixel) const;
  bool IsOverElement(Vec2 pixel) const { return Raycast(pixel) != nullptr; }
  // Whether the mouse pointer, or the touch of `fingerId` in this frame, is over an element now.
  bool PointerOverElement() const;
  bool TouchOverElement(int fingerId) const;
  // Whether the press that `source` is making (or ended this frame) began over an element, so the game
  // can leave such a touch to the interface for its whole life.
  bool PressStartedOnElement(int source) const;

  // The text field the keyboard types into, if any.
  TextInput* FocusedInput() const { return focused_.Get(); }
  void SetFocusedInput(TextInput* input);

 private:
  struct Press {
    Vec2 start, last;
    bool onElement = false;
    bool dragging = false;
    bool ended = false;  // released this frame; forgotten at the next routing
    Ref<PointerReceiver> receiver;
    Ref<DragReceiver> dragReceiver;
  };
  // Root canvases (enabled, not inside another canvas) in drawing order.
  std::vector<Canvas*> Canvases() const;
  void Down(int source, Vec2 pixel);
  void Move(int source, Vec2 pixel);
  void Up(int source, Vec2 pixel, bool canceled);

  Engine* engine_;
  std::map<int, Press> presses_;
  // How far in pixels a press must travel before it becomes a drag.
  static constexpr float kDragThreshold = 10;
  Ref<TextInput> focused_;
};

}  // namespace host
