// The bonus bot playing the shipped bonus levels through the app, and the runner's summary of it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "apps/sim/bonus_session.h"
#include "apps/sim/shipped_content.h"
#include "apps/sim/sim_session.h"
#include "content/load_content.h"
#include "game/bonus/bonus_trash.h"
#include "game/bonus/bonus_trash_spawner.h"
#include "support/world.h"

namespace {

using Tidewell::Sim::BonusAttempt;
using Tidewell::Sim::BonusSession;
using Tidewell::Sim::SimOptions;
namespace Snake = Tidewell::Snake;

using sim_testing::Shipped;

// Every seed from 1 to 20; the sanitizer build, several times slower, a handful spread over the range.
std::vector<std::uint64_t> Seeds() {
#if defined(__SANITIZE_ADDRESS__)
  // Each seed is played twice on both levels below, so these five seeds cost 20 games where the
  // full twenty cost 80.
  return {1, 6, 11, 16, 20};
#else
  std::vector<std::uint64_t> all(20);
  std::iota(all.begin(), all.end(), 1);
  return all;
#endif
}

// What a test needs from a finished game: the summary text, compared byte for byte between runs,
// and the figures of the last attempt. Both are copies, so they outlive the session and its
// folder.
struct Played {
  std::string json;
  BonusAttempt game;
};

// One game on a fresh store that opens every level.
std::unique_ptr<BonusSession> Start(const testing_support::TempFolder& prefs, const std::string& level,
                                    std::uint64_t seed, SimOptions o = {}) {
  // The options come by value, so these four fields override whatever the caller set while the
  // rest, such as fingers or accuracy, pass through.
  o.level = level;
  o.seed = seed;
  o.prefs = prefs.Path().string();
  o.unlockAll = true;
  std::string error;
  auto s = BonusSession::Start(o, Shipped(), error);
  // An EXPECT, since a fatal assertion cannot be used in a function that returns a value. The
  // session may therefore be null, and callers check it before use.
  EXPECT_TRUE(s) << error;
  return s;
}

// Plays one whole game in a temporary folder of its own, so no wallet or best score carries over
// from another call. The folder is declared before the session and so is destroyed after it.
Played Play(const std::string& level, std::uint64_t seed, SimOptions o = {}) {
  testing_support::TempFolder prefs;
  auto s = Start(prefs, level, seed, o);
  // The failure is already recorded by Start; the caller gets empty text and a default attempt.
  if (!s) return {};
  s->Play();
  const auto summary = s->Finish();
  return {Tidewell::Sim::BonusSummaryJson(summary), summary.last};
}

TEST(BonusRun, EverySeedOnEveryBonusLevelScoresHitsAndReplaysByteForByte) {
  for (const char* level : {"RecyclingYard", "ScrapHeap"}) {
    const auto record = std::dynamic_pointer_cast<Snake::BonusLevel>(Shipped()->FindLevel(level));
    ASSERT_TRUE(record);
    for (const std::uint64_t seed : Seeds()) {
      SCOPED_TRACE(std::string(level) + " seed " + std::to_string(seed));
      const Played first = Play(level, seed);
      const BonusAttempt& g = first.game;
      EXPECT_GT(g.hits, 0) << first.json;
      EXPECT_LE(g.hits, g.throws) << "only a flick reaches a monster";
      EXPECT_GE(g.total, g.hits) << "every hit scores at least 1";
      EXPECT_GE(g.bestMultiplier, 2);
      EXPECT_NEAR(g.seconds, record->timeLimit, 0.05);
      // The belt brings an item every 2 seconds; each one ends as a hit or a miss, or is still about.
      EXPECT_LE(g.hits + g.misses, record->timeLimit / 2 + 1);
      for (int k = 0; k < Snake::kTrashKinds; ++k) {
        const bool ofTheLevel = std::find(record->TrashTypes.begin(), record->TrashTypes.end(),
                                          Snake::TrashFromIndex(k)) != record->TrashTypes.end();
        if (!ofTheLevel) {
          EXPECT_EQ(g.trash[k], 0) << "kind " << k;
        }
      }
      const auto j = nlohmann::json::parse(first.json);
      EXPECT_EQ(j["wallet"], j["trash"]) << "the results pay a fresh wallet the points per kind";
      EXPECT_EQ(j["best"], g.total) << "a first game is the best";
      // The second game gets another temporary folder, so this also holds the summary to depend on
      // the level, the seed and the options, not on where the store lies.
      EXPECT_EQ(Play(level, seed).json, first.json) << "byte for byte";
    }
  }
}

// With a perfect aim, the flight worked out from the items' rules must end in the monster every time:
// a fault in the bot's reading of those rules shows as misses here.
TEST(BonusRun, APerfectAimPutsEveryThrowIntoItsMonster) {
  for (const char* level : {"RecyclingYard", "ScrapHeap"}) {
    SCOPED_TRACE(level);
    SimOptions perfect;
    perfect.accuracy = 1;
    const BonusAttempt g = Play(level, 5, perfect).game;
    // Enough throws to make the comparisons below mean something: with at least 21 throws and at
    // most one not hitting, half the hits is 10 or more.
    ASSERT_GT(g.throws, 20);
    // The last flick may still be in the air when the time runs out.
    EXPECT_GE(g.hits, g.throws - 1);
    SimOptions wild;
    wild.accuracy = 0;
    EXPECT_LT(Play(level, 5, wild).game.hits, g.hits / 2) << "a scattered aim misses more";
  }
}

TEST(BonusRun, TwoFingersHoldTwoItemsAtOnceAndTheMousePlaysAsOneFinger) {
  testing_support::TempFolder prefs;
  SimOptions two;
  two.fingers = 2;
  auto s = Start(prefs, "ScrapHeap", 3, two);
  ASSERT_TRUE(s);
  int together = 0;
  // The callback runs during play and counts afresh each time how many registered items a finger
  // holds; the sum then grows by one only when exactly two are held.
  s->Play([&] {
    int held = 0;
    for (const auto& ref : Snake::BonusTrashSpawner::Instance()->RegisteredTrash()) {
      const auto* item = dynamic_cast<const Snake::BonusTrash*>(ref.Get());
      if (item && item->IsTouched()) ++held;
    }
    together += held == 2;
  });
  EXPECT_GT(together, 60) << "frames with two items held";
  EXPECT_GT(s->Finish().last.hits, 0);

  SimOptions mouse;
  mouse.mouse = true;
  // The summary must not tell the pointer from a finger, or the comparison with the default
  // options below would fail.
  const Played byMouse = Play("ScrapHeap", 3, mouse);
  EXPECT_GT(byMouse.game.hits, 0);
  EXPECT_EQ(byMouse.json, Play("ScrapHeap", 3).json) << "the same player with the pointer or one finger";
}

TEST(BonusRun, AReplayIsAGameOfItsOwnAndTheBestIsTheBetterOne) {
  testing_support::TempFolder prefs;
  auto s = Start(prefs, "RecyclingYard", 2);
  ASSERT_TRUE(s);
  s->Play();
  // The order matters: the attempt is ended first, the refused video must leave the session
  // usable, and only then does the replay start.
  ASSERT_TRUE(s->EndAttempt()) << "the results offer a game again";
  std::string error;
  EXPECT_FALSE(s->ContinueByVideo(error));
  EXPECT_EQ(error, "the bonus results offer no rewarded video: a bonus game has no run to resume");
  ASSERT_TRUE(s->PlayAgain(error)) << error;
  EXPECT_FALSE(s->Finished());
  s->Play();
  const auto summary = s->Finish();
  ASSERT_EQ(summary.attempts.size(), 2u);
  // Both games share one store, so the wallet must hold the sum per kind: 3 of a kind in the first
  // game and 4 in the second make 7.
  std::array<int, Snake::kTrashKinds> paid{};
  for (const BonusAttempt& g : summary.attempts) {
    EXPECT_GT(g.hits, 0);
    for (int k = 0; k < Snake::kTrashKinds; ++k)
      paid[k] += g.trash[k];
  }
  EXPECT_EQ(summary.wallet, paid);
  EXPECT_EQ(summary.best, std::max(summary.attempts[0].total, summary.attempts[1].total));
  EXPECT_EQ(summary.last.total, summary.attempts[1].total);
}

TEST(BonusRun, ARunCutShortByItsTimeLimitRecordsNothing) {
  testing_support::TempFolder prefs;
  SimOptions o;
  // Shorter than the level's own time limit, so play stops while the game is still running.
  o.maxSeconds = 10;
  auto s = Start(prefs, "RecyclingYard", 4, o);
  ASSERT_TRUE(s);
  s->Play();
  EXPECT_FALSE(s->EndAttempt()) << "no results before the game's own end";
  const auto summary = s->Finish();
  EXPECT_NEAR(summary.last.seconds, 10, 0.05);
  EXPECT_GT(summary.last.hits, 0);
  EXPECT_EQ(summary.best, 0);
  EXPECT_EQ(summary.wallet, (std::array<int, Snake::kTrashKinds>{}))
      << "nothing paid for a game that did not end";
  // Looks in the store itself, since a best of 0 in the summary could also come from a saved zero.
  EXPECT_FALSE(s->GetEngine().GetPrefs().HasKey("RecyclingYard.BestTrashCount"));
}

// Runs the whole program in process with its arguments and captures both output streams as text.
class BonusProgram : public ::testing::Test {
 protected:
  int Run(std::vector<std::string> args) {
    out.clear();
    err.clear();
    // Each run gets a numbered subfolder, 1, 2 and so on, for its store, so a later run in the
    // same test starts as fresh as the first and their outputs can be compared.
    args.insert(args.end(), {"--unlock-all", "--prefs", (folder.Path() / std::to_string(++runs)).string()});
    return Tidewell::Sim::RunSimProgram(args, out, err);
  }
  testing_support::TempFolder folder;
  int runs = 0;
  std::string out, err;
};

TEST_F(BonusProgram, JsonIsOneObjectWithTheBonusKeysAndAPictureChangesNothing) {
  ASSERT_EQ(Run({"--level", "RecyclingYard", "--seed", "6", "--json"}), 0) << err;
  EXPECT_EQ(err, "");
  // The first line break must also be the last character.
  ASSERT_EQ(out.find('\n'), out.size() - 1) << "one line";
  const auto j = nlohmann::json::parse(out);
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it)
    keys.push_back(it.key());
  // The parsed object iterates its keys in alphabetical order, whatever order they were printed
  // in. Comparing the full list catches an added key as well as a missing one.
  EXPECT_EQ(keys, (std::vector<std::string>{"attempts", "best", "best_multiplier", "hits", "kind", "level",
                                            "log", "misses", "saved", "seconds", "seed", "throws", "total",
                                            "trash", "wallet"}));
  EXPECT_EQ(j["kind"], "bonus");
  EXPECT_EQ(j["saved"], true);
  EXPECT_EQ(j["level"], "RecyclingYard");
  EXPECT_EQ(j["seed"], 6);
  EXPECT_EQ(j["trash"].size(), 7u);
  ASSERT_EQ(j["attempts"].size(), 1u);
  EXPECT_EQ(j["attempts"][0]["total"], j["total"]);
  // Kept as a copy because the next run clears the captured output.
  const std::string plain = out;

  const std::string shot = (folder.Path() / "bonus.png").string();
  ASSERT_EQ(
      Run({"--level", "RecyclingYard", "--seed", "6", "--json", "--screenshot", shot, "--at-second", "12"}),
      0)
      << err;
  EXPECT_EQ(out, plain);
  EXPECT_TRUE(std::filesystem::exists(shot));

  ASSERT_EQ(Run({"--level", "RecyclingYard", "--seed", "6"}), 0) << err;
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // text begins with the level line.
  EXPECT_EQ(out.rfind("level            RecyclingYard (bonus)\n", 0), 0u) << out;
}

}  // namespace
