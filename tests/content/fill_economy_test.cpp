// Filling the economy from the content: its lists, the achievements under it and the progress reset.
#include "content/fill_economy.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "content/load_content.h"
#include "host/engine.h"
#include "support/world.h"

namespace {

using Tidewell::Content::ContentData;
using Tidewell::Content::FillEconomy;
using Tidewell::Snake::AchievementsController;
using Tidewell::Snake::Economy;

// The main scene as the game's start-up builds it: an economy filled from the shipped content.
class FillEconomyTest : public testing_support::World {
 protected:
  // The scene function runs on each load of "Main", not when it is registered, and reads the data
  // member through this. The content therefore has to be loaded before LoadScene, and a later
  // reload fills its new economy from the same data. A constructor cannot hold an ASSERT, so the
  // result is kept in loaded for each test to check first.
  FillEconomyTest() {
    loaded = Tidewell::Content::LoadGameContent(TIDEWELL_DATA_DIR, data, log());
    engine().RegisterScene("Main", [this](host::Scene& scene) {
      FillEconomy(data, scene.CreateObject("Economy").AddComponent<Economy>());
    });
    engine().LoadScene("Main");
  }

  // The fallback of -1 keeps a key that was never written apart from one that holds 0.
  int Stored(const std::string& key) { return engine().GetPrefs().GetInt(key, -1); }

  ContentData data;
  bool loaded = false;
};

TEST_F(FillEconomyTest, TheEconomyHoldsTheContentsListsInOrder) {
  ASSERT_TRUE(loaded);
  Economy* economy = Economy::Instance();
  ASSERT_NE(economy, nullptr);
  EXPECT_EQ(economy->Levels, data.levels);
  EXPECT_EQ(economy->UnlockItems, data.unlockItems);
  EXPECT_EQ(economy->trashSprites, data.trashSprites);

  // Repeated because one call proves little if the choice among a kind's sprites varies. A sprite
  // name begins with the digit of its kind, 3 for glass.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(economy->GetTrashSprite(Tidewell::Snake::TrashType::Glass)[0], '3');
  const auto& first = *data.levels.front();
  for (int i = 0; i < 50; ++i) {
    const std::string sprite = economy->GetTrashSprite(first);
    ASSERT_FALSE(sprite.empty());
    // The leading digit leads back to the kind: '3' - '0' is 3, which is glass. This holds as long
    // as a kind's index has a single digit.
    const Tidewell::Snake::TrashType kind = Tidewell::Snake::TrashFromIndex(sprite[0] - '0');
    EXPECT_NE(std::find(first.TrashTypes.begin(), first.TrashTypes.end(), kind), first.TrashTypes.end())
        << sprite;
  }
  EXPECT_EQ(economy->GetSuggestedLevel(), data.levels.front());
}

TEST_F(FillEconomyTest, AchievementsAreBuiltUnderTheEconomyAndCountTheWallet) {
  ASSERT_TRUE(loaded);
  Economy* economy = Economy::Instance();
  ASSERT_NE(economy, nullptr);
  auto* controller = static_cast<AchievementsController*>(economy->achievementsController.Get());
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->GetObject().IsChildOf(economy->GetObject()));
  ASSERT_EQ(controller->allStars.size(), data.achievements.allStars.size());
  // One medal for each kind, placed by the kind's index, which is what lets the checks below pick
  // a medal by number.
  ASSERT_EQ(controller->byTrashType.size(), static_cast<std::size_t>(Tidewell::Snake::kTrashKinds));
  ASSERT_TRUE(controller->totalTrash);
  EXPECT_EQ(controller->allStars[0]->GetObject().Name(), data.achievements.allStars[0].name);
  EXPECT_EQ(controller->allStars[0]->levels, data.achievements.allStars[0].levels);
  EXPECT_EQ(controller->byTrashType[4]->claimKey, data.achievements.byTrashType[4].claimKey);
  ASSERT_FALSE(controller->totalTrash->levels.empty());
  EXPECT_EQ(controller->totalTrash->levels.back().value, data.achievements.totalTrash.thresholds.back());

