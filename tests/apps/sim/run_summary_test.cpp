// The runner's summary: the one-line JSON with its keys in order, escaping, endings and the table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "apps/sim/run_summary.h"

namespace {

using Tidewell::Sim::Death;
using Tidewell::Sim::RunSummary;

// Builds run summaries by hand and compares the text that SummaryJson and SummaryTable make of
// them, so no level has to be played. The tests start from this sample, or from the variant with
// attempts built on it, and change single fields of their own copy. JSON is compared as text where
// key order and spacing matter and parsed where only a value does; the table is searched for whole
// rows.
RunSummary Sample() {
  RunSummary s;
  s.level = "Beach";
  s.seed = 42;
  s.frames = 7261;
  // More than three decimals, so that rounding shows: 121.017 is expected, where cutting off would
  // give 121.016.
  s.seconds = 121.01666;
  s.trash = {3, 1, 4, 1, 5, 9, 2};
  // The sum of the counts above: 3 + 1 + 4 + 1 + 5 + 9 + 2.
  s.total = 25;
  s.stars = 2;
  s.best = 31;
  s.death = Death::Self;
  s.monstersKilled = 6;
  // Seven different counts, none of them found in the trash above, so a swapped kind or column
  // changes the text.
  s.wallet = {10, 20, 30, 40, 50, 60, 70};
  return s;
}

// Two attempts: a death, then a continue that reached the time limit.
RunSummary WithAttempts() {
  RunSummary s = Sample();
  Tidewell::Sim::AttemptSummary a;
  a.trash = {1, 0, 0, 0, 0, 0, 0};
  a.total = 1;
  a.seconds = 2.5;
  a.stars = 0;
  a.death = Death::Wall;
  // Both entries are copies, so the new ending given to the second leaves the first at Wall.
  s.attempts = {a, a};
  s.attempts[1].death = Death::Timeout;
  s.log = {"Ads is initialized", "Ads \"quoted\""};
  return s;
}

TEST(RunSummary, JsonIsOneObjectOnOneLineWithTheKeysInOrder) {
  const std::string text = Tidewell::Sim::SummaryJson(Sample());
  // Compared as text because a parser would accept any key order. The sample sets neither kind nor
  // saved, so "snake" and true are the defaults, and the empty lists still print as [].
  EXPECT_EQ(
      text,
      "{\"level\": \"Beach\", \"seed\": 42, \"kind\": \"snake\", \"frames\": 7261, \"seconds\": 121.017, "
      "\"trash\": {\"Organic\": 3, \"Paper\": 1, \"Plastic\": 4, \"Glass\": 1, \"Metal\": 5, \"E_waste\": 9, "
      "\"Toxic\": 2}, \"total\": 25, \"stars\": 2, \"best\": 31, \"death\": \"self\", \"monsters_killed\": "
      "6, "
      "\"wallet\": {\"Organic\": 10, \"Paper\": 20, \"Plastic\": 30, \"Glass\": 40, \"Metal\": 50, "
      "\"E_waste\": 60, \"Toxic\": 70}, \"attempts\": [], \"log\": [], \"saved\": true}\n");
  EXPECT_TRUE(nlohmann::json::accept(text));
  RunSummary lost = Sample();
  lost.saved = false;
  const std::string unsaved = Tidewell::Sim::SummaryJson(lost);
  const std::string end = "\"log\": [], \"saved\": false}\n";
  EXPECT_EQ(unsaved.substr(unsaved.size() - end.size()), end);
}

TEST(RunSummary, AttemptsAndTheAdsLogFollowTheWalletInOrder) {
  const std::string text = Tidewell::Sim::SummaryJson(WithAttempts());
  // Stops just before the ending, the one value in which the two attempts differ, so it serves for
  // both.
  const std::string attempt =
      "{\"trash\": {\"Organic\": 1, \"Paper\": 0, \"Plastic\": 0, \"Glass\": 0, \"Metal\": 0, \"E_waste\": "
      "0, "
      "\"Toxic\": 0}, \"total\": 1, \"seconds\": 2.500, \"stars\": 0, \"death\": ";
  const std::string tail =
      "\"Toxic\": 70}, \"attempts\": [" + attempt + "\"wall\"}, " + attempt +
      "\"timeout\"}], \"log\": [\"Ads is initialized\", \"Ads \\\"quoted\\\"\"], \"saved\": true}\n";
  // The subtraction below is unsigned: with a shorter text it would wrap round to a huge position
  // and substr would throw.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_TRUE(nlohmann::json::accept(text));
  const std::string table = Tidewell::Sim::SummaryTable(WithAttempts());
  // The second attempt's row, so attempts are numbered from 1; then come its total, stars, seconds
  // and ending.
  EXPECT_NE(table.find("2               1      0    2.500  timeout\n"), std::string::npos) << table;
}

TEST(RunSummary, ALevelNameIsEscapedAndTheHugestSeedPrintsWhole) {
  RunSummary s = Sample();
  s.level = "Quote \" and \\ back";
  // The largest 64-bit value. A double has only 53 bits of precision and would round it up, so
  // this shows that the seed is never passed through one.
  s.seed = 18446744073709551615u;
  const auto parsed = nlohmann::json::parse(Tidewell::Sim::SummaryJson(s));
  EXPECT_EQ(parsed["level"], s.level);
  EXPECT_EQ(parsed["seed"].get<std::uint64_t>(), s.seed);
}

TEST(RunSummary, EveryEndingHasItsName) {
  // Listed by hand: an ending added to Death is tested only once it is added here too.
  const std::pair<Death, const char*> names[] = {{Death::Wall, "wall"},   {Death::Obstacle, "obstacle"},
                                                 {Death::Snake, "snake"}, {Death::Self, "self"},
                                                 {Death::Toxic, "toxic"}, {Death::Timeout, "timeout"}};
  for (auto [death, name] : names) {
    RunSummary s = Sample();
    s.death = death;
    EXPECT_EQ(nlohmann::json::parse(Tidewell::Sim::SummaryJson(s))["death"], name);
  }
}

TEST(RunSummary, TheTableShowsEachKindWithItsRunAndWalletCounts) {
  const std::string table = Tidewell::Sim::SummaryTable(Sample());
  EXPECT_NE(table.find("death            self\n"), std::string::npos) << table;
  EXPECT_NE(table.find("time             121.017 s (7261 frames)\n"), std::string::npos) << table;
  // 9 from the run, then 60 from the wallet; the spaces are part of what is checked, so the
  // columns must stay aligned.
  EXPECT_NE(table.find("E-waste           9       60\n"), std::string::npos) << table;
  EXPECT_EQ(table.find("E_waste"), std::string::npos) << "the game's name for the kind, not the enumerator's";
  EXPECT_NE(table.find("Toxic             2       70\n"), std::string::npos) << table;
}

}  // namespace
