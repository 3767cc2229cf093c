#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "apps/sim/sim_options.h"
#include "apps/sim/sim_session.h"
#include "content/load_content.h"
#include "host/render.h"
#include "platform/sdl/sdl_handles.h"
#include "support/world.h"

namespace {

using Tidewell::Sim::ParseSimOptions;

class SimScreenshot : public ::testing::Test {
 protected:
  int Run(std::vector<std::string> args) {
    out.clear();
    err.clear();
    args.insert(args.end(), {"--prefs", (folder.Path() / ("prefs" + std::to_string(++runs))).string()});
    return Tidewell::Sim::RunSimProgram(args, out, err);
  }
  std::string Shot(const char* name) const { return (folder.Path() / name).string(); }

  testing_support::TempFolder folder;
  int runs = 0;
  std::string out, err;
};

TEST_F(SimScreenshot, FirstLevelAfterFiveSecondsIsAPictureOfTheRequestedSize) {
  ASSERT_EQ(Run({"--json", "--max-seconds", "6", "--screenshot", Shot("level.png"), "--at-second", "5",
                 "--size", "360x640"}),
            0)
      << err;
  Tidewell::Platform::SurfacePtr png(IMG_Load(Shot("level.png").c_str()));
  ASSERT_TRUE(png) << IMG_GetError();
  EXPECT_EQ(png->w, 360);
  EXPECT_EQ(png->h, 640);
  Tidewell::Platform::SurfacePtr rgba(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGBA32, 0));
  ASSERT_TRUE(rgba);
  std::set<Uint32> colours;
  for (int y = 0; y < rgba->h; y += 3) {
    const auto* row = static_cast<const Uint32*>(rgba->pixels) + y * (rgba->pitch / 4);
    for (int x = 0; x < rgba->w; x += 3)
      colours.insert(row[x]);
  }
  EXPECT_GT(colours.size(), 1u) << "the arena shows more than one colour";
}

TEST_F(SimScreenshot, TakingAPictureDoesNotChangeTheRun) {
  ASSERT_EQ(Run({"--json", "--max-seconds", "4", "--seed", "5"}), 0) << err;
  const std::string plain = out;
  ASSERT_EQ(
      Run({"--json", "--max-seconds", "4", "--seed", "5", "--screenshot", Shot("a.png"), "--at-second", "2"}),
      0)
      << err;
  EXPECT_EQ(out, plain);
}

TEST_F(SimScreenshot, AFileThatCannotBeWrittenFailsTheRunWithAMessage) {
  const std::string file = (folder.Path() / "missing" / "shot.png").string();
  EXPECT_EQ(Run({"--max-seconds", "1", "--screenshot", file, "--at-second", "0"}), 1);
  EXPECT_NE(err.find("tidewell-sim: ScreenCapture: the renderer could not write " + file), std::string::npos)
      << err;
}

TEST(SimScreenshotOptions, GoTogetherAndDefaultToAPhoneWindow) {
  const auto shot = ParseSimOptions({"--screenshot", "a.png", "--at-second", "2.5"});
  ASSERT_TRUE(shot.options) << shot.error;
  EXPECT_EQ(shot.options->screenshot, "a.png");
  EXPECT_EQ(shot.options->atSecond, 2.5);
  EXPECT_EQ(shot.options->screenWidth, 720);
  EXPECT_EQ(shot.options->screenHeight, 1280);
  const auto plain = ParseSimOptions({});
  ASSERT_TRUE(plain.options);
  EXPECT_EQ(plain.options->screenWidth, 0) << "no screenshot leaves the screen as it always was";

  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--screenshot", "a.png"}, "options --screenshot and --at-second go together"},
      {{"--at-second", "3"}, "options --screenshot and --at-second go together"},
      {{"--size", "300x400"}, "option --size is the size of a screenshot; give --screenshot"},
      {{"--screenshot", "", "--at-second", "1"}, "option --screenshot needs a file"},
      {{"--screenshot", "a.png", "--at-second", "-1"},
       "option --at-second takes a number of seconds from 0, not \"-1\""},
      {{"--screenshot", "a.png", "--at-second", "1", "--size", "300"},
       "option --size takes WIDTHxHEIGHT in pixels, such as 720x1280, not \"300\""},
      {{"--screenshot", "a.png", "--at-second", "20", "--max-seconds", "10"},
       "option --at-second is past the end of the run; raise --max-seconds"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseSimOptions(c.args);
    EXPECT_FALSE(parsed.options) << c.error;
    EXPECT_EQ(parsed.error, c.error);
  }
}

TEST(SimScreenshotScene, TheGroundIsDrawnFirst) {
  auto data = std::make_shared<Tidewell::Content::ContentData>();
  host::Log log;
  ASSERT_TRUE(Tidewell::Content::LoadGameContent(TIDEWELL_CONTENT_DIR, *data, log));
  testing_support::TempFolder prefs;
  Tidewell::Sim::SimOptions options;
  options.prefs = prefs.Path().string();
  std::string error;
  auto session = Tidewell::Sim::SimSession::Start(options, data, error);
  ASSERT_TRUE(session) << error;
  session->Step();
  const auto list = session->GetEngine().GetSprites().DrawList();
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.front()->GetObject().Name(), "Background")
      << "anything drawn before the ground is hidden by it";
}

}  // namespace
