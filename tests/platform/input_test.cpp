// SDL events mapped to engine input: touches per frame, the mouse as pointer, keys and resizes.
#include "platform/sdl/input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "sdl_events.h"
#include "touch_text.h"

namespace {

using namespace sdl_events;
using Tidewell::Platform::SdlInput;

using platform_testing::Describe;

// A window of 200 x 400 on a display of two pixels per point: the engine sees 400 x 800 pixels, with y
// up. A finger at (0.25, 0.25) of the window and the mouse at (50, 100) are both at pixel (100, 600).
SdlInput HighDensityWindow() {
  SdlInput input;
  // The first pair is the size in points and the second in pixels. The mouse at (50, 100) is
  // doubled to (100, 200), then flipped to y = 800 - 200 = 600.
  input.SetWindowSize(200, 400, 400, 800);
  return input;
}

// Each case feeds a new input frame by frame and compares the touches it reports as text. A touch
// reports one phase a frame, so what comes too early for its frame is held for the next one.
TEST(SdlInputMapping, EventsBecomeOneEntryPerTouchAndFrame) {
  // Finger ids only tell fingers apart on one device, so a touch is known by device and finger id
  // together.
  const SDL_TouchID otherDevice = 2;
  const struct {
    // One inner list per frame. An empty one is a frame without events, which still reports held
    // touches and what the frame before held back.
    const char* name;
    std::vector<std::vector<SDL_Event>> frames;
    // One line per frame, touches parted by bars: id, phase letter, pixel position, and after d
    // the way moved since the last report. Fingers count from 0 and the mouse is -1. In the first
    // case id 0 is free again after frame 3, so finger 5 takes it in frame 4 and is listed behind
    // the older touch 1.
    std::vector<std::string> expected;
  } cases[] = {
      {"fingers take the lowest free id and keep it while they touch",
       {{FingerDown(9001, .25f, .25f), FingerDown(77, .5f, .5f)},
        {FingerMove(9001, .25f, .5f)},
        {FingerUp(9001, .25f, .5f)},
        {FingerDown(5, .75f, .75f)}},
       {"0 B 100,600 | 1 B 200,400", "0 M 100,400 d0,-200 | 1 S 200,400", "0 E 100,400 | 1 S 200,400",
        "1 S 200,400 | 0 B 300,200"}},
      {"the same finger id on two devices is two touches",
       {{FingerDown(1, .25f, .25f), FingerDown(1, .5f, .5f, otherDevice)},
        {FingerUp(1, .5f, .5f, otherDevice)}},
       {"0 B 100,600 | 1 B 200,400", "0 S 100,600 | 1 E 200,400"}},
      {"a released finger keeps its id until its release is reported",
       {{FingerDown(1, .25f, .25f)}, {FingerUp(1, .25f, .25f), FingerDown(2, .5f, .5f)}, {}},
       {"0 B 100,600", "0 E 100,600 | 1 B 200,400", "1 S 200,400"}},
      {"a tap inside one frame is a press, and its release shows on the next",
       {{FingerDown(1, .25f, .25f), FingerUp(1, .25f, .25f)}, {}, {}},
       {"0 B 100,600", "0 E 100,600", ""}},
      {"a press is reported where it went down, a move in the same frame on the next",
       {{FingerDown(1, .25f, .25f), FingerMove(1, .5f, .5f)}, {}},
       {"0 B 100,600", "0 M 200,400 d100,-200"}},
      {"a second press of a finger whose release was lost ends the first",
       {{FingerDown(1, .25f, .25f)}, {FingerDown(1, .5f, .5f)}},
       {"0 B 100,600", "0 E 100,600 | 1 B 200,400"}},
      {"a finger that went down before the window saw it is ignored",
       {{FingerMove(4, .5f, .5f), FingerUp(4, .5f, .5f)}},
       {""}},
      {"the mouse is one touch while its button is down",
       {{MouseMove(10, 10)},
        {MouseDown(50, 100)},
        {MouseMove(100, 100)},
        {MouseUp(100, 100)},
        {MouseMove(0, 0)}},
       {"", "-1 B 100,600", "-1 M 200,600 d100,0", "-1 E 200,600", ""}},
      {"a release and press in one frame: the new press waits a frame",
       {{MouseDown(50, 100)}, {MouseUp(50, 100), MouseDown(100, 100)}, {}},
       {"-1 B 100,600", "-1 E 100,600", "-1 B 200,600"}},
      {"the mouse and a finger at once",
       {{MouseDown(50, 100), FingerDown(3, .5f, .5f)}, {MouseUp(50, 100), FingerUp(3, .5f, .5f)}},
       {"-1 B 100,600 | 0 B 200,400", "-1 E 100,600 | 0 E 200,400"}},
      {"SDL's copies of another device are dropped",
       {{Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 1, .5f, .5f),
         MouseDown(50, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
        {MouseUp(50, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}},
       {"", ""}},
      {"other mouse buttons are not the pointer", {{MouseDown(50, 100, SDL_BUTTON_RIGHT)}}, {""}},
      // A release made while another window has the focus never arrives.
      {"losing the focus cancels what is down, and a finger down again is a new touch",
       {{FingerDown(1, .25f, .25f), MouseDown(100, 100)},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), FingerDown(1, .5f, .5f)},
        {}},
       {"0 B 100,600 | -1 B 200,600", "0 C 100,600 | -1 C 200,600", "0 B 200,400", "0 S 200,400"}},
      {"a press not yet reported when the focus goes is reported, then canceled",
       {{FingerDown(1, .25f, .25f), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, {}, {}},
       {"0 B 100,600", "0 C 100,600", ""}},
      {"a release before the focus goes stays a release",
       {{FingerDown(1, .25f, .25f)}, {FingerUp(1, .25f, .25f), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}},
       {"0 B 100,600", "0 E 100,600"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new input for each case, so no id or held touch carries over from the one before.
    SdlInput input = HighDensityWindow();
    // The loop below indexes the expected lines by frame, so a case with fewer lines than frames
    // would read past their end.
    ASSERT_EQ(c.frames.size(), c.expected.size());
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      for (const SDL_Event& e : c.frames[f])
        input.Feed(e);
      // Taking the frame closes it, so it is called once per list, also for an empty one.
      EXPECT_EQ(Describe(input.TakeFrame()), c.expected[f]) << "frame " << f + 1;
    }
  }
}

// The steps share one input, and each frame starts from what the last one left: the release of the
// quick click shows up as a touch one step later.
TEST(SdlInputMapping, TheMouseIsThePrimaryPointerAndATouchCopiedFromATouchIsNot) {
  SdlInput input = HighDensityWindow();
  // Feed answers true for an event it uses and false for one it drops, as the copies further down.
  EXPECT_TRUE(input.Feed(MouseMove(50, 100)));
  host::FrameInput f = input.TakeFrame();
  ASSERT_TRUE(f.pointerPosition.has_value());
  EXPECT_EQ(*f.pointerPosition, (host::Vec2{100, 600}));
  EXPECT_FALSE(f.pointerDown || f.pointerUp);

  // The press is at the window's top left, pixel (0, 800), and the release at its bottom, 800 -
  // 800 = 0. The frame reports the last of the two positions.
  input.Feed(MouseDown(0, 0));
  input.Feed(MouseUp(0, 400));
  f = input.TakeFrame();
  // The pointer can go down and up in the same frame, while the mouse's touch reports its press
  // now and its end on the next.
  EXPECT_TRUE(f.pointerDown && f.pointerUp) << "a quick click keeps both edges";
  EXPECT_EQ(*f.pointerPosition, (host::Vec2{0, 0})) << "the bottom of the window is pixel row 0";

  // A finger, and the mouse events SDL makes up from it: the pointer stays where the mouse left it.
  EXPECT_TRUE(input.Feed(FingerDown(1, .5f, .5f)));
  // SDL marks the mouse events it makes from touches with this id. Taking them too would count one
  // finger twice, as a finger and as the mouse.
  EXPECT_FALSE(input.Feed(MouseMove(100, 200, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(input.Feed(MouseDown(100, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
  f = input.TakeFrame();
  // The position is only there on frames with a mouse event of their own, so a finger does not
  // move the pointer.
  EXPECT_FALSE(f.pointerPosition.has_value());
  EXPECT_FALSE(f.pointerDown);
  // The mouse's touch began at (0, 800) on the frame before, so its held-back end at (0, 0) has
  // moved by -800. The finger begins beside it.
  EXPECT_EQ(Describe(f), "-1 E 0,0 d0,-800 | 0 B 200,400");

  // The focus going while the button is held lets go of the pointer as well as of its touch.
  input.Feed(MouseDown(0, 0));
  // Taking the frame here reports the press first, so the next frame holds nothing but the loss of
  // focus.
  EXPECT_TRUE(input.TakeFrame().pointerDown);
  input.Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  f = input.TakeFrame();
  EXPECT_TRUE(f.pointerUp);
  EXPECT_FALSE(f.pointerDown);
  // Once the cancel is reported, neither the mouse's touch nor the finger is kept. Their releases
  // may never arrive, so they would otherwise stay down.
  EXPECT_EQ(input.TrackedTouches(), 0);
}

// The turns add up to 1 + 0.5 - 1 = 0.5. The flipped one counts negative, and the one copied from
// a touch would have made it 1.5.
TEST(SdlInputMapping, WheelTurnsAddUpInTheirFrameWhereThePointerIs) {
  SdlInput input = HighDensityWindow();
  EXPECT_TRUE(input.Feed(MouseWheel(1, 50, 100)));
  EXPECT_TRUE(input.Feed(MouseWheel(0.5f, 50, 100)));
  EXPECT_TRUE(input.Feed(MouseWheel(1, 50, 100, true))) << "natural scrolling turns the other way";
  EXPECT_FALSE(input.Feed(MouseWheel(1, 50, 100, false, SDL_TOUCH_MOUSEID)));
  host::FrameInput f = input.TakeFrame();
  EXPECT_FLOAT_EQ(f.wheel, 0.5f);
  ASSERT_TRUE(f.pointerPosition.has_value());
  // No mouse motion was fed, so the position comes with the wheel events.
  EXPECT_EQ(*f.pointerPosition, (host::Vec2{100, 600}));
  EXPECT_EQ(input.TakeFrame().wheel, 0);
}

// Keys have no position, so no window size is set. Of the six events the repeated space is left
// out, and so is the unknown key, which has no name. The other four stay in the order they were
// pressed.
TEST(SdlInputMapping, KeysAreReportedOncePerPressByTheirLowerCaseName) {
  SdlInput input;
  for (const SDL_Event& e : {KeyDown(SDLK_SPACE), KeyDown(SDLK_SPACE, true), KeyDown(SDLK_a),
                             KeyDown(SDLK_ESCAPE), KeyDown(SDLK_RETURN), KeyDown(SDLK_UNKNOWN)})
    input.Feed(e);
  EXPECT_EQ(input.TakeFrame().keys, (std::vector<std::string>{"space", "a", "escape", "return"}));
  EXPECT_TRUE(input.TakeFrame().keys.empty()) << "a key belongs to the frame it was pressed in";
}

TEST(SdlInputMapping, EventsFromSdlsOwnQueueAreFedTheSameWay) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  // Events already waiting in the queue would be polled along with the two pushed below and change
  // the result.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event down = FingerDown(42, .25f, .25f);
  // SDL copies the event into its queue and answers 1 when it was added, 0 when a filter dropped
  // it and a negative number on failure.
  ASSERT_EQ(SDL_PushEvent(&down), 1) << SDL_GetError();
  SDL_Event key = KeyDown(SDLK_SPACE);
  ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();

  SdlInput input = HighDensityWindow();
  SDL_Event e;
  while (SDL_PollEvent(&e))
    input.Feed(e);
  // The whole queue is drained before the one frame is taken, so the finger and the key belong to
  // the same frame.
  const host::FrameInput f = input.TakeFrame();
  EXPECT_EQ(Describe(f), "0 B 100,600");
  EXPECT_EQ(f.keys, (std::vector<std::string>{"space"}));
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(SdlInputMapping, AResizedWindowMapsTheEventsAfterTheResizeToItsNewSize) {
  // This must come before the video start, which reads it. The dummy driver needs no display, and
  // the last argument 0 keeps a driver the environment already names.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("input", 0, 0, 200, 400, SDL_WINDOW_RESIZABLE);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SdlInput input;
  input.SyncWindowSize(window);
  input.Feed(MouseMove(50, 100));
  // One pixel per point here: y = 400 - 100 = 300.
  EXPECT_EQ(*input.TakeFrame().pointerPosition, (host::Vec2{50, 300}));

  // The size is not synced by hand after this, so the input has to learn it from the window events
  // fed below.
  SDL_SetWindowSize(window, 400, 800);
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PollEvent(&e))
    input.Feed(e);
  input.Feed(MouseMove(50, 100));
  // The same mouse position now gives 800 - 100 = 700. With the old height it would still be 300.
  EXPECT_EQ(*input.TakeFrame().pointerPosition, (host::Vec2{50, 700}));
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
