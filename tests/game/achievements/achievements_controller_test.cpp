// The achievements controller: whether anything is claimable, reset, destroyed entries, the indicator.
#include "game/achievements/achievements_controller.h"

#include <memory>
#include <string>

#include "game/progress/economy.h"
#include "game/progress/snake_level.h"
#include "host/engine.h"
#include "support/world.h"

namespace {

using host::Object;
using Tidewell::Snake::AchievementLevel;
using Tidewell::Snake::AchievementsAvailabilityIndicator;
using Tidewell::Snake::AchievementsController;
using Tidewell::Snake::AllStarsAchievement;
using Tidewell::Snake::Economy;
using Tidewell::Snake::ProgressiveAchievement;
using Tidewell::Snake::SnakeLevel;
using Tidewell::Snake::TotalTrashAchievement;

// The achievements screen: two all-stars achievements over one level each, the total-trash one and a
// medal per kind counting that kind's total, each with thresholds 10 and 20.
class ControllerTest : public testing_support::World {
 protected:
  // The fields are filled after AddComponent but still inside Build, which works because
  // components first look at them when the build is over. The indicator test relies on the same
  // order.
  ControllerTest() {
    engine().Build([&] {
      Object& screen = engine().CreateObject("Achievements");
      controller = &screen.AddComponent<AchievementsController>();
      for (const char* name : {"Beach", "Forest"}) {
        auto& a = screen.CreateChild(name).AddComponent<AllStarsAchievement>();
        // Each achievement has one level named like its object, so three stars under "Beach.Stars"
        // or "Forest.Stars" alone reach it.
        a.levels = {std::make_shared<SnakeLevel>(name)};
        a.claimKey = std::string(name) + ".AllStarsClaimed";
        controller->allStars.push_back(a);
      }
      auto& total = screen.CreateChild("Total").AddComponent<TotalTrashAchievement>();
      Thresholds(total, "Total");
      controller->totalTrash = total;
      for (int i = 0; i < Tidewell::Snake::kTrashKinds; ++i) {
        auto& medal = screen.CreateChild("Medal").AddComponent<ProgressiveAchievement>();
        // The medals' objects share one name, so the index in the claim key is what keeps their
        // claims apart in the store.
        Thresholds(medal, "Medal" + std::to_string(i));
        medal.prefsKey = Economy::TotalKey(Tidewell::Snake::TrashFromIndex(i));
        controller->byTrashType.push_back(medal);
      }
    });
  }
  static void Thresholds(ProgressiveAchievement& a, const std::string& name) {
    // The three empty braces leave both marks and the hint unset, so these tests judge the stored
    // state and not what is drawn.
    a.levels = {AchievementLevel{10, {}, {}, {}}, AchievementLevel{20, {}, {}, {}}};
    a.claimKey = name + ".Claimed";
  }
  host::Prefs& prefs() { return engine().GetPrefs(); }

  AchievementsController* controller = nullptr;
};

// Nothing is claimed here, so putting a value back to 0 must turn the answer back to false before
// the next case. Ten of kind 0 reach the first threshold of its medal and of the total, which sums
// the kinds. The last case sits at the end of the medal list, so a search that stops early would
// miss it.
TEST_F(ControllerTest, AnyClaimableAchievementCounts) {
  const struct {
    const char* what;
    const char* key;
    int value;
  } cases[] = {
      {"the second all-stars", "Forest.Stars", 3},
      {"the total", "Trash[0].Total", 10},
      {"the last medal, and the total with it", "Trash[6].Total", 25},
  };
  EXPECT_FALSE(controller->HasAchievementsToClaim());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    prefs().SetInt(c.key, c.value);
    EXPECT_TRUE(controller->HasAchievementsToClaim());
    prefs().SetInt(c.key, 0);
    EXPECT_FALSE(controller->HasAchievementsToClaim());
  }
}

