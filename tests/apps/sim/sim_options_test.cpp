// The runner's command line: defaults, every option in any order, the bonus bot's and screens' options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/sim/sim_options.h"

namespace {

using Tidewell::Sim::ParseSimOptions;

// ParseSimOptions returns either options or an error text, so the tests that expect success assert
// the options before reading through them and print the error if there are none. An empty argument
// list is valid and leaves each field checked here at its default.
TEST(SimOptions, NoArgumentsGiveTheDefaults) {
  const auto parsed = ParseSimOptions({});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->level, "");
  EXPECT_EQ(parsed.options->seed, 1u);
  // A 2-second run plays 120 frames in the run tests, so this default lets an attempt last up to
  // 18000 frames.
  EXPECT_EQ(parsed.options->maxSeconds, 300);
  EXPECT_EQ(parsed.options->prefs, "");
  EXPECT_FALSE(parsed.options->json);
  EXPECT_FALSE(parsed.options->unlockAll);
  EXPECT_FALSE(parsed.options->dev) << "a player never sees the development controls";
  EXPECT_EQ(parsed.options->menuScreens, "");
  // With no continues and no replays, a run is a single attempt that ends at the first death or at
  // the time limit.
  EXPECT_EQ(parsed.options->continueByVideo, 0);
  EXPECT_EQ(parsed.options->replays, 0);
  EXPECT_EQ(parsed.options->fingers, 1);
  EXPECT_FALSE(parsed.options->mouse);
  EXPECT_EQ(parsed.options->accuracy, 0.7);
  EXPECT_FALSE(parsed.options->bonusBotOptions);
}

// Accuracy includes both ends of its range: 1 and 0 parse here, while 1.01 and -0.1 are refused
// below. bonusBotOptions records that such options were given, apart from their values, and the
// program refuses them when the level to play is a snake level.
TEST(SimOptions, TheBonusBotsHandsAndAim) {
  const auto two = ParseSimOptions({"--fingers", "2", "--accuracy", "1"});
  ASSERT_TRUE(two.options) << two.error;
  EXPECT_EQ(two.options->fingers, 2);
  EXPECT_EQ(two.options->accuracy, 1);
  EXPECT_TRUE(two.options->bonusBotOptions);
  // The mouse goes with the default single finger; only adding --fingers 2 makes the pair
  // contradictory.
  const auto mouse = ParseSimOptions({"--mouse", "--accuracy", "0"});
  ASSERT_TRUE(mouse.options) << mouse.error;
  EXPECT_TRUE(mouse.options->mouse);
  EXPECT_EQ(mouse.options->accuracy, 0);
  EXPECT_TRUE(mouse.options->bonusBotOptions);
}

