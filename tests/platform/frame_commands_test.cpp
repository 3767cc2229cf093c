// The frame's commands as built from the engine: what is out of sight is left out, masks become clips
// that end, and lines break from the platform's measures alone.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "host/ui_controls.h"
#include "platform/common/frame_commands.h"
#include "platform/common/particle_field.h"
#include "render_fixture.h"

namespace {

using namespace render_testing;
using namespace Tidewell::Platform;

// Every letter 10 layout pixels wide, lines 20 apart: a platform without fonts that still lays out.
class FixedMeasure final : public TextMeasure {
 public:
  std::optional<Font> Metrics(int) override { return Font{20, 16}; }
  float Width(const std::string& chars, bool, int) override {
    return 10.0f * static_cast<float>(chars.size());
  }
};

class FrameCommandsTest : public RenderTest {
 protected:
  FrameCommands Build() {
    return BuildFrame(engine(), {static_cast<float>(kWidth), static_cast<float>(kHeight)}, particles,
                      measure);
  }
  template <class C>
  static std::vector<C> All(const FrameCommands& frame) {
    std::vector<C> out;
    for (const DrawCommand& c : frame.commands)
      if (const auto* x = std::get_if<C>(&c)) out.push_back(*x);
    return out;
  }
  ParticleField particles;
  FixedMeasure measure;
};

TEST_F(FrameCommandsTest, OnlySpritesTheCameraSeesAreDrawnAtTheirPixels) {
  Register("Box", {1, 1});
  SpriteAt("Box", {0, 0, 0});
  SpriteAt("Box", {50, 0, 0});  // far right of a view 5 units wide
  const auto sprites = All<SpriteCommand>(Build());
  ASSERT_EQ(sprites.size(), 1u);
  // One unit is 40 pixels about the middle of the 200 x 400 target; the first corner is the bottom left.
  const struct {
    std::size_t corner;
    PointF at;
  } cases[] = {{0, {80, 220}}, {1, {120, 220}}, {2, {120, 180}}, {3, {80, 180}}};
  for (const auto& c : cases) {
    EXPECT_NEAR(sprites[0].corners[c.corner].x, c.at.x, 1e-3) << "corner " << c.corner;
    EXPECT_NEAR(sprites[0].corners[c.corner].y, c.at.y, 1e-3) << "corner " << c.corner;
  }
}

TEST_F(FrameCommandsTest, AMaskedImageIsDrawnInsideAClipThatEndsWithTheInterface) {
  Object& canvasObject = MakeCanvas();
  Object& viewport = Element(canvasObject, {10, 10}, {50, 50});
  viewport.AddComponent<host::RectMask>();
  Element(viewport, {0, 0}, {100, 20}).AddComponent<host::Image>().color = Color::White();
  auto& hidden = Element(canvasObject, {0, 100}, {10, 10}).AddComponent<host::Image>();
  hidden.SetFillAmount(0);

  const FrameCommands frame = Build();
  const auto clips = All<ClipCommand>(frame);
  ASSERT_EQ(clips.size(), 2u);
  ASSERT_TRUE(clips[0].rect);
  EXPECT_EQ(*clips[0].rect, (BoxF{10, 340, 50, 50}));
  EXPECT_FALSE(clips[1].rect);
  EXPECT_TRUE(std::holds_alternative<ClipCommand>(frame.commands.back()));
  EXPECT_EQ(All<ImageCommand>(frame).size(), 1u) << "an empty fill draws nothing";
}

TEST_F(FrameCommandsTest, LinesBreakBetweenWordsByThePlatformsWidths) {
  Object& canvasObject = MakeCanvas();
  auto& text = Element(canvasObject, {0, 0}, {55, 100}).AddComponent<host::Text>("aa bb <b>cc</b>");
  text.alignment = host::TextAlignment::Left;
  const FrameCommands frame = Build();
  ASSERT_EQ(All<TextCommand>(frame).size(), 1u);
  const auto runs = All<TextRunCommand>(frame);
  // "aa bb" is 50 wide and fits; "cc" would make it 80, so it starts the next line, in bold.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].chars, "aa bb");
  EXPECT_FALSE(runs[0].bold);
  EXPECT_EQ(runs[1].chars, "cc");
  EXPECT_TRUE(runs[1].bold);
  EXPECT_EQ(runs[1].at.x, runs[0].at.x);
  EXPECT_EQ(runs[1].at.y - runs[0].at.y, 20);
}

}  // namespace
