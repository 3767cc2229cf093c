#pragma once

#include "content/scenes/interface_kit.h"
#include "game/input/arrow_indicator.h"
#include "game/input/boost_indicator.h"
#include "game/input/joystick.h"
#include "game/screens/run_progress_view.h"
#include "host/object.h"

namespace Tidewell::Content {

// The interface over a running snake level, and the parts of it others are wired to.
struct LevelInterface {
  host::Object* screen = nullptr;
  Snake::Joystick* joystick = nullptr;
  Snake::ArrowIndicator* arrow = nullptr;
  Snake::BoostIndicator* boost = nullptr;
  // The run's trash against the next star.
  Snake::RunProgressView* progress = nullptr;
  // The panel the pause control opens; game time stands still while it is shown.
  host::Object* pausePanel = nullptr;
  // The picture of the boost hint, shown by the hint controller.
  host::Object* boostHint = nullptr;
};

// Joystick, steering arrow, boost bar, pause control and its panel, and the boost hint. The middle of the
// screen stays free of anything that takes a press, so steering touches reach the game.
LevelInterface BuildLevelInterface(host::Object& canvas, const InterfaceKit& kit);

// The boost bar, top middle, and the run's counter under it.
Snake::BoostIndicator& BuildBoostBar(host::Object& screen, const InterfaceKit& kit);
Snake::RunProgressView& BuildRunProgress(host::Object& screen, const InterfaceKit& kit);
// "Touch to go on" over the middle of a level's `screen`, shown after a continue until the hero moves.
// It takes no press, so the touch it asks for reaches the game.
host::Object& BuildContinuePrompt(host::Object& screen, const InterfaceKit& kit);

// The round pause control at the top left of a level's `screen` and the panel it opens, which stops game
// time while shown and leads back to the game or out to the menu. Returns the panel.
host::Object& BuildPauseControl(host::Object& screen, const InterfaceKit& kit);

}  // namespace Tidewell::Content
