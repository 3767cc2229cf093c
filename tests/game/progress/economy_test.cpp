// The economy: one instance, sprites by kind, toxic weighting, the suggested level, and progress reset.
#include "game/progress/economy.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/achievements/achievements_controller.h"
#include "game/progress/bonus_level.h"
#include "game/progress/decorator.h"
#include "game/progress/snake_level.h"
#include "host/engine.h"
#include "support/world.h"

namespace {

using host::Object;
using Tidewell::Snake::AchievementLevel;
using Tidewell::Snake::AchievementsController;
using Tidewell::Snake::AllStarsAchievement;
using Tidewell::Snake::BonusLevel;
using Tidewell::Snake::Decorator;
using Tidewell::Snake::Economy;
using Tidewell::Snake::Level;
using Tidewell::Snake::ProgressiveAchievement;
using Tidewell::Snake::SnakeLevel;
using Tidewell::Snake::TotalTrashAchievement;

class EconomyTest : public testing_support::World {
 protected:
  // The sprite list is handed over inside Build, so a test has to fill sprites before it calls
  // this.
  Economy& MakeEconomy(const std::string& name = "Economy") {
    Economy* made = nullptr;
    engine().Build([&] {
      made = &engine().CreateObject(name).AddComponent<Economy>();
      made->trashSprites = sprites;
    });
    return *made;
  }
  // Each level gets the same name, which is harmless because the draws depend on the kinds alone.
  // The order of the kinds matters: Toxic is weighted differently when it comes last.
  static std::shared_ptr<Level> LevelOf(std::vector<Tidewell::Snake::TrashType> kinds) {
    auto level = std::make_shared<SnakeLevel>("Beach");
    level->TrashTypes = std::move(kinds);
    return level;
  }
  host::Prefs& prefs() { return engine().GetPrefs(); }

  std::vector<std::string> sprites;
};

TEST_F(EconomyTest, AwakensAndTheNewestReplacesAnOlderOne) {
  Economy& first = MakeEconomy("First");
  EXPECT_EQ(Economy::Instance(), &first);
  EXPECT_EQ(log().Count(host::Log::Level::Error), 0);
  Economy& second = MakeEconomy("Second");
  EXPECT_EQ(Economy::Instance(), &second);
  // The order shows that an economy logs its awakening before it claims the instance: the
  // duplicate error follows the second awakening instead of coming before it.
  ASSERT_EQ(log().Lines().size(), 3u);
  EXPECT_EQ(log().Lines()[0].text, "Economy awaken");
  EXPECT_EQ(log().Lines()[1].text, "Economy awaken");
  EXPECT_EQ(log().Lines()[2].level, host::Log::Level::Error);
  EXPECT_EQ(log().Lines()[2].text, "Duplicate Instance");
  EXPECT_FALSE(first.GetObject().IsPendingDestroy()) << "nothing is destroyed on a duplicate";
}

TEST_F(EconomyTest, SpritesAreFoundByTheDigitTheirNameStartsWith) {
  // The leading digit is the kind's index: 0 Organic, 2 Plastic, 3 Glass. "b3" holds a digit but
  // does not start with it, and the empty name has no first character, so neither may ever be
  // returned. "3" shows that the digit alone is enough.
  sprites = {"0peel", "b3", "0core", "", "2bottle", "3"};
  Economy& economy = MakeEconomy();
  std::map<std::string, int> organic;
  for (int i = 0; i < 4000; ++i) {
    ++organic[economy.GetTrashSprite(Tidewell::Snake::TrashType::Organic)];
    EXPECT_EQ(economy.GetTrashSprite(Tidewell::Snake::TrashType::Plastic), "2bottle");
  }
  ASSERT_EQ(organic.size(), 2u);
  // Two sprites share the digit 0, so each should come up in half of the draws. With 4000 draws
  // the standard deviation of a share is about 0.008, which puts the tolerance of 0.03 almost four
  // deviations out.
  EXPECT_NEAR(organic["0peel"] / 4000.0, 0.5, 0.03);
  EXPECT_NEAR(organic["0core"] / 4000.0, 0.5, 0.03);
  EXPECT_EQ(economy.GetTrashSprite(Tidewell::Snake::TrashType::Glass), "3");
  EXPECT_EQ(economy.GetTrashSprite(Tidewell::Snake::TrashType::Metal), "") << "no sprite for the kind";
}

TEST_F(EconomyTest, ToxicTrashListedLastIsDrawnAtAFifthOfTheWeight) {
  using enum Tidewell::Snake::TrashType;
  // A last Toxic weighs 0.2 against 1 for any other entry. Four kinds sum to 3.2, giving 1 / 3.2 =
  // 0.3125 and 0.2 / 3.2 = 0.0625. Alone, Toxic is still certain, 0.2 / 0.2. In the middle of the
  // list it has full weight, and a kind listed twice counts twice.
  const struct {
    std::vector<Tidewell::Snake::TrashType> kinds;
    std::map<Tidewell::Snake::TrashType, double> shares;
  } cases[] = {
      {{Organic, Paper, Plastic, Toxic},
       {{Organic, 0.3125}, {Paper, 0.3125}, {Plastic, 0.3125}, {Toxic, 0.0625}}},
      {{Toxic}, {{Toxic, 1.0}}},
      {{Paper, Toxic, Glass}, {{Paper, 1 / 3.0}, {Toxic, 1 / 3.0}, {Glass, 1 / 3.0}}},
      {{Paper, Paper, Glass}, {{Paper, 2 / 3.0}, {Glass, 1 / 3.0}}},
      {{Metal}, {{Metal, 1.0}}},
  };
  Economy& economy = MakeEconomy();
  // For a share of one third this many draws give a standard deviation of about 0.0024, so the
  // 0.01 allowed below is some four deviations.
  constexpr int kDraws = 40000;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.kinds));
    auto level = LevelOf(c.kinds);
    std::map<Tidewell::Snake::TrashType, int> drawn;
    for (int i = 0; i < kDraws; ++i)
      ++drawn[economy.DrawTrashType(*level)];
    // The size is compared before the loop below, because looking up a kind with [] would add a
    // missing one to the map and hide the difference.
    EXPECT_EQ(drawn.size(), c.shares.size()) << "only listed kinds come up";
    for (const auto& [kind, share] : c.shares)
      EXPECT_NEAR(drawn[kind] / double(kDraws), share, 0.01) << Tidewell::Snake::TrashTypeName(kind);
  }
}

