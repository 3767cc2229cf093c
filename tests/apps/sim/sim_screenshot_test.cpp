// The runner's screenshots: the picture's size, no change to the run, and a file that cannot be written.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "apps/sim/sim_options.h"
#include "apps/sim/sim_session.h"
#include "content/load_content.h"
#include "host/render.h"
#include "platform/common/command_buffer.h"
#include "platform/sdl/sdl_handles.h"
#include "support/world.h"

namespace {

using Tidewell::Sim::ParseSimOptions;

// Each test runs the whole program in this process and judges it by its exit code, its two texts
// and the files it leaves in the temporary folder.
class SimScreenshot : public ::testing::Test {
 protected:
  // Both texts are emptied first, so they hold the latest run alone; a test that compares two runs
  // must copy `out` in between. Every call gets a fresh preferences folder, "prefs1" and then
  // "prefs2", so nothing saved by one run can change the next.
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
  // The picture's second must lie within the run, hence 6 seconds of play for a picture at 5.
  ASSERT_EQ(Run({"--json", "--max-seconds", "6", "--screenshot", Shot("level.png"), "--at-second", "5",
                 "--size", "360x640"}),
            0)
      << err;
  Tidewell::Platform::SurfacePtr png(IMG_Load(Shot("level.png").c_str()));
  ASSERT_TRUE(png) << IMG_GetError();
  EXPECT_EQ(png->w, 360);
  EXPECT_EQ(png->h, 640);
  // The file may load in another pixel layout; after this each pixel is four bytes and can be read
  // as one Uint32.
  Tidewell::Platform::SurfacePtr rgba(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGBA32, 0));
  ASSERT_TRUE(rgba);
  std::set<Uint32> colours;
  // Every third pixel both ways is enough: 120 columns by 214 rows at 360x640.
  for (int y = 0; y < rgba->h; y += 3) {
    // The pitch counts bytes and may include padding, so rows are stepped by pitch / 4 values and
    // not by the width.
    const auto* row = static_cast<const Uint32*>(rgba->pixels) + y * (rgba->pitch / 4);
    for (int x = 0; x < rgba->w; x += 3)
      colours.insert(row[x]);
  }
  // A blank picture would leave exactly one colour in the set.
  EXPECT_GT(colours.size(), 1u) << "the arena shows more than one colour";
}

// A PNG's size; 0 x 0 when it cannot be read.
SDL_Point PngSize(const std::string& file) {
  // An unreadable file must not be dereferenced; its 0 x 0 then fails the caller's size check.
  Tidewell::Platform::SurfacePtr png(IMG_Load(file.c_str()));
  return png ? SDL_Point{png->w, png->h} : SDL_Point{0, 0};
}

// Two runs with the same seed and length differ only in the screenshot options, so their JSON must
// match character for character.
TEST_F(SimScreenshot, TakingAPictureDoesNotChangeTheRun) {
  ASSERT_EQ(Run({"--json", "--max-seconds", "4", "--seed", "5"}), 0) << err;
  const std::string plain = out;
  ASSERT_EQ(
      Run({"--json", "--max-seconds", "4", "--seed", "5", "--screenshot", Shot("a.png"), "--at-second", "2"}),
      0)
      << err;
  EXPECT_EQ(out, plain);
  // No --size was given, so the picture has the default 720x1280.
  const SDL_Point size = PngSize(Shot("a.png"));
  EXPECT_EQ(size.x, 720);
  EXPECT_EQ(size.y, 1280);
}

// The first run tells when the hero ends; the second repeats it and takes its picture two seconds
// later. An end at 41.5 asks for second 43.500000.
TEST_F(SimScreenshot, APictureAfterTheHerosEndKeepsTheWorldGoingAndTheSummaryAsItWas) {
  ASSERT_EQ(Run({"--json", "--max-seconds", "120", "--seed", "3"}), 0) << err;
  const std::string plain = out;
  const auto summary = nlohmann::json::parse(plain);
  // With a timeout there is no end before the limit, so there is nothing to take a picture after.
  if (summary["death"] == "timeout") GTEST_SKIP() << "the bot's hero outlived the limit";
  const std::string later = std::to_string(summary["seconds"].get<double>() + 2);
  ASSERT_EQ(Run({"--json", "--max-seconds", "120", "--seed", "3", "--screenshot", Shot("end.png"),
                 "--at-second", later}),
            0)
      << err;
  // The seconds played on for the picture must not show in the summary.
  EXPECT_EQ(out, plain);
  EXPECT_EQ(PngSize(Shot("end.png")).x, 720);
}

// The draw commands written beside a picture, decoded; none when the file is not a whole frame.
std::optional<Tidewell::Platform::DecodedFrame> ReadCommands(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  return Tidewell::Platform::DecodeFrame(bytes);
}

