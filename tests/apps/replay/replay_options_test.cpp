// Replay options: where the window records, and the runner playing a replay to its summary and last frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/play/play_options.h"
#include "apps/sim/sim_options.h"

namespace {

// Nothing here creates the files named, so parsing has to succeed on the words alone. A result
// carries either options or an error, and ASSERT_TRUE stops the test before empty options are
// dereferenced.
TEST(ReplayOptions, TheWindowRecordsWhereToldAndAReplayTakesNothingThatWouldChangeTheRun) {
  const auto record = Tidewell::Play::ParsePlayOptions({"--record", "/tmp/a.twreplay", "--level", "Park"});
  ASSERT_TRUE(record.options) << record.error;
  EXPECT_EQ(record.options->record, "/tmp/a.twreplay");
  // The assets folder may be given with a replay, unlike the level, the preferences and the window
  // size refused below.
  const auto replay = Tidewell::Play::ParsePlayOptions({"--assets", "/a", "--replay", "run.twreplay"});
  ASSERT_TRUE(replay.options) << replay.error;
  EXPECT_EQ(replay.options->replay, "run.twreplay");

  // Each row pairs arguments with the whole message expected. The second row puts --level before
  // --replay and expects the same wording as the others, so the clash must be found in either
  // order.
  const std::pair<std::vector<std::string>, const char*> refused[] = {
      {{"--replay", "r", "--record", "w"},
       "option --replay plays the run as it was recorded; it does not go with --record"},
      {{"--level", "Park", "--replay", "r"},
       "option --replay plays the run as it was recorded; it does not go with --level"},
      {{"--replay", "r", "--prefs", "p"},
       "option --replay plays the run as it was recorded; it does not go with --prefs"},
      {{"--replay", "r", "--window", "90x160"},
       "option --replay plays the run as it was recorded; it does not go with --window"},
      {{"--replay", ""}, "option --replay needs a value"},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after one fails; the expected message
  // labels the failing row.
  for (const auto& [args, error] : refused) {
    const auto parsed = Tidewell::Play::ParsePlayOptions(args);
    EXPECT_FALSE(parsed.options) << error;
    EXPECT_EQ(parsed.error, error);
  }
}

TEST(ReplayOptions, TheRunnerPlaysAReplayWithItsSummaryAndAPictureOfItsLastFrameOnly) {
  const auto plain = Tidewell::Sim::ParseSimOptions({"--replay", "r.twreplay", "--json"});
  ASSERT_TRUE(plain.options) << plain.error;
  EXPECT_EQ(plain.options->replay, "r.twreplay");
  EXPECT_TRUE(plain.options->json);
  // A size is accepted here because a screenshot is asked for: 360x640 gives a width of 360.
  // Without --screenshot the same option is refused below.
  const auto shot = Tidewell::Sim::ParseSimOptions(
      {"--screenshot", "last.png", "--size", "360x640", "--replay", "r.twreplay"});
  ASSERT_TRUE(shot.options) << shot.error;
  EXPECT_EQ(shot.options->screenshot, "last.png");
  EXPECT_EQ(shot.options->screenWidth, 360);
  const auto commands = Tidewell::Sim::ParseSimOptions(
      {"--replay", "r.twreplay", "--screenshot", "last.png", "--frame-commands", "last.twc"});
  ASSERT_TRUE(commands.options) << commands.error;
  EXPECT_EQ(commands.options->frameCommands, "last.twc");
  // The runner takes --record beside --replay, a pair the window refuses, and keeps both paths
  // apart.
  const auto again = Tidewell::Sim::ParseSimOptions({"--replay", "r.twreplay", "--record", "again.twreplay"});
  ASSERT_TRUE(again.options) << again.error;
  EXPECT_EQ(again.options->record, "again.twreplay");

  // Three kinds of refusal: options that clash with a replay, options missing the one they depend
  // on (--size without --screenshot, --record without --replay), and empty file names. --at-second
  // is refused even with a screenshot, since the picture is of the last frame.
  const std::pair<std::vector<std::string>, const char*> refused[] = {
      {{"--replay", "r", "--seed", "3"},
       "option --replay plays the run as it was recorded; it does not go with --seed"},
      {{"--replay", "r", "--prefs", "p"},
       "option --replay plays the run as it was recorded; it does not go with --prefs"},
      {{"--replay", "r", "--screenshot", "s.png", "--at-second", "2"},
       "option --replay plays the run as it was recorded; it does not go with --at-second"},
      {{"--replay", "r", "--size", "10x10"}, "option --size is the size of a screenshot; give --screenshot"},
      {{"--replay", ""}, "option --replay needs a file"},
      {{"--replay", "r", "--record", ""}, "option --record needs a file"},
      {{"--level", "Beach", "--record", "r"},
       "option --record records a recorded run as it plays here; give --replay"},
  };
  for (const auto& [args, error] : refused) {
    const auto parsed = Tidewell::Sim::ParseSimOptions(args);
    EXPECT_FALSE(parsed.options) << error;
    // The text is compared whole, so rewording a message in the parser means changing its row too.
    EXPECT_EQ(parsed.error, error);
  }
}

}  // namespace
