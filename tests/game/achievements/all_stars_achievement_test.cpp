// The all-stars achievement: claimable once every level of its list has three stars.
#include "game/achievements/all_stars_achievement.h"

#include <memory>
#include <string>
#include <vector>

#include "game/progress/snake_level.h"
#include "host/engine.h"
#include "support/world.h"

namespace {

using host::Object;
using Tidewell::Snake::AllStarsAchievement;
using Tidewell::Snake::SnakeLevel;

// Builds achievements whose levels read their stars from the store. Level names and the claim key
// are the same for each one made, so achievements in one test share their stored state, and a
// later Make overwrites the stars of an earlier one.
class AllStarsTest : public testing_support::World {
 protected:
  // An achievement over levels with the given stored stars, with every view authored.
  AllStarsAchievement& Make(const std::vector<int>& stars) {
    AllStarsAchievement* made = nullptr;
    engine().Build([&] {
      Object& root = engine().CreateObject("AllStars");
      made = &root.AddComponent<AllStarsAchievement>();
      Object& bar = root.CreateChild("Bar");
      made->progressBar = bar;
      made->progressBarImage = bar.AddComponent<host::Image>();
      made->progressText = root.CreateChild("Text").AddComponent<host::Text>();
      made->achievedView = root.CreateChild("Achieved");
      made->claimedView = root.CreateChild("Claimed");
      made->claimKey = "Forest.AllStars";
      for (std::size_t i = 0; i < stars.size(); ++i) {
        auto level = std::make_shared<SnakeLevel>("Forest" + std::to_string(i));
        // The stars are stored before the build ends, so the first drawing of the views already
        // finds them.
        engine().GetPrefs().SetInt(level->Name() + ".Stars", stars[i]);
        made->levels.push_back(level);
      }
    });
    return *made;
  }
  // Gives -1 while the claim was never written, which sets that apart from a claim reset to 0.
  int Flag() { return engine().GetPrefs().GetInt("Forest.AllStars", -1); }
};

TEST_F(AllStarsTest, ViewsAndStateFollowTheStoredStars) {
  // A level counts only with exactly three stars, so {4, 3, 3} completes 2 of 3 and fills 2 / 3 =
  // 0.6667. An empty list has nothing missing: it is full and achieved, with no division by its
  // zero levels showing in the fill.
  const struct {
    std::vector<int> stars;
    int completed;
    float fill;
    const char* text;
    bool achieved;
  } cases[] = {
      {{3, 3, 2}, 2, 0.6667f, "2 of 3", false},
      {{3, 3, 3}, 3, 1.0f, "3 of 3", true},
      {{4, 3, 3}, 2, 0.6667f, "2 of 3", false},
      {{0, 0}, 0, 0.0f, "0 of 2", false},
      {{}, 0, 1.0f, "0 of 0", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.stars));
    AllStarsAchievement& a = Make(c.stars);
    EXPECT_EQ(a.Completed(), c.completed);
    EXPECT_NEAR(a.Progress(), c.fill, 1e-4f);
    EXPECT_NEAR(a.progressBarImage->FillAmount(), c.fill, 1e-4f);
    EXPECT_EQ(a.progressText->GetText(), c.text);
    EXPECT_EQ(a.IsAchieved(), c.achieved);
    EXPECT_EQ(a.CanBeClaimed(), c.achieved);
    EXPECT_EQ(a.progressBar->ActiveSelf(), !c.achieved);
    EXPECT_EQ(a.achievedView->ActiveSelf(), c.achieved);
    EXPECT_FALSE(a.claimedView->ActiveSelf());
    // Each case gets a fresh achievement, and the old one is gone before the next is made under
    // the same keys.
    a.GetObject().Destroy();
    Step();
  }
}

TEST_F(AllStarsTest, ClaimNeedsEveryLevelAtThreeStars) {
  AllStarsAchievement& missing = Make({3, 3, 2});
  missing.Claim();
  EXPECT_EQ(Flag(), -1) << "nothing is written for an unreached achievement";
  EXPECT_FALSE(missing.IsClaimed());

  // This raises the stored Forest2.Stars from 2 to 3. The first achievement reads the same keys,
  // so its checks have to come before this line.
  AllStarsAchievement& reached = Make({3, 3, 3});
  reached.Claim();
  EXPECT_EQ(Flag(), 1);
  EXPECT_TRUE(reached.IsClaimed());
  EXPECT_FALSE(reached.CanBeClaimed());
  EXPECT_TRUE(reached.claimedView->ActiveSelf());
  EXPECT_FALSE(reached.achievedView->ActiveSelf());

  // Reset writes 0 to the flag and leaves the stars, so the achievement is claimable again at
  // once.
  reached.Reset();
  EXPECT_EQ(Flag(), 0);
  EXPECT_TRUE(reached.CanBeClaimed());
}

TEST_F(AllStarsTest, ViewsWaitForTheScreenToOpenAgain) {
  AllStarsAchievement& a = Make({3, 2});
  // The text was drawn with one finished level and stays so, while CanBeClaimed reads the store at
  // each call. Switching the component off and on draws the views again.
  engine().GetPrefs().SetInt("Forest1.Stars", 3);
  EXPECT_EQ(a.progressText->GetText(), "1 of 2");
  EXPECT_TRUE(a.CanBeClaimed());
  a.SetEnabled(false);
  a.SetEnabled(true);
  EXPECT_EQ(a.progressText->GetText(), "2 of 2");
  EXPECT_TRUE(a.achievedView->ActiveSelf());
}

}  // namespace
