// SDL input in a running engine: clicks, the mouse steering the hero, and typing into a focused field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/input/input_manager.h"
#include "host/engine.h"
#include "host/ui_controls.h"
#include "host/ui_fixture.h"
#include "platform/sdl/input.h"
#include "sdl_events.h"

namespace {

using namespace sdl_events;
using Tidewell::Platform::SdlInput;

// Checks what a running engine makes of SDL events: one click per action, steering by mouse
// stroke, and typing that goes either to a field or to the game. Each test puts its control into
// the engine and calls Frame, which feeds a list of events as one frame and steps. The input lives
// as long as the fixture, so a press in one call is still held in the next. The button counts raw
// presses and passes them on to its base class, so a press taken twice shows up even if only one
// click results.
class CountingButton : public host::Button {
 public:
  void OnPointerDown(host::Vec2 pixel) override {
    ++downs;
    Button::OnPointerDown(pixel);
  }
  int downs = 0;
};

// The engine's default 1080 x 1920 screen in a window of half that many points.
class SdlInputInEngine : public ui_testing::UiTest {
 protected:
  // Two pixels per point: window point (125, 835) becomes pixel (250, 1920 - 1670) = (250, 250).
  SdlInputInEngine() { input.SetWindowSize(540, 960, 1080, 1920); }

  void Frame(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events)
      input.Feed(e);
    input.QueueFrame(engine());
    Step();
  }

  SdlInput input;
};

TEST_F(SdlInputInEngine, AClickOnAButtonIsOneClickWhateverMakesIt) {
  // The button covers pixels 100..400 both ways; its centre (250, 250) is window point (125, 835), or
  // (0.231, 0.870) of the window.
  const float fx = 250.0f / 1080, fy = 1 - 250.0f / 1920;
  // Each inner list is one engine frame, so the second case differs from the first only in timing.
  const struct {
    const char* name;
    std::vector<std::vector<SDL_Event>> frames;
  } cases[] = {
      {"mouse", {{MouseDown(125, 835)}, {MouseUp(125, 835)}}},
      {"mouse, pressed and released within a frame", {{MouseDown(125, 835), MouseUp(125, 835)}}},
      {"finger", {{FingerDown(7, fx, fy)}, {FingerUp(7, fx, fy)}}},
      {"finger with the mouse events SDL makes from it",
       {{FingerDown(7, fx, fy), MouseDown(125, 835, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
        {FingerUp(7, fx, fy), MouseUp(125, 835, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets a fresh button on the same spot, destroyed at the end so that the next press
    // cannot reach it.
    host::Object& o = Element("button", canvas, {100, 100}, {300, 300});
    auto& button = o.AddComponent<CountingButton>();
    int clicked = 0;
    button.onClick.AddListener([&clicked] { ++clicked; });
    for (const auto& frame : c.frames)
      Frame(frame);
    // A release in the same frame as its press is reported one frame later, so the click needs
    // these empty frames to complete.
    Frame({});
    Frame({});
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(button.downs, 1) << "one press, not one per device the action showed up as";
    engine().Destroy(o);
    Step();
  }
}

TEST_F(SdlInputInEngine, TheMouseSteersTheHeroAsAFingerWould) {
  auto& manager = engine().CreateObject("InputManager").AddComponent<Tidewell::Snake::InputManager>();
  manager.SetInputStyle(Tidewell::Snake::InputStyle::Arrow);
  Frame({MouseDown(270, 480)});
  // Short strokes (100 pixels), inside the arrow's reach, so its origin stays where the press began.
  Frame({MouseMove(320, 480)});
  // From 270 to 320 is 50 points, or 100 pixels, straight to the right.
  EXPECT_NEAR(manager.Direction().x, 1, 1e-5);
  EXPECT_NEAR(manager.Direction().y, 0, 1e-5);
  // Measured from the press, the stroke is now 100 pixels right and 100 up.
  Frame({MouseMove(320, 430)});
  EXPECT_NEAR(manager.Angle(), -45, 1e-3) << "up and right: window y grows downwards, the engine's upwards";
  Frame({MouseUp(320, 430)});
  EXPECT_EQ(manager.Direction().Length(), 0) << "the stroke ends with the release";
}

TEST_F(SdlInputInEngine, AFocusedFieldTakesTheTypingAndTheGameGetsTheKeysBack) {
  auto& field = Element("name", canvas, {0, 0}, {400, 100}).AddComponent<host::TextInput>();
  std::vector<std::string> ended;
  field.onEndEdit.AddListener([&ended](const std::string& text) { ended.push_back(text); });
  Step();
  field.Focus();
  ASSERT_TRUE(field.IsFocused());

  // One stroke of the space bar arrives as a key event and a text event, so both are fed, as SDL
  // would send them.
  Frame({Text("Zo"), Text("ë"), KeyDown(SDLK_BACKSPACE), Text("e"), KeyDown(SDLK_SPACE), Text(" ")});
  EXPECT_EQ(field.GetText(), "Zoe ") << "backspace takes the whole two-byte letter";
  EXPECT_FALSE(engine().GetInput().KeyPressed("space")) << "a space typed into a name takes no screenshot";

  // The letter comes before the return key in the same frame and must still be part of the
  // finished text.
  Frame({Text("y"), KeyDown(SDLK_RETURN)});
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Zoe y"}));

  // The same pair of events as before, now with no focus: the key reaches the game and the text is
  // dropped.
  Frame({KeyDown(SDLK_SPACE), Text(" ")});
  EXPECT_TRUE(engine().GetInput().KeyPressed("space"));
  EXPECT_EQ(field.GetText(), "Zoe y") << "typing with no field focused goes nowhere";
}

}  // namespace