TEST_F(EconomyTest, ALevelsSpriteComesFromItsDrawnKind) {
  sprites = {"0peel", "6drum", "1box"};
  Economy& economy = MakeEconomy();
  auto toxic = LevelOf({Tidewell::Snake::TrashType::Toxic});
  auto paperOrToxic = LevelOf({Tidewell::Snake::TrashType::Paper, Tidewell::Snake::TrashType::Toxic});
  std::map<std::string, int> seen;
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(economy.GetTrashSprite(*toxic), "6drum");
    ++seen[economy.GetTrashSprite(*paperOrToxic)];
  }
  EXPECT_EQ(seen.size(), 2u);
  // Toxic is last, so Paper is expected in 1 / 1.2 of the draws, about 833 against 167. The ratio
  // of 5 leaves room for chance above the factor of 3 asked for.
  EXPECT_GT(seen["1box"], seen["6drum"] * 3);

  // A level without kinds yields Count in place of a kind, and the sprite lookup has to accept
  // that value and answer with no sprite.
  auto none = LevelOf({});
  EXPECT_EQ(economy.DrawTrashType(*none), Tidewell::Snake::TrashType::Count);
  EXPECT_EQ(economy.GetTrashSprite(*none), "");
}

// The levels form a chain: A waits for Gate, B for A's completion, and C for both B's completion
// and Bridge. The suggestion is the last unlocked level in list order, and there is none once the
// final level is both unlocked and completed.
TEST_F(EconomyTest, SuggestsTheLastUnlockedLevelUntilTheFinalOneIsDone) {
  auto a = std::make_shared<SnakeLevel>("A");
  auto b = std::make_shared<SnakeLevel>("B");
  auto c = std::make_shared<SnakeLevel>("C");
  auto gate = std::make_shared<Decorator>("Gate");
  auto bridge = std::make_shared<Decorator>("Bridge");
  a->Dependencies = {gate};
  b->CompletionDependencies = {a};
  c->CompletionDependencies = {b};
  c->Dependencies = {bridge};
  Economy& economy = MakeEconomy();
  economy.Levels = {a, b, c};

  // With stars 1, 2, 0 and no bridge, B is suggested although it is completed, because C is still
  // locked. In the last row C has 3 stars, but B has none, so C is locked again and its stars do
  // not end the suggestions.
  const struct {
    bool gate;
    int starsA, starsB, starsC;
    bool bridge;
    const char* suggested;
  } cases[] = {
      {false, 0, 0, 0, false, ""}, {true, 0, 0, 0, false, "A"}, {true, 1, 0, 0, false, "B"},
      {true, 1, 2, 0, false, "B"}, {true, 1, 2, 0, true, "C"},  {true, 1, 2, 3, true, ""},
      {true, 1, 0, 3, true, "B"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.starsA << k.starsB << k.starsC << " bridge " << k.bridge);
    // Every row writes all five keys, so nothing carries over from the row before. The same level
    // objects serve all rows because their state is read from the store when asked.
    prefs().SetInt("Gate.Unlocked", k.gate ? 1 : 0);
    prefs().SetInt("A.Stars", k.starsA);
    prefs().SetInt("B.Stars", k.starsB);
    prefs().SetInt("C.Stars", k.starsC);
    prefs().SetInt("Bridge.Unlocked", k.bridge ? 1 : 0);
    auto suggested = economy.GetSuggestedLevel();
    EXPECT_EQ(suggested ? suggested->Name() : "", k.suggested);
  }
  economy.Levels.clear();
  EXPECT_EQ(economy.GetSuggestedLevel(), nullptr);
}

