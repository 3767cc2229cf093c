#pragma once

#include <string>

#include "content/content_data.h"
#include "content/scenes/interface_kit.h"
#include "host/math.h"
#include "host/object.h"

namespace Tidewell::Snake {
class AchievementsController;
}

namespace Tidewell::Content {

struct AchievementsScreen {
  // One of the shell's screens, inactive.
  host::Object* screen = nullptr;
  // Every achievement of the content lives on a row of the screen, where it draws itself each time the
  // screen is shown; the controller is the one the economy clears on a progress reset.
  Snake::AchievementsController* controller = nullptr;
};

// The achievements: a scrolling list of one row per achievement (the all-stars ones, the total, the
// medals in kind order), each with its picture, title, progress bar and text, a mark per threshold
// (grey until claimed, pulsing with a claim control while it waits for its claim) and each threshold's
// value under its mark; a back button.
AchievementsScreen BuildAchievementsScreen(host::Object& canvas, const InterfaceKit& kit,
                                           const ContentData& data);

// A round control with the trophy that opens the achievements, centred `position` pixels (on a
// 720-pixel-wide phone) from `anchor` of `parent`, round at every aspect. It carries the mark that shows
// while something can be claimed.
host::Button& BuildAchievementsButton(host::Object& parent, const InterfaceKit& kit, std::string name,
                                      host::Vec2 anchor, host::Vec2 position,
                                      Snake::AchievementsController& controller);

}  // namespace Tidewell::Content