// This local `runs` counts the text runs of each picture and hides the fixture's counter, which
// Run still uses for its folders.
TEST_F(SimScreenshot, TheFrameCommandsBesideAPictureAreThoseOfItsFrame) {
  // A level's frame and, long past the bot's end, the results, which have far more to say.
  std::vector<int> runs;
  // Second 200 equals --max-seconds and is still accepted; only a later one is past the end. The
  // second pass writes over the first one's files.
  for (const char* at : {"3", "200"}) {
    SCOPED_TRACE(at);
    ASSERT_EQ(Run({"--max-seconds", "200", "--seed", "3", "--screenshot", Shot("a.png"), "--at-second", at,
                   "--size", "360x640", "--frame-commands", Shot("a.twc")}),
              0)
        << err;
    const auto frame = ReadCommands(Shot("a.twc"));
    ASSERT_TRUE(frame);
    int sprites = 0;
    runs.push_back(0);
    for (const auto& command : frame->frame.commands) {
      // Only sprites that name an image file count; those with an empty name are left out.
      if (const auto* s = std::get_if<Tidewell::Platform::SpriteCommand>(&command))
        sprites += !s->file.empty();
      runs.back() += std::holds_alternative<Tidewell::Platform::TextRunCommand>(command);
    }
    EXPECT_GT(sprites, 10);
  }
  // Index 0 is the picture at second 3 and index 1 the one at 200: with 5 text runs in the level,
  // the results need at least 9.
  EXPECT_GT(runs[1], runs[0] + 3);
  // The picture's own path is writable here, so the failure comes from the commands' file, whose
  // folder was never made.
  EXPECT_EQ(Run({"--max-seconds", "1", "--screenshot", Shot("b.png"), "--at-second", "0", "--frame-commands",
                 (folder.Path() / "missing" / "b.twc").string()}),
            1);
  EXPECT_NE(err.find("tidewell-sim: cannot write the draw commands "), std::string::npos) << err;
}

// The "missing" folder is never created, so the file cannot be opened. The run must end with 1 and
// name the full path.
TEST_F(SimScreenshot, AFileThatCannotBeWrittenFailsTheRunWithAMessage) {
  const std::string file = (folder.Path() / "missing" / "shot.png").string();
  EXPECT_EQ(Run({"--max-seconds", "1", "--screenshot", file, "--at-second", "0"}), 1);
  EXPECT_NE(err.find("tidewell-sim: ScreenCapture: the renderer could not write " + file), std::string::npos)
      << err;
}

// These checks stop at the parser and play nothing: either `options` is set or `error` says why
// not.
TEST(SimScreenshotOptions, GoTogetherAndDefaultToAPhoneWindow) {
  const auto shot = ParseSimOptions({"--screenshot", "a.png", "--at-second", "2.5"});
  ASSERT_TRUE(shot.options) << shot.error;
  EXPECT_EQ(shot.options->screenshot, "a.png");
  EXPECT_EQ(shot.options->atSecond, 2.5);
  EXPECT_EQ(shot.options->shotWidth, 720);
  EXPECT_EQ(shot.options->shotHeight, 1280);
  // Zero means that no screen size was asked for.
  EXPECT_EQ(shot.options->screenWidth, 0) << "the run keeps its screen; the picture is scaled from it";
  const auto sized = ParseSimOptions({"--screenshot", "a.png", "--at-second", "1", "--size", "1024x768"});
  ASSERT_TRUE(sized.options) << sized.error;
  EXPECT_EQ(sized.options->shotWidth, 1024);
  // 1024x768 is wider than tall, unlike the default 720x1280, so the size is passed on to the
  // run's screen as well.
  EXPECT_EQ(sized.options->screenWidth, 1024) << "a screen of another shape is played on";
  EXPECT_EQ(sized.options->screenHeight, 768);

  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // Each row breaks one rule and gives the exact message. The pair is tried with either half
  // missing, an empty file name is told apart from an absent one, and the last row asks for second
  // 20 of a 10 second run.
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

// The sprite list is in drawing order, so whatever comes early is covered by what follows. The
// test plays one step of a real session and looks at the front of that list.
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
  // Only the copies of the ground laid around it, which show past its edges, come before it.
  auto ground = std::find_if(list.begin(), list.end(), [](const host::SpriteRenderer* r) {
    return r->GetObject().Name() != "GroundMargin";
  });
  // A list of margins alone, or an empty one, ends here before the iterator is dereferenced.
  ASSERT_NE(ground, list.end());
  EXPECT_EQ((*ground)->GetObject().Name(), "Background")
      << "anything drawn before the ground is hidden by it";
}

}  // namespace