// Calls the reset from inside a frame, as a menu button does.
class ResetOnTick : public host::Component {
 public:
  void OnFrameTick() override {
    // The flag is set before the reset, so this component asks for one reset however many frames
    // it lives through.
    if (auto* economy = Economy::Instance(); economy && !done) {
      done = true;
      economy->ResetProgress();
    }
  }
  bool done = false;
};

// The main scene as far as the reset sees it: an economy with two unlock items, three levels and the
// achievements, whose records outlive every reload as authored records do.
class ProgressReset : public testing_support::World {
 protected:
  ProgressReset() {
    shop->AlwaysUnlocked = true;
    beach->AlwaysUnlocked = true;
    forest->CompletionDependencies = {beach};
    // This runs on each load of Main. It builds new objects but hands them the fixture's own items
    // and levels, so a reloaded economy works on the same records.
    engine().RegisterScene("Main", [this](host::Scene& scene) {
      ++mainBuilds;
      Object& root = scene.CreateObject("Economy");
      Economy& economy = root.AddComponent<Economy>();
      // The order of these lists, and of the achievements below, is the order in which the reset
      // writes its keys, which the test compares exactly.
      economy.UnlockItems = {shop, toxic};
      economy.Levels = {beach, belt, forest};
      auto& controller = root.CreateChild("Achievements").AddComponent<AchievementsController>();
      economy.achievementsController = controller;
      auto& allStars = root.CreateChild("AllStars").AddComponent<AllStarsAchievement>();
      allStars.levels = {beach, forest};
      allStars.claimKey = "AllStars.Claimed";
      controller.allStars = {allStars};
      auto& total = root.CreateChild("Total").AddComponent<TotalTrashAchievement>();
      // Ten pieces are enough for a claim, here and for the medals below; the test later adds
      // exactly ten to check that.
      total.levels = {AchievementLevel{10, {}, {}, {}}};
      total.claimKey = "Total.Claimed";
      controller.totalTrash = total;
      for (const char* kind : {"Organic", "Paper"}) {
        auto& medal = root.CreateChild(kind).AddComponent<ProgressiveAchievement>();
        medal.levels = {AchievementLevel{10, {}, {}, {}}};
        medal.claimKey = std::string(kind) + ".Medal";
        controller.byTrashType.push_back(medal);
      }
      // The flag is read while the scene is being built, so it must be set before the load that
      // should contain the component.
      if (resetInFrame) root.AddComponent<ResetOnTick>();
    });
    engine().LoadScene("Main");
  }

  // Every key the game keeps, each set to something that is not 0.
  void PlayForAWhile() {
    for (const char* key : {"Shop.Unlocked", "Toxic.Unlocked", "Beach.Stars", "Beach.BestTrashCount",
                            "Beach.Unlocked", "Belt.BestTrashCount", "Belt.Completed", "Forest.Stars",
                            "Forest.BestTrashCount", "AllStars.Claimed", "Total.Claimed", "Organic.Medal",
                            "Paper.Medal", "InputStyle", "SoundOn", "MusicOn", "Tutorial.Seen"})
      prefs().SetInt(key, 2);
    for (int i = 0; i < Tidewell::Snake::kTrashKinds; ++i)
      Economy::AddTrash(Tidewell::Snake::TrashFromIndex(i), 40);
    prefs().SetString("PlayerName", "Ana");
    // Dropping earlier lines lets the later error count speak for the reset and its reload alone.
    log().ClearCapture();
  }
  host::Prefs& prefs() { return engine().GetPrefs(); }