// One Claim takes one threshold. Twenty of each kind reach both thresholds of a medal and, at 140
// together, both of the total, so each needs two claims before nothing is left. An all-stars
// achievement has a single claim.
TEST_F(ControllerTest, ResetClearsEveryClaimAndNoValue) {
  prefs().SetInt("Beach.Stars", 3);
  prefs().SetInt("Forest.Stars", 3);
  for (int i = 0; i < Tidewell::Snake::kTrashKinds; ++i)
    Economy::AddTrash(Tidewell::Snake::TrashFromIndex(i), 20);
  for (const auto& a : controller->allStars)
    a->Claim();
  controller->totalTrash->Claim();
  controller->totalTrash->Claim();
  for (const auto& medal : controller->byTrashType) {
    medal->Claim();
    medal->Claim();
  }
  EXPECT_FALSE(controller->HasAchievementsToClaim());

  controller->Reset();
  // The default of -1 tells a flag that was written as 0 from a key that is not in the store.
  for (const char* key : {"Beach.AllStarsClaimed", "Forest.AllStarsClaimed", "Total.Claimed"})
    EXPECT_EQ(prefs().GetInt(key, -1), 0) << key;
  for (int i = 0; i < Tidewell::Snake::kTrashKinds; ++i)
    EXPECT_EQ(prefs().GetInt("Medal" + std::to_string(i) + ".Claimed", -1), 0) << i;
  // The stars and totals outlive the reset, so the same achievements can be claimed over again.
  EXPECT_EQ(prefs().GetInt("Beach.Stars"), 3);
  EXPECT_EQ(Economy::GetTotalTrash(Tidewell::Snake::TrashType::Paper), 20);
  EXPECT_TRUE(controller->HasAchievementsToClaim());
}

TEST_F(ControllerTest, ADestroyedAchievementIsSkipped) {
  // The destroyed entries stay in the controller's lists, and both the search and Reset have to
  // pass over them. The step comes first so that they are met after the destruction has taken
  // effect.
  controller->allStars[0]->GetObject().Destroy();
  controller->totalTrash->GetObject().Destroy();
  Step();
  prefs().SetInt("Trash[0].Total", 10);
  EXPECT_TRUE(controller->HasAchievementsToClaim()) << "the organic medal is still there";
  // Writing the claim count directly uses up the threshold of 10, and a total of 10 does not reach
  // 20. With no stars stored for Forest, nothing else is claimable.
  prefs().SetInt("Medal0.Claimed", 1);
  EXPECT_FALSE(controller->HasAchievementsToClaim());
  controller->Reset();
  EXPECT_EQ(prefs().GetInt("Medal0.Claimed"), 0);
}

TEST_F(ControllerTest, IndicatorLooksWhenItAppearsOnly) {
  AchievementsAvailabilityIndicator* indicator = nullptr;
  Object* mark = nullptr;
  // Twelve of kind 2 reach the first threshold of its medal and of the total, so two claims are
  // open at the start.
  prefs().SetInt("Trash[2].Total", 12);
  engine().Build([&] {
    Object& button = engine().CreateObject("AchievementsButton");
    indicator = &button.AddComponent<AchievementsAvailabilityIndicator>();
    mark = &button.CreateChild("Mark");
    // The mark starts hidden, so finding it shown proves that the indicator switched it on.
    mark->SetActive(false);
    indicator->controller = controller;
    indicator->achievementsAvailabilityIndicator = *mark;
  });
  EXPECT_TRUE(mark->ActiveSelf()) << "looked when enabled";

  // Both open claims must go, as either one alone would keep the mark shown.
  controller->byTrashType[2]->Claim();
  controller->totalTrash->Claim();
  Step();
  EXPECT_FALSE(mark->ActiveSelf()) << "looked again when first active";

  // 25 passes the second thresholds too, so there is something to claim again, yet the mark stays
  // hidden until the indicator is enabled anew.
  prefs().SetInt("Trash[2].Total", 25);
  Step();
  EXPECT_FALSE(mark->ActiveSelf()) << "it does not follow the store while shown";

  indicator->GetObject().SetActive(false);
  indicator->GetObject().SetActive(true);
  EXPECT_TRUE(mark->ActiveSelf());
}

}  // namespace
