// The input manager: steering styles and their stored choice, dead zone, fingers taking over, angles.
#include "game/input/input_manager.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/input.h"
#include "support/input_script.h"
#include "support/world.h"

namespace {

using host::TouchPhase;
using host::Vec2;
using host::Vec3;
using testing_support::InputScript;
using Tidewell::Snake::InputManager;
using Tidewell::Snake::InputStyle;
using Frames = std::vector<std::int64_t>;

// Runs an InputManager inside a test world and feeds it scripted touches frame by frame, then
// reads back its direction, angle, target and double-tap flags. Scripts are written against
// absolute frame numbers, so a test either restarts the world for each case or offsets its script
// by the current frame count. A script is built, handed over with Play and then consumed by Step,
// and each result is read after the step that produces it. Distances are mostly given as fractions
// of the screen's diagonal, the unit in which the manager sizes its dead zone and the trailing
// arrow origin.
class InputManagerTest : public testing_support::World {
 protected:
  InputManager& MakeManager() { return engine().CreateObject("input").AddComponent<InputManager>(); }
  void Play(InputScript script) { engine().GetInput().SetScript(std::move(script)); }
  static float S() { return InputManager::ScreenSize(); }
  // Turns the lift of `finger` on `frame` into the system taking the touch away.
  static void Cancel(InputScript& s, std::int64_t frame, int finger) {
    // Edits touches already in the script, so it has to run after the tap or hold was added and
    // name the exact frame of its lift; on another frame it changes nothing.
    for (host::Touch& t : s.At(frame).touches) {
      if (t.fingerId == finger && t.phase == TouchPhase::Ended) t.phase = TouchPhase::Canceled;
    }
  }
};

TEST_F(InputManagerTest, StyleStartsAsArrowAndTheChoiceIsStoredForTheNextLaunch) {
  InputManager& m = MakeManager();
  EXPECT_EQ(m.InputStyle(), InputStyle::Arrow);
  EXPECT_EQ(m.NormalizedTarget(), Vec2(0.5f, 0.5f));
  m.SetInputStyle(InputStyle::Target);
  // The fallback of -1 is no style, so a missing entry cannot pass for a stored one.
  EXPECT_EQ(engine().GetPrefs().GetInt("InputStyle", -1), 1);
  Step();
  Restart();
  EXPECT_EQ(MakeManager().InputStyle(), InputStyle::Target);
}

TEST_F(InputManagerTest, ASecondManagerSaysSoAndTakesOver) {
  InputManager& first = MakeManager();
  EXPECT_EQ(InputManager::Instance(), &first);
  EXPECT_EQ(log().Count(host::Log::Level::Error, "Duplicate Instance"), 0);
  InputManager& second = MakeManager();
  EXPECT_EQ(log().Count(host::Log::Level::Error, "Duplicate Instance"), 1);
  EXPECT_EQ(InputManager::Instance(), &second);
  // The older manager only loses its place as the instance; its object lives on.
  EXPECT_FALSE(first.GetObject().IsPendingDestroy());
  second.GetObject().Destroy();
  Step();
  // The instance is cleared when its holder goes, and does not fall back to the first manager,
  // which still exists.
  EXPECT_EQ(InputManager::Instance(), nullptr);
}

// ---- double taps ----------------------------------------------------------------------------------

TEST_F(InputManagerTest, DoubleTapTimingAsSeenFromTheManagersFrames) {
  // At 60 frames a second: 12 frames are 0.2 s, 18 are 0.3 s, 36 are 0.6 s.
  const Vec2 p{400, 400};
  struct Case {
    const char* name;
    std::function<void(InputScript&)> script;
    Frames activated, canceled;
  };
  // A Tap at frame f lifts on f + 1 and a Hold of n frames on f + n + 1. In the first case the
  // press on 1 lifts on 13, after 12 frames; the next comes 18 frames later on 31 and lifts on 72.
  // The two dropped cases each stretch one part to 36 frames: down from 1 to 37, or up from 2 to
  // 38.
  const Case cases[] = {
      {"a short tap, a short pause, a long second press",
       [&](InputScript& s) { s.Hold(1, p, 11).Hold(31, p, 40); }, Frames{31}, Frames{72}},
      {"a first press held too long is dropped; the next press starts anew",
       [&](InputScript& s) { s.Hold(1, p, 35).Tap(38, p).Tap(41, p); }, Frames{41}, Frames{42}},
      {"a pause too long drops the first tap; the late press starts anew",
       [&](InputScript& s) { s.Tap(1, p).Tap(38, p).Tap(41, p); }, Frames{41}, Frames{42}},
      {"the second tap by another finger",
       [&](InputScript& s) {
         // The other finger also lands elsewhere on the screen, so the pair depends on neither the
         // same finger nor the same place.
         s.Tap(1, p, 0).Tap(10, {900, 100}, 5);
       },
       Frames{10}, Frames{11}},
      {"a double tap by another finger while one is held raises nothing new",
       [&](InputScript& s) {
         // Finger 0 is held from 5 to 66. The pair by finger 1 on 10 and 14 falls inside that time
         // and adds no entry; the pair on 80 and 84 comes after it and does.
         s.Tap(1, p, 0).Hold(5, p, 60, 0).Tap(10, p, 1).Tap(14, p, 1).Tap(80, p).Tap(84, p);
       },
       Frames{5, 84}, Frames{66, 85}},
      {"a double tap held past the end of the first keeps it active",
       [&](InputScript& s) { s.Tap(1, p, 0).Hold(5, p, 60, 0).Tap(10, p, 1).Hold(14, p, 100, 1); }, Frames{5},
       Frames{115}},
      {"a canceled second tap ends the double tap, so the next one is reported",
       [&](InputScript& s) {
         s.Tap(1, p).Hold(5, p, 20).Tap(40, p).Tap(44, p);
         // The hold begun on 5 for 20 frames lifts on 26, the frame that has to be named here.
         Cancel(s, 26, 0);
       },
       Frames{5, 44}, Frames{26, 45}},
      {"a canceled first tap counts as lifted",
       [&](InputScript& s) {
         s.Tap(1, p).Tap(6, p);
         Cancel(s, 2, 0);
       },
       Frames{6}, Frames{7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets the frame count back, so that every case can use the same absolute frame numbers.
    Restart();
    InputManager& m = MakeManager();
    InputScript s;
    c.script(s);
    Play(s);
    Frames activated, canceled;
    // Runs past the latest expected event, on frame 115, so that a stray later report would show
    // up as an extra entry.
    for (int i = 0; i < 130; ++i) {
      Step();
      // The flags hold from the manager's tick until its next one, so they are read between frames.
      if (m.DoubleTapActivated()) activated.push_back(engine().GetTime().FrameCount());
      if (m.DoubleTapCanceled()) canceled.push_back(engine().GetTime().FrameCount());
    }
    EXPECT_EQ(activated, c.activated);
    EXPECT_EQ(canceled, c.canceled);
  }
}

// ---- steering -------------------------------------------------------------------------------------

TEST_F(InputManagerTest, ArrowStyleHasADeadZoneOfOnePercentOfTheDiagonal) {
  InputManager& m = MakeManager();
  const float d = S() * InputManager::ScreenDistanceThreshold;
  InputScript s;
  // Starting at x = 0 makes the finger's x the distance itself, with no subtraction to round it.
  // The third position is the largest float below the threshold and the fourth is the threshold,
  // which already counts.
  s.FingerPath(1, {{0, 500}, {0, 500}, {std::nextafter(d, 0.0f), 500}, {d, 500}});
  Play(s);
  Step(2);
  EXPECT_EQ(m.Direction(), Vec3(0, 0, 0)) << "held still";
  Step();
  EXPECT_EQ(m.Direction(), Vec3(0, 0, 0)) << "just short of the threshold";
  Step();
  EXPECT_EQ(m.Direction(), Vec3(1, 0, 0)) << "exactly on it";
  Step();
  EXPECT_EQ(m.Direction(), Vec3(0, 0, 0)) << "lifted";
}

TEST_F(InputManagerTest, ArrowOriginTrailsTheFingerSoAShortMoveBackReverses) {
  // A stroke of 20 % of the diagonal to the right leaves the origin 7 % behind the finger.
  struct Case {
    float back;  // fraction of the diagonal moved back to the left
    float x;     // expected direction
  };
  // With the origin at 13 % after the stroke, going back 5 % leaves the finger at 15 %, 2 % ahead,
  // so it still steers right. Going back 6.5 % leaves 0.5 %, inside the dead zone; 8.5 % puts it
  // 1.5 % behind, which steers left.
  const Case cases[] = {{0.01f, 1},  {0.05f, 1},   {0.065f, 0}, {0.07f, 0},
                        {0.075f, 0}, {0.085f, -1}, {0.15f, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.back);
    Restart();
    InputManager& m = MakeManager();
    std::vector<Vec2> path;
    for (int i = 0; i <= 20; ++i)
      path.push_back({S() * 0.01f * static_cast<float>(i), 500});
    path.push_back({S() * (0.2f - c.back), 500});
    InputScript s;
    s.FingerPath(1, path);
    Play(s);
    // The stroke has 21 positions on frames 1 to 21; the next step plays the move back.
    Step(21);
    ASSERT_EQ(m.Direction(), Vec3(1, 0, 0)) << "the stroke itself steers right";
    Step();
    EXPECT_EQ(m.Direction(), Vec3(c.x, 0, 0));
  }
}

TEST_F(InputManagerTest, AResizedScreenSizesTheDeadZoneAndTheArrowsReachAfresh) {
  engine().GetScreen().SetSize(720, 1280);
  const float before = S();
  EXPECT_NEAR(before, std::sqrt(720.0f * 720 + 1280.0f * 1280), 1e-2f);
  engine().GetScreen().SetSize(2048, 1536);
  ASSERT_NEAR(S(), 2560, 1e-2f) << "the diagonal of the screen as it is now";

  // 1.5 % of the first diagonal is under 1 % of the new one: no longer past the dead zone.
  InputManager& m = MakeManager();
  InputScript s;
  s.FingerPath(1, {{100, 500}, {100 + before * 0.015f, 500}});
  // A stroke of 10 % of the new diagonal, then 5 % back: the origin trails 7 % of the new diagonal
  // behind, so the finger is still 2 % ahead of it; trailing by 7 % of the old one would have turned it.
  std::vector<Vec2> stroke;
  // 25.6 pixels are 1 % of the new diagonal of 2560, so the stroke covers 10 % in 1 % steps.
  for (int i = 0; i <= 10; ++i)
    stroke.push_back({100 + 25.6f * static_cast<float>(i), 900});
  stroke.push_back({100 + 25.6f * 5, 900});
  s.FingerPath(4, stroke, 2);
  Play(s);
  // These are the two frames of the short move. That finger lifts on frame 3, before the stroke
  // starts on frame 4; the stroke ends on 14 and its move back falls on 15.
  Step(2);
  EXPECT_EQ(m.Direction(), Vec3(0, 0, 0));
  Step(12);
  ASSERT_EQ(m.Direction(), Vec3(1, 0, 0)) << "the stroke steers right";
  Step();
  EXPECT_EQ(m.Direction(), Vec3(1, 0, 0));
}

TEST_F(InputManagerTest, TheSecondFingerTakesOverOnlyWhenTheFirstLifts) {
  InputManager& m = MakeManager();
  // Twice the dead zone, so a single step is already enough to steer.
  const float step = S() * 0.02f;
  InputScript s;
  // Finger 0 strokes right over frames 1-5 and lifts on 6; finger 1 is down from frame 3 and moves
  // up on frame 7.
  s.FingerPath(
      1,
      {{100, 100}, {100 + step, 100}, {100 + 2 * step, 100}, {100 + 3 * step, 100}, {100 + 4 * step, 100}});
  s.FingerPath(3, {{800, 800}, {800, 800}, {800, 800}, {800, 800}, {800, 800 + 3 * step}}, 1);
  Play(s);
  Step(5);
  EXPECT_EQ(m.Direction(), Vec3(1, 0, 0)) << "the first finger steers; the second is ignored";
  // Frame 6 brings the lift of finger 0. Finger 1 has been held still since frame 3, and its
  // earlier presence gives it no stored direction.
  Step();
  EXPECT_EQ(m.Direction(), Vec3(0, 0, 0)) << "taken up at its current position, so no direction yet";
  Step();
  EXPECT_EQ(m.Direction(), Vec3(0, 1, 0));
}

TEST_F(InputManagerTest, ATrackedFingerThatVanishesStopsTheSteering) {
  InputManager& m = MakeManager();
  // The platform loses the lift: the finger is simply gone from the next frame's list.
  InputScript s;
  s.At(1).touches.push_back({2, TouchPhase::Began, {100, 100}, {}});
  // Moves 5 % of the diagonal, well past the dead zone, so there is a direction to lose when frame
  // 3 arrives with no touches.
  s.At(2).touches.push_back({2, TouchPhase::Moved, {100, 100 + S() * 0.05f}, {}});
  Play(s);
  Step(2);
  EXPECT_EQ(m.Direction(), Vec3(0, 1, 0));
  Step();
  EXPECT_EQ(m.Direction(), Vec3(0, 0, 0));
}

TEST_F(InputManagerTest, TargetStyleSteersFromTheHerosScreenPosition) {
  InputManager& m = MakeManager();
  m.SetInputStyle(InputStyle::Target);
  host::Object& cam = engine().CreateObject("camera");
  m.camera = cam.AddComponent<host::Camera>();
  host::Object& hero = engine().CreateObject("hero");
  hero.SetPosition({1, 2, 0});
  m.SetTarget(hero);
  // Read before any frame has run since SetTarget, so the hero's screen position has to be
  // available at once.
  const Vec2 t = m.Target();
  const Vec3 expected = m.camera->WorldToScreen({1, 2, 0});
  EXPECT_EQ(t, expected.xy());
  const host::Screen& screen = engine().GetScreen();
  EXPECT_EQ(m.NormalizedTarget(),
            Vec2(t.x / static_cast<float>(screen.Width()), t.y / static_cast<float>(screen.Height())));

  InputScript s;
  // Each position is given relative to the hero: on it, 300 pixels to its left, then one pixel
  // above it. The direction runs from the hero to the finger, wherever the finger first went down.
  s.FingerPath(1, {t, t + Vec2{-300, 0}, t + Vec2{0, 1}});
  Play(s);
  Step();
  EXPECT_EQ(m.Direction(), Vec3(0, 0, 0)) << "finger right on the hero";
  Step();
  EXPECT_EQ(m.Direction(), Vec3(-1, 0, 0));
  Step();
  EXPECT_EQ(m.Direction(), Vec3(0, 0, 0)) << "within the dead zone of the hero";

  // The hero is gone: the target keeps its last value.
  hero.Destroy();
  Step(2);
  EXPECT_EQ(m.Target(), t);
}

TEST_F(InputManagerTest, EachStyleShowsOnlyItsOwnCompanionAndAnUnknownOneSteersNothing) {
  struct Case {
    int stored;
    bool joystickShown, arrowShown;
    Vec3 direction;
  };
  // Styles 0 and 1 both follow the finger to the right and differ here in whether the arrow is
  // shown. The 7 stands for a stored number that matches no style: it hides both companions and
  // gives no direction.
  const Case cases[] = {
      {0, false, true, {1, 0, 0}},
      {1, false, false, {1, 0, 0}},
      {2, true, false, {0, -1, 0}},  // the knob steers, the finger does not
      {7, false, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Restart();
    // Has to come before the manager is made, since a new manager takes its style from the stored
    // value.
    engine().GetPrefs().SetInt("InputStyle", c.stored);
    InputManager& m = MakeManager();
    host::Object& base = engine().CreateObject("joystick");
    auto& knob = base.CreateChild("knob").AddComponent<Tidewell::Snake::Joystick>();
    // The base is the knob's parent, so showing or hiding it takes the knob along.
    knob.ui = base;
    // Leaves the knob pointing straight down, while the finger below goes right; the direction
    // thus tells which of the two is steering.
    knob.GetAxis({0, -5});
    auto& arrow = engine().CreateObject("arrow").AddComponent<Tidewell::Snake::ArrowIndicator>();
    m.joystick = knob;
    m.arrowIndicator = arrow;
    const Vec2 c0 = InputManager::ScreenCenter();
    InputScript s;
    // In the target style the hero sits at the screen centre until it reports itself.
    s.FingerPath(1, {c0, c0 + Vec2{S() * 0.1f, 0}, c0 + Vec2{S() * 0.1f, 0}});
    Play(s);
    Step(2);
    EXPECT_EQ(base.ActiveSelf(), c.joystickShown);
    EXPECT_EQ(arrow.GetObject().ActiveSelf(), c.arrowShown);
    EXPECT_EQ(m.Direction(), c.direction);
  }
}

TEST_F(InputManagerTest, AngleIsMeasuredFromUpCounterClockwise) {
  InputManager& m = MakeManager();
  EXPECT_EQ(m.Angle(), 0) << "no direction";
  struct Case {
    Vec2 move;
    float angle;
  };
  // Left is +90 and right -90, with straight down reported as +180. The last move, down and to the
  // left, lies halfway between 90 and 180, hence 135.
  const Case cases[] = {{{0, 1}, 0}, {{1, 0}, -90}, {{-1, 0}, 90}, {{0, -1}, 180}, {{-1, -1}, 135}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    InputScript s;
    // The world is not restarted between these cases, so each script begins on the frame after the
    // current one.
    const auto f = engine().GetTime().FrameCount() + 1;
    s.FingerPath(f, {{500, 500}, Vec2{500, 500} + c.move * 200});
    Play(s);
    Step(2);
    EXPECT_NEAR(m.Angle(), c.angle, 1e-4f);
    // Plays the finger's lift, so the next case starts from a fresh press and not from this one's
    // origin.
    Step();
  }
}

TEST_F(InputManagerTest, ArrowSitsOnTheHeroAndPointsAlongTheDirectionOnlyWhileThereIsOne) {
  InputManager& m = MakeManager();
  host::Object& arrowObject = engine().CreateObject("arrow");
  auto& arrow = arrowObject.AddComponent<Tidewell::Snake::ArrowIndicator>();
  host::Object& position = arrowObject.CreateChild("position");
  host::Object& rotation = position.CreateChild("rotation");
  arrow.positionPivot = position.AddComponent<host::UIRect>();
  arrow.rotationPivot = rotation.AddComponent<host::UIRect>();
  m.arrowIndicator = arrow;
  m.camera = engine().CreateObject("camera").AddComponent<host::Camera>();
  host::Object& hero = engine().CreateObject("hero");
  // Away from the origin, so that the projected position differs from the screen's centre and the
  // anchor checks cannot pass on the default of 0.5, 0.5.
  hero.SetPosition({2, -3, 0});
  m.SetTarget(hero);

  InputScript s;
  s.FingerPath(1, {{500, 500}, {300, 500}, {300, 500}});
  Play(s);
  Step(3);
  ASSERT_EQ(m.Direction(), Vec3(-1, 0, 0));
  EXPECT_TRUE(position.ActiveSelf());
  // Both anchors sit on the same point, given as a fraction of the screen's width and height.
  EXPECT_EQ(arrow.positionPivot->anchorMin, m.NormalizedTarget());
  EXPECT_EQ(arrow.positionPivot->anchorMax, m.NormalizedTarget());
  EXPECT_NE(m.NormalizedTarget(), Vec2(0.5f, 0.5f));
  // Turning the up vector tests where the arrow points, whichever form the rotation is stored in:
  // an angle of 90 turns up into left, (-1, 0).
  const Vec3 pointing = rotation.LocalRotation() * Vec3{0, 1, 0};
  EXPECT_NEAR(pointing.x, -1, 1e-5f);
  EXPECT_NEAR(pointing.y, 0, 1e-5f);
  // The path has three positions, so the finger lifts on frame 4, the first of these two.
  Step(2);
  EXPECT_FALSE(position.ActiveSelf()) << "no direction once the finger lifts";
}

}  // namespace