  std::shared_ptr<Decorator> shop = std::make_shared<Decorator>("Shop");
  std::shared_ptr<Decorator> toxic = std::make_shared<Decorator>("Toxic");
  std::shared_ptr<SnakeLevel> beach = std::make_shared<SnakeLevel>("Beach");
  std::shared_ptr<BonusLevel> belt = std::make_shared<BonusLevel>("Belt");
  std::shared_ptr<SnakeLevel> forest = std::make_shared<SnakeLevel>("Forest");
  int mainBuilds = 0;
  bool resetInFrame = false;
};

TEST_F(ProgressReset, WritesZeroToEveryProgressKeyInOrderKeepsSettingsAndReloadsMain) {
  for (bool inFrame : {false, true}) {
    SCOPED_TRACE(inFrame ? "from a frame" : "between frames");
    PlayForAWhile();
    Economy* before = Economy::Instance();
    ASSERT_NE(before, nullptr);
    const int builds = mainBuilds;
    std::vector<std::string> writes;
    prefs().onWrite = [&](const std::string& key) {
      // The hook runs after the value is stored, so it can read it back. The default of -1 tells a
      // stored 0 from a key that was removed.
      EXPECT_EQ(prefs().GetInt(key, -1), 0) << key;
      writes.push_back(key);
    };
    if (inFrame) {
      resetInFrame = true;
      engine().LoadScene("Main");
      // Anything written while the scene loaded is dropped, leaving the writes of the reset
      // itself.
      writes.clear();
      // One step only: the flag is still set when the reset reloads Main, so the new scene has its
      // own ResetOnTick, which would reset again in a further frame.
      Step();
      resetInFrame = false;
    } else {
      // Outside a frame the reload is finished when this returns, as the build count is checked
      // without a step. The pointer before is stale from then on.
      before->ResetProgress();
    }
    // The hook refers to the local list and expects zeros, so it has to be gone before the next
    // round stores its nonzero values.
    prefs().onWrite = nullptr;

    // Unlock items come first, then the levels in list order, best count before stars. Belt is a
    // bonus level and has Completed in place of Stars. Then follow two counters for each kind and
    // the claims.
    std::vector<std::string> expected = {
        "Shop.Unlocked",       "Toxic.Unlocked", "Beach.BestTrashCount",  "Beach.Stars",
        "Belt.BestTrashCount", "Belt.Completed", "Forest.BestTrashCount", "Forest.Stars"};
    for (int i = 0; i < Tidewell::Snake::kTrashKinds; ++i) {
      expected.push_back("Trash[" + std::to_string(i) + "].Current");
      expected.push_back("Trash[" + std::to_string(i) + "].Total");
    }
    for (const char* key : {"AllStars.Claimed", "Total.Claimed", "Organic.Medal", "Paper.Medal"})
      expected.push_back(key);
    EXPECT_EQ(writes, expected);

    // Beach.Unlocked is among the kept keys: the reset clears a level's results but not its unlock
    // entry.
    for (const char* key : {"InputStyle", "SoundOn", "MusicOn", "Tutorial.Seen", "Beach.Unlocked"})
      EXPECT_EQ(prefs().GetInt(key), 2) << key;
    EXPECT_EQ(prefs().GetString("PlayerName"), "Ana");

    // The frame round loads Main once to bring in the component and once through the reset, hence
    // 2.
    EXPECT_EQ(mainBuilds, builds + (inFrame ? 2 : 1));
    EXPECT_NE(Economy::Instance(), nullptr);
    // The old economy must give up the instance before the new one claims it, or the claim would
    // log a duplicate.
    EXPECT_EQ(log().Count(host::Log::Level::Error), 0) << "the reloaded economy is no duplicate";
    EXPECT_TRUE(shop->Unlocked()) << "always unlocked, whatever the store says";
    EXPECT_FALSE(toxic->Unlocked());
    EXPECT_TRUE(beach->Unlocked());
    // Forest needs Beach completed, and Beach has just lost its stars.
    EXPECT_FALSE(forest->Unlocked());
    EXPECT_FALSE(static_cast<AchievementsController*>(Economy::Instance()->achievementsController.Get())
                     ->HasAchievementsToClaim());
    // The counters start again from 0, so ten Paper reach both the Paper medal and the total.
    Economy::AddTrash(Tidewell::Snake::TrashType::Paper, 10);
    EXPECT_TRUE(static_cast<AchievementsController*>(Economy::Instance()->achievementsController.Get())
                    ->HasAchievementsToClaim())
        << "new trash";
  }
}

}  // namespace
