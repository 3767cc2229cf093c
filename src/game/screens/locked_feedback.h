#pragma once

#include <memory>
#include <string>

#include "host/component.h"
#include "host/math.h"
#include "host/ref.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {

class Decorator;
class LevelView;
class Unlockable;

// What is left to do before `record` opens, as a player reads it, ending in `ending` ("to open"):
// "Finish Level 3 to open", "Unlock the windmill in the recycling plant to open". Empty when nothing is
// left (the record is open, or waits for nothing the player can do).
std::string WhatOpens(const Unlockable& record, const std::string& ending = "to open");
// What the wallet lacks for `item`, per kind in kind order, each amount with its kind's picture
// ("<sprite index=N>"): "Collect 40<sprite index=1> 5<sprite index=6> more to unlock". Empty when the
// wallet holds enough of every kind.
std::string WhatIsMissing(const Decorator& item);

// A short word over a screen that goes away by itself (an AutoHide on the same object does that): why a
// tap did nothing. Showing it puts it over its siblings and restarts its time.
class Note : public host::Component {
 public:
  void Show(const std::string& text);
  std::string Shown() const;
  // A note belongs to the moment: a screen left with it up does not bring it back when shown again.
  void OnDisabled() override;

  // Authored.
  host::Ref<host::Text> label;
};

// Shakes its rect sideways for a moment, as a door that will not open. It writes its offset in the late
// tick, after any layout of the frame has put the rect in its place.
class Shake : public host::Component {
 public:
  void Start();
  bool Shaking() const { return left_ > 0; }
  void OnLateTick() override;
  void OnDisabled() override;

  // Authored: the widest swing in pixels and how long it lasts in seconds.
  float amplitude = 14;
  float duration = 0.45f;

 private:
  float left_ = 0;
  host::Vec2 base_;
};

// On a level's pin: a tap while the level is locked shakes the pin and says what opens it.
class LockedLevelFeedback : public host::Component {
 public:
  // Bound to the pin's own button.
  void OnTapped();

  // Authored.
  host::Ref<LevelView> view;
  host::Ref<Shake> shake;
  host::Ref<Note> note;
};

}  // namespace Tidewell::Snake