// Flags without a value stand between options that take one, so a flag that swallowed the next
// argument would shift everything after it. The replay count sits on its upper limit: 1000 parses
// here and 1001 is refused below.
TEST(SimOptions, EveryOptionInAnyOrder) {
  const auto parsed = ParseSimOptions({"--json", "--max-seconds", "12.5", "--replays", "1000", "--prefs",
                                       "/tmp/p", "--seed", "18446744073709551615", "--continue-by-video", "2",
                                       "--unlock-all", "--level", "Park", "--dev"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->level, "Park");
  // This is 2^64 - 1, the largest unsigned 64-bit value; one more is refused below instead of
  // wrapping round to 0.
  EXPECT_EQ(parsed.options->seed, 18446744073709551615u);
  EXPECT_EQ(parsed.options->maxSeconds, 12.5);
  EXPECT_EQ(parsed.options->prefs, "/tmp/p");
  EXPECT_TRUE(parsed.options->json);
  EXPECT_TRUE(parsed.options->unlockAll);
  EXPECT_TRUE(parsed.options->dev);
  EXPECT_EQ(parsed.options->continueByVideo, 2);
  EXPECT_EQ(parsed.options->replays, 1000);
}

// Each case must give no options and exactly the expected message. The program puts its own name
// before that text and exits with 2, as the program tests check.
TEST(SimOptions, ArgumentsThatCannotRunAreRefusedWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // Several rows fix which message wins. 1e999 is too large for a double and gets the "above 0"
  // text, while 1e19 is finite and gets the upper limit. A repeated option is refused even when
  // both values agree, as with --replays 1 twice. With --menu-screens, --frame-commands is
  // reported as not allowed there, not as lacking a screenshot.
  const Case cases[] = {
      {{"--speed", "2"}, "unknown option \"--speed\""},
      {{"Beach"}, "unknown option \"Beach\""},
      {{"--level"}, "option --level needs a value"},
      {{"--json", "--seed"}, "option --seed needs a value"},
      {{"--level", ""}, "option --level needs a level name"},
      {{"--prefs", ""}, "option --prefs needs a folder"},
      {{"--seed", "-1"}, "option --seed takes a whole number from 0 to 18446744073709551615, not \"-1\""},
      {{"--seed", "7x"}, "option --seed takes a whole number from 0 to 18446744073709551615, not \"7x\""},
      {{"--seed", "18446744073709551616"},
       "option --seed takes a whole number from 0 to 18446744073709551615, not \"18446744073709551616\""},
      {{"--max-seconds", "0"}, "option --max-seconds takes a number of seconds above 0, not \"0\""},
      {{"--max-seconds", "-3"}, "option --max-seconds takes a number of seconds above 0, not \"-3\""},
      {{"--max-seconds", "inf"}, "option --max-seconds takes a number of seconds above 0, not \"inf\""},
      {{"--max-seconds", "nan"}, "option --max-seconds takes a number of seconds above 0, not \"nan\""},
      {{"--max-seconds", "1e999"}, "option --max-seconds takes a number of seconds above 0, not \"1e999\""},
      // Beyond a billion seconds the frame count and the clock of the run are no longer exact.
      {{"--max-seconds", "1e19"},
       "option --max-seconds takes at most 1000000000 seconds (about 31 years), not \"1e19\""},
      {{"--max-seconds", "1.6e17"},
       "option --max-seconds takes at most 1000000000 seconds (about 31 years), not \"1.6e17\""},
      {{"--max-seconds", "1000000001"},
       "option --max-seconds takes at most 1000000000 seconds (about 31 years), not \"1000000001\""},
      {{"--seed", "1", "--seed", "2"}, "option --seed is given more than once"},
      {{"--json", "--json"}, "option --json is given more than once"},
      {{"--replays", "-1"}, "option --replays takes a whole number from 0 to 1000, not \"-1\""},
      {{"--replays", "1001"}, "option --replays takes a whole number from 0 to 1000, not \"1001\""},
      {{"--continue-by-video", "2.5"},
       "option --continue-by-video takes a whole number from 0 to 1000, not \"2.5\""},
      {{"--continue-by-video"}, "option --continue-by-video needs a value"},
      {{"--replays", "1", "--replays", "1"}, "option --replays is given more than once"},
      {{"--menu-screens", ""}, "option --menu-screens needs a folder"},
      {{"--menu-screens", "d", "--seed", "2"},
       "option --menu-screens takes only --size and --prefs, not --seed"},
      {{"--fingers", "3"}, "option --fingers takes 1 or 2, not \"3\""},
      {{"--fingers", "0"}, "option --fingers takes 1 or 2, not \"0\""},
      {{"--accuracy", "1.01"}, "option --accuracy takes a number from 0 to 1, not \"1.01\""},
      {{"--accuracy", "-0.1"}, "option --accuracy takes a number from 0 to 1, not \"-0.1\""},
      {{"--accuracy", "nan"}, "option --accuracy takes a number from 0 to 1, not \"nan\""},
      {{"--mouse", "--fingers", "2"},
       "options --mouse and --fingers 2 do not go together: there is one mouse pointer"},
      {{"--near-wall", "2"}, "option --near-wall says when to take a screenshot; give --screenshot"},
      {{"--frame-commands", "f.twc"},
       "option --frame-commands writes the commands of a screenshot; give --screenshot"},
      {{"--replay", "r", "--frame-commands", "f.twc"},
       "option --frame-commands writes the commands of a screenshot; give --screenshot"},
      {{"--screenshot", "a.png", "--at-second", "1", "--frame-commands", ""},
       "option --frame-commands needs a file"},
      {{"--menu-screens", "d", "--frame-commands", "f.twc"},
       "option --menu-screens takes only --size and --prefs, not --frame-commands"},
      {{"--screenshot", "a.png", "--at-second", "1", "--near-wall", "0"},
       "option --near-wall takes a number of cells above 0, not \"0\""},
  };
  for (const Case& c : cases) {
    // front() needs at least one argument in every row. Rows that begin with the same option share
    // this trace, so the message compared below tells them apart.
    SCOPED_TRACE(c.args.front());
    const auto parsed = ParseSimOptions(c.args);
    // These checks do not stop the test, so one wrong row still lets the later rows run.
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.error, c.error);
  }
}

// The wall distance may be a fraction and may come before the second it is combined with.
TEST(SimOptions, AScreenshotNearTheWallWaitsFromItsSecond) {
  const auto parsed = ParseSimOptions({"--screenshot", "a.png", "--near-wall", "2.5", "--at-second", "3"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->nearWall, 2.5);
  EXPECT_EQ(parsed.options->atSecond, 3);
  // Without --near-wall the distance stays 0, a value the option itself refuses, so 0 can only
  // mean that no distance was asked for.
  EXPECT_EQ(ParseSimOptions({"--screenshot", "a.png", "--at-second", "3"}).options->nearWall, 0);
}

// Without --size the screens are upright, 720 wide and 1280 high.
TEST(SimOptions, MenuScreensTakeTheScreenSizeOrThePhone) {
  const auto phone = ParseSimOptions({"--menu-screens", "docs/screens"});
  ASSERT_TRUE(phone.options) << phone.error;
  EXPECT_EQ(phone.options->menuScreens, "docs/screens");
  EXPECT_EQ(phone.options->screenWidth, 720);
  EXPECT_EQ(phone.options->screenHeight, 1280);
  // Size is read as width, then height, so 1024x768 is a wide screen. It comes before
  // --menu-screens here, and both companions the mode allows, --size and --prefs, are accepted
  // together.
  const auto tablet = ParseSimOptions({"--size", "1024x768", "--menu-screens", "d", "--prefs", "p"});
  ASSERT_TRUE(tablet.options) << tablet.error;
  EXPECT_EQ(tablet.options->screenWidth, 1024);
  EXPECT_EQ(tablet.options->screenHeight, 768);
}

}  // namespace
