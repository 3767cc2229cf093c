// The level interface as drawn: the steering arrow turned to every direction, quarter turns included, and
// the joystick round on every screen shape.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/scenes/interface_kit.h"
#include "content/scenes/level_interface.h"
#include "game/input/input_manager.h"
#include "host/input.h"
#include "render_fixture.h"

namespace {

using namespace render_testing;
using Tidewell::Content::BuildLevelInterface;
using Tidewell::Content::InterfaceKit;
using Tidewell::Content::LevelInterface;
namespace UiSprites = Tidewell::Content::UiSprites;

class ArrowRender : public RenderTest {
 protected:
  ArrowRender() {
    // The arrow's art points up: here its upper half, the tip, is red and its lower half blue.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Rect top{0, 0, 8, 4}, bottom{0, 4, 8, 4};
    SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &bottom, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    IMG_SavePNG(s, (assets.Path() / "arrow.png").c_str());
    SDL_FreeSurface(s);
    Register(UiSprites::kArrowIndicator, {1, 1}, "arrow.png");

    ui = BuildLevelInterface(MakeCanvas(), InterfaceKit(720));
    ui.screen->SetActive(true);
    auto& manager = engine().CreateObject("Input").AddComponent<Tidewell::Snake::InputManager>();
    manager.arrowIndicator = *ui.arrow;
  }

  // The mean pixel (from the top left) of those that pass, and how many did.
  struct Spot {
    float x = 0, y = 0;
    int count = 0;
  };
  template <class Pass>
  Spot Find(Pass pass) const {
    Spot s;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (!pass(At(x, y))) continue;
        s.x += static_cast<float>(x);
        s.y += static_cast<float>(y);
        ++s.count;
      }
    }
    if (s.count) s = {s.x / static_cast<float>(s.count), s.y / static_cast<float>(s.count), s.count};
    return s;
  }

  // One frame with the finger at `at` in `phase`.
  void Finger(host::TouchPhase phase, Vec2 at) {
    host::FrameInput in;
    in.touches.push_back({1, phase, at, {}});
    engine().GetInput().Queue(std::move(in));
    Step();
  }

  LevelInterface ui;
};

TEST_F(ArrowRender, TheArrowPointsWhereTheFingerSteersInEveryDirection) {
  struct Case {
    const char* name;
    Vec2 direction;  // of the finger's stroke, canvas pixels (up is +y)
  };
  const float d = std::sqrt(0.5f);
  const Case cases[] = {{"up", {0, 1}},    {"right", {1, 0}},        {"down", {0, -1}},
                        {"left", {-1, 0}}, {"up and right", {d, d}}, {"down and left", {-d, -d}}};
  // Before any steer the hero's screen position is the middle of the screen: the arrow sits there.
  const Vec2 middle{kWidth / 2.0f, kHeight / 2.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Finger(host::TouchPhase::Began, middle);
    Finger(host::TouchPhase::Moved, middle + c.direction * 60);
    // The arrow follows what the manager steered the frame before.
    Finger(host::TouchPhase::Stationary, middle + c.direction * 60);
    Draw();
    const Spot tip = Find([](SDL_Color p) { return p.r > 120 && p.b < 80; });
    const Spot tail = Find([](SDL_Color p) { return p.b > 120 && p.r < 80; });
    ASSERT_GT(tip.count, 200);
    ASSERT_GT(tail.count, 200);
    // The picture's rows grow downwards.
    const Vec2 toTip{tip.x - middle.x, middle.y - tip.y}, tailToTip{tip.x - tail.x, tail.y - tip.y};
    const Vec2 across{-c.direction.y, c.direction.x};
    EXPECT_GT(Vec2::Dot(toTip, c.direction), 40) << "the tip lies ahead of the hero";
    EXPECT_GT(Vec2::Dot(tailToTip, c.direction), 25) << "and ahead of the tail";
    EXPECT_LT(std::abs(Vec2::Dot(toTip, across)), 4) << "on the line of the steer";
    Finger(host::TouchPhase::Ended, middle + c.direction * 60);
  }
}

class LevelInterfaceShape : public testing_support::World {};

TEST_F(LevelInterfaceShape, TheJoystickIsRoundOnEveryScreenShape) {
  const SDL_Point screens[] = {{720, 1280}, {1024, 768}, {1280, 720}, {2048, 1536}};
  for (const SDL_Point size : screens) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    Restart();
    engine().GetScreen().SetSize(size.x, size.y);
    host::Object& canvas = engine().CreateObject("Canvas");
    canvas.AddComponent<host::Canvas>();
    canvas.AddComponent<host::UIRect>();
    const LevelInterface ui = BuildLevelInterface(canvas, InterfaceKit(std::min(size.x, size.y)));
    const host::PixelRect base = ui.joystick->UI()->GetComponent<host::UIRect>()->WorldRect();
    const host::PixelRect knob = ui.joystick->GetObject().GetComponent<host::UIRect>()->WorldRect();
    EXPECT_NEAR(base.Width(), base.Height(), 0.5f);
    EXPECT_NEAR(knob.Width(), knob.Height(), 0.5f);
    EXPECT_NEAR(knob.Center().x, base.Center().x, 0.5f);
    EXPECT_NEAR(knob.Center().y, base.Center().y, 0.5f);
    EXPECT_LT(knob.Width(), base.Width() * 0.6f) << "room for the knob to travel";
    EXPECT_GE(base.min.x, 0);
    EXPECT_GE(base.min.y, 0);
  }
}

}  // namespace
