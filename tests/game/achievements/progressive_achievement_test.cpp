// Progressive achievements: thresholds reached and claimed, hints, claims and the total-trash count.
#include "game/achievements/progressive_achievement.h"

#include <limits>
#include <string>

#include "game/progress/economy.h"
#include "host/engine.h"
#include "support/world.h"

namespace {

using host::Object;
using Tidewell::Snake::AchievementLevel;
using Tidewell::Snake::Economy;
using Tidewell::Snake::ProgressiveAchievement;
using Tidewell::Snake::TotalTrashAchievement;

// Builds achievements over stored values and reads back what they show. The value and the number
// of claims live in the store under keys made from the name. State methods read them on demand,
// while the views change only when the component is enabled or a claim is made, so a test that
// writes to the store calls Reopen before it looks at the views.
class ProgressiveTest : public testing_support::World {
 protected:
  // An achievement with thresholds 10, 50 and 100, each with both marks and a hint, and a full bar.
  template <class T = ProgressiveAchievement>
  T& Make(const std::string& name = "Paper") {
    T* made = nullptr;
    engine().Build([&] {
      Object& root = engine().CreateObject(name);
      made = &root.AddComponent<T>();
      for (int value : {10, 50, 100}) {
        Object& row = root.CreateChild("Level" + std::to_string(value));
        AchievementLevel level;
        level.value = value;
        level.achievedView = row.CreateChild("Achieved");
        level.claimedView = row.CreateChild("Claimed");
        level.hint = row.AddComponent<host::Text>();
        // The row is added once its views are set, since the list takes a copy of it.
        made->levels.push_back(level);
      }
      Object& bar = root.CreateChild("Bar");
      made->progressBar = bar;
      made->progressBarImage = bar.AddComponent<host::Image>();
      made->progressText = root.CreateChild("Text").AddComponent<host::Text>();
      // The total-trash achievement gets this key as well, and one test stores a value there to
      // show that it is ignored.
      made->prefsKey = name + ".Value";
      made->claimKey = name + ".Claimed";
    });
    return *made;
  }
  // What the screen shows now: the mark of each threshold, as "a" achieved, "c" claimed, "-" neither.
  static std::string Marks(const ProgressiveAchievement& a) {
    std::string out;
    for (const AchievementLevel& level : a.levels) {
      const bool achieved = level.achievedView->ActiveSelf();
      const bool claimed = level.claimedView->ActiveSelf();
      // Both marks at once give '!', which no expected string contains, so such a state fails the
      // comparison.
      out += achieved && claimed ? '!' : achieved ? 'a' : claimed ? 'c' : '-';
    }
    return out;
  }
  // Shows the achievement again, as opening the screen does.
  static void Reopen(ProgressiveAchievement& a) {
    a.SetEnabled(false);
    a.SetEnabled(true);
  }
  host::Prefs& prefs() { return engine().GetPrefs(); }
};

TEST_F(ProgressiveTest, ViewsAndStateFollowValueAndClaims) {
  // The bar runs from the last threshold reached to the next one: 60 gives (60 - 50) / (100 - 50)
  // = 0.2, and exactly 50 starts again at 0. A negative value keeps its text but fills nothing.
  // Only the first reached threshold not yet claimed is marked "a", so 100 with no claims shows
  // "a--". At the last threshold the bar is hidden and the text drops its goal.
  const struct {
    int value, claims;
    const char* marks;
    float fill;
    const char* text;
    bool barShown, canBeClaimed, fully;
  } cases[] = {
      {60, 0, "a--", 0.2f, "60 / 100", true, true, false},
      {60, 1, "ca-", 0.2f, "60 / 100", true, true, false},
      {60, 2, "cc-", 0.2f, "60 / 100", true, false, false},
      {0, 0, "---", 0.0f, "0 / 10", true, false, false},
      {5, 0, "---", 0.5f, "5 / 10", true, false, false},
      {50, 0, "a--", 0.0f, "50 / 100", true, true, false},
      {-5, 0, "---", 0.0f, "-5 / 10", true, false, false},
      {100, 0, "a--", 1.0f, "100", false, true, true},
      {100, 3, "ccc", 1.0f, "100", false, false, true},
      {1234, 2, "cca", 1.0f, "1234", false, true, true},
  };
  ProgressiveAchievement& a = Make();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " with " << c.claims << " claims");
    prefs().SetInt("Paper.Value", c.value);
    prefs().SetInt("Paper.Claimed", c.claims);
    // One achievement serves all the cases, so the views must be drawn again after each change to
    // the store.
    Reopen(a);
    EXPECT_EQ(a.Value(), c.value);
    EXPECT_EQ(Marks(a), c.marks);
    EXPECT_NEAR(a.progressBarImage->FillAmount(), c.fill, 1e-6f);
    EXPECT_EQ(a.progressText->GetText(), c.text);
    EXPECT_EQ(a.progressBar->ActiveSelf(), c.barShown);
    EXPECT_EQ(a.CanBeClaimed(), c.canBeClaimed);
    EXPECT_EQ(a.FullyAchieved(), c.fully);
  }
}