  EXPECT_FALSE(controller->HasAchievementsToClaim());
  // Exactly the first threshold is added, so the test also fixes that reaching a threshold is
  // enough and it need not be passed.
  const int firstMedal = data.achievements.byTrashType[3].thresholds.front();
  Economy::AddTrash(Tidewell::Snake::TrashType::Glass, firstMedal);
  EXPECT_TRUE(controller->byTrashType[3]->CanBeClaimed());
  EXPECT_FALSE(controller->byTrashType[2]->CanBeClaimed());
  EXPECT_TRUE(controller->HasAchievementsToClaim());
  controller->byTrashType[3]->Claim();
  // The stored value is the number of thresholds claimed so far, here the first one.
  EXPECT_EQ(Stored(data.achievements.byTrashType[3].claimKey), 1);
}

TEST_F(FillEconomyTest, TheProgressResetClearsWhatTheContentNamesAndTheMainSceneIsFilledAgain) {
  ASSERT_TRUE(loaded);
  Economy* economy = Economy::Instance();
  ASSERT_NE(economy, nullptr);
  // A star result on the first level opens the second, which is checked before the reset. The cast
  // to a reference throws if the first level is not a SnakeLevel.
  auto& beach = *data.levels.front();
  const std::array<int, Tidewell::Snake::kTrashKinds> haul = {100, 100, 100, 0, 0, 0, 0};
  dynamic_cast<Tidewell::Snake::SnakeLevel&>(beach).RecordStars(haul);
  for (int kind = 0; kind < 3; ++kind)
    Economy::AddTrash(Tidewell::Snake::TrashFromIndex(kind), 100);
  auto bench = data.unlockItems.front();
  // The unlocks and the claim are made and checked first, since the checks after the reset would
  // prove nothing if there had been nothing to clear.
  ASSERT_TRUE(bench->CanBeUnlocked());
  bench->Unlock();
  static_cast<AchievementsController*>(economy->achievementsController.Get())->totalTrash->Claim();
  ASSERT_TRUE(data.levels[1]->Unlocked());

  // The reset loads the scene again and destroys this economy, so the raw pointer must not be used
  // afterwards. The Ref turns false when its target goes, which makes the replacement visible.
  const host::Ref<Economy> before = *economy;
  economy->ResetProgress();
  EXPECT_FALSE(bench->Unlocked());
  EXPECT_FALSE(data.levels[1]->Unlocked());
  // With -1 as the fallback, 0 means that the key is there and holds zero.
  EXPECT_EQ(Stored(data.achievements.totalTrash.claimKey), 0);
  EXPECT_EQ(Economy::GetTrash(Tidewell::Snake::TrashType::Organic), 0);

  Economy* reloaded = Economy::Instance();
  ASSERT_NE(reloaded, nullptr);
  EXPECT_FALSE(before) << "the reload replaced the economy";
  EXPECT_EQ(reloaded->Levels, data.levels);
  EXPECT_TRUE(reloaded->achievementsController);
  EXPECT_EQ(log().Count(host::Log::Level::Error), 0);
}

TEST_F(FillEconomyTest, AnEconomyWithItsOwnControllerKeepsIt) {
  ASSERT_TRUE(loaded);
  host::Object& object = engine().CreateObject("Second");
  auto& own = object.AddComponent<AchievementsController>();
  Economy& economy = object.AddComponent<Economy>();
  // The controller has to be set before FillEconomy is called, because an economy that already has
  // one gets its lists filled but no achievements built under it.
  economy.achievementsController = own;
  FillEconomy(data, economy);
  EXPECT_EQ(economy.achievementsController.Get(), &own);
  EXPECT_EQ(economy.Levels, data.levels);
  EXPECT_EQ(object.ChildCount(), 0) << "no second set of achievements";
}

}  // namespace