TEST_F(ProgressiveTest, ReachedAndClaimedAreJudgedPerThreshold) {
  ProgressiveAchievement& a = Make();
  // With one claim stored, only the first threshold counts as claimed, although the second is
  // reached too. Claims are taken in the order of the list.
  prefs().SetInt("Paper.Value", 50);
  prefs().SetInt("Paper.Claimed", 1);
  EXPECT_TRUE(a.IsAchieved(a.levels[0]));
  EXPECT_TRUE(a.IsAchieved(a.levels[1])) << "a value equal to the threshold reaches it";
  EXPECT_FALSE(a.IsAchieved(a.levels[2]));
  EXPECT_TRUE(a.IsClaimed(a.levels[0]));
  EXPECT_FALSE(a.IsClaimed(a.levels[1]));
  // The copy has the same value of 10 as the claimed first threshold. It is still not claimed,
  // because a threshold is known by being an element of the achievement's own list and not by its
  // value.
  AchievementLevel copy = a.levels[0];
  EXPECT_FALSE(a.IsClaimed(copy)) << "a threshold that is not the achievement's own";
}

TEST_F(ProgressiveTest, HintsShowTheirThresholds) {
  ProgressiveAchievement& a = Make();
  // No value is stored here, so the hints show the thresholds themselves whatever the progress.
  EXPECT_EQ(a.levels[0].hint->GetText(), "10");
  EXPECT_EQ(a.levels[2].hint->GetText(), "100");
}

TEST_F(ProgressiveTest, ClaimCountsUpRedrawsAtOnceAndResetClearsOnlyTheClaims) {
  ProgressiveAchievement& a = Make();
  prefs().SetInt("Paper.Value", 60);
  Reopen(a);
  // There is no Reopen between the claims and the checks of the marks, so Claim itself has to
  // redraw them. At 60 two thresholds are reached, and after two claims nothing is left.
  a.Claim();
  EXPECT_EQ(prefs().GetInt("Paper.Claimed"), 1);
  EXPECT_EQ(Marks(a), "ca-");
  a.Claim();
  EXPECT_EQ(prefs().GetInt("Paper.Claimed"), 2);
  EXPECT_EQ(Marks(a), "cc-");
  EXPECT_FALSE(a.CanBeClaimed());

  // The screen does not follow the store while it is shown.
  prefs().SetInt("Paper.Value", 100);
  EXPECT_EQ(a.progressText->GetText(), "60 / 100");
  // Two claims are stored and 100 now reaches the third threshold, so a claim is open even though
  // the text still shows 60.
  EXPECT_TRUE(a.CanBeClaimed()) << "state is read from the store on demand";

  a.Reset();
  EXPECT_EQ(prefs().GetInt("Paper.Claimed", -1), 0);
  EXPECT_EQ(prefs().GetInt("Paper.Value"), 100);
  // With the count back at 0 and the value still 100, claiming starts over from the first
  // threshold.
  Reopen(a);
  EXPECT_EQ(Marks(a), "a--");
}

TEST_F(ProgressiveTest, AnAchievementWithNothingAuthoredButItsThresholdsStillWorks) {
  ProgressiveAchievement* bare = nullptr;
  engine().Build([&] {
    bare = &engine().CreateObject("Bare").AddComponent<ProgressiveAchievement>();
    // Marks, hint, bar and text are all unset, so both enabling and the redraw within Claim must
    // cope with empty references.
    bare->levels = {AchievementLevel{10, {}, {}, {}}};
    bare->prefsKey = "Bare.Value";
    bare->claimKey = "Bare.Claimed";
  });
  prefs().SetInt("Bare.Value", 10);
  EXPECT_TRUE(bare->CanBeClaimed());
  bare->Claim();
  EXPECT_FALSE(bare->CanBeClaimed());
  EXPECT_TRUE(bare->FullyAchieved());
}

TEST_F(ProgressiveTest, TotalTrashCountsEveryKindsTotalAndIgnoresItsValueKey) {
  auto& total = Make<TotalTrashAchievement>("Total");
  prefs().SetInt("Total.Value", 9999);
  // Only this entry may count: the 9999 under the value key and the 500 in the wallet would each
  // give a far larger number.
  prefs().SetInt("Trash[6].Total", 7);
  prefs().SetInt("Trash[0].Current", 500);
  EXPECT_EQ(total.Value(), 7) << "totals only, the wallet is not counted";
  for (int i = 0; i < Tidewell::Snake::kTrashKinds; ++i)
    Economy::AddTrash(Tidewell::Snake::TrashFromIndex(i), 5);
  // Seven kinds with 5 more each add 35 to the 7 already stored. 42 has passed 10, so the text
  // names 50 as the next goal.
  EXPECT_EQ(total.Value(), 42);
  Reopen(total);
  EXPECT_EQ(total.progressText->GetText(), "42 / 50");
}

// Seven totals near the int limit sum far beyond it; the value is what an int can show of it.
TEST_F(ProgressiveTest, TotalTrashOfHugeTotalsStopsAtTheIntLimit) {
  // The sum is about seven times the int limit, so it has to be formed in a wider type or capped
  // while adding. A wrapped sum could come out negative and lose thresholds that were reached.
  auto& total = Make<TotalTrashAchievement>("Total");
  for (int i = 0; i < Tidewell::Snake::kTrashKinds; ++i)
    prefs().SetInt(Economy::TotalKey(Tidewell::Snake::TrashFromIndex(i)),
                   std::numeric_limits<int>::max() - i);
  EXPECT_EQ(total.Value(), std::numeric_limits<int>::max());
  EXPECT_TRUE(total.FullyAchieved());
}

}  // namespace
