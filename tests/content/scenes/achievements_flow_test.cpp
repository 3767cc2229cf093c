// Achievements through the real menus: medals raised by a run, claims press by press, all-stars lists.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/main_flow_fixture.h"
#include "game/screens/reward_pop.h"
#include "game/progress/economy.h"
#include "host/ui_scroll.h"

namespace main_flow {
namespace {

// The achievements as a player meets them: opened from the map or the start screen, read row by row,
// claimed by a press on the claim control.
class AchievementsFlow : public MainFlow {
 protected:
  // Builds the scene path of one part of a row, so "Medal.Paper" and "Hint1" give the rows' path
  // followed by /Medal.Paper/Hint1.
  static std::string Part(const std::string& achievement, const std::string& part) {
    return std::string(Paths::kAchievementRows) + "/" + achievement + "/" + part;
  }
  std::string Progress(const std::string& achievement) { return TextAt(Part(achievement, "Progress")); }
  float Fill(const std::string& achievement) {
    return At(Part(achievement, "ProgressBar/Fill")).GetComponent<host::Image>()->FillAmount();
  }
  // A key never written reads as 0, the same as no threshold claimed.
  int Stored(const std::string& key) { return engine().GetPrefs().GetInt(key, 0); }
  // A failed ASSERT leaves only this helper, and the calling test runs on.
  void Open(const char* control) {
    Click(control);
    ASSERT_EQ(Shell().CurrentScreen(), &At(Paths::kAchievementsScreen));
  }
  // Scrolls the list until the control lies wholly inside it, as a finger would bring it up, then
  // presses it where it shows.
  void PressInList(const std::string& path) {
    host::Object& list = At(Paths::kAchievementsList);
    auto* scroll = list.GetComponent<host::ScrollView>();
    // The list's own rectangle is read once because only its content scrolls. The control's
    // rectangle is looked up anew on each call, and with both opposite corners inside, the whole
    // control is.
    const host::PixelRect area = list.GetComponent<host::UIRect>()->WorldRect();
    auto inside = [&] {
      const host::PixelRect r = At(path).GetComponent<host::UIRect>()->WorldRect();
      return area.Contains(r.min) && area.Contains(r.max);
    };
    // Tries nine positions from 1 down to 0. The step of 0.125 is exact in binary, so the last
    // position is exactly 0 and that end of the list is not missed. The frame after each step lets
    // the layout follow before the rectangle is read again. A control already in view is pressed
    // without scrolling.
    for (float position = 1; position >= 0 && !inside(); position -= 0.125f) {
      scroll->SetNormalizedPosition({0, position});
      Frame();
    }
    // Checked once more here because the loop ends after its last step without looking at the
    // result.
    ASSERT_TRUE(inside()) << path << " never comes into the list's view";
    Click(path);
  }
  // Which of a threshold's marks show: the one waiting for its claim, the claimed one.
  std::pair<bool, bool> Marks(const std::string& achievement, int threshold) {
    // Thresholds count from 0 and their number is the suffix of the mark's name, so threshold 1
    // has Achieved1 and Claimed1.
    const std::string n = std::to_string(threshold);
    return {Shown(Part(achievement, "Achieved" + n)), Shown(Part(achievement, "Claimed" + n))};
  }
  static constexpr std::pair<bool, bool> kWaiting{true, false}, kClaimed{false, true}, kNeither{false, false};
};

TEST_F(AchievementsFlow, APlayedRunRaisesTheMedalOfWhatItAteAndAReachedThresholdWaitsForItsClaim) {
  // Five short of the first threshold of 50, so that a short run can carry the medal over it. The
  // bar then stands at 45 / 50 = 0.9.
  Snake::Economy::AddTrash(Tidewell::Snake::TrashType::Paper, 45);
  StartApp();
  ToMap();
  EXPECT_FALSE(Shown(Paths::kMapAchievementsAvailable)) << "nothing reached yet";
  Open(Paths::kMapAchievements);
  EXPECT_EQ(Progress("Medal.Paper"), "45 / 50");
  EXPECT_NEAR(Fill("Medal.Paper"), 0.9f, 1e-5f);
  EXPECT_EQ(Progress("Medal.Glass"), "0 / 50");
  // The total adds up the kinds and has thresholds of its own, so the same 45 pieces are measured
  // against 100 here.
  EXPECT_EQ(Progress("TotalTrash"), "45 / 100");
  for (int t = 0; t < 3; ++t) {
    EXPECT_EQ(Marks("Medal.Paper", t), kNeither) << t;
    EXPECT_TRUE(Shown(Part("Medal.Paper", "Unreached" + std::to_string(t)))) << t;
  }
  EXPECT_EQ(TextAt(Part("Medal.Paper", "Hint1")), "250");
  Click(Paths::kAchievementsBack);
  ASSERT_EQ(Shell().CurrentScreen(), &At(Paths::kMapScreen));

  PlayFromMapToDeath("Beach", std::vector<Tidewell::Snake::TrashType>(6, Tidewell::Snake::TrashType::Paper));
  CloseUntilResults();
  // Counts what the hero really ate instead of relying on the six pieces laid out, and does so
  // before the exit, while the hero still exists.
  const int paper = 45 + Hero()->Trash()[Tidewell::Snake::TrashIndex(Tidewell::Snake::TrashType::Paper)];
  ASSERT_GE(paper, 50) << "the run reaches the paper medal's first threshold";
  // Below 250 only the first threshold is reached, which the marks and the bar checked below
  // depend on.
  ASSERT_LT(paper, 250);
  Click(Paths::kExit);
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kMapScreen); }, 30));

  EXPECT_TRUE(Shown(Paths::kMapAchievementsAvailable));
  Open(Paths::kMapAchievements);
  EXPECT_EQ(Progress("Medal.Paper"), std::to_string(paper) + " / 250");
  // The bar starts afresh at each threshold while the text keeps the full count. With 51 pieces
  // the text reads 51 / 250 and the bar stands at (51 - 50) / 200 = 0.005.
  EXPECT_NEAR(Fill("Medal.Paper"), (paper - 50) / 200.0f, 1e-5f) << "from the reached threshold to the next";
  EXPECT_TRUE(Shown(Part("Medal.Paper", "ProgressBar")));
  EXPECT_EQ(Marks("Medal.Paper", 0), kWaiting);
  EXPECT_EQ(Marks("Medal.Paper", 1), kNeither);
  EXPECT_EQ(Stored("Medal[1].Claimed"), 0) << "reaching is not claiming";
}

TEST_F(AchievementsFlow, ATapOnTheListWhileItStillGlidesStopsItAndClaims) {
  // The toxic pieces are also the whole total, which puts it exactly on its first threshold of
  // 100. That is the claim tapped below.
  Snake::Economy::AddTrash(Tidewell::Snake::TrashType::Toxic, 100);
  StartApp();
  ToMap();
  Open(Paths::kMapAchievements);
  auto* scroll = At(Paths::kAchievementsList).GetComponent<host::ScrollView>();
  // Each call is one frame of the same finger. The id has to stay 7 through a gesture for its
  // phases to belong together.
  auto finger = [&](host::TouchPhase phase, host::Vec2 at) {
    host::FrameInput in;
    in.touches.push_back({7, phase, at, {}});
    engine().GetInput().Queue(std::move(in));
    Step();
  };
  // A flick up the list, let go: it glides on.
  const host::Vec2 from = At(Paths::kAchievementsList).GetComponent<host::UIRect>()->WorldRect().Center();
  finger(host::TouchPhase::Began, from);
  // Moves 60 pixels a frame up to 240, and the finger is then lifted at that same point without a
  // pause, so the list keeps its speed.
  for (int i = 1; i <= 4; ++i)
    finger(host::TouchPhase::Moved, from + host::Vec2{0, 60.0f * static_cast<float>(i)});
  finger(host::TouchPhase::Ended, from + host::Vec2{0, 240});
  ASSERT_GT(scroll->Velocity().y, 0) << "the list glides";
  // A finger's tap on the claim control where it is now, held for a few frames as a tap is.
  const std::string claim = Part("TotalTrash", "Achieved0/Claim");
  // The control moves with the gliding list, so its place is read only now, right before the tap.
  // The check after it makes sure that the point lies in the visible part of the list.
  const host::Vec2 at = At(claim).GetComponent<host::UIRect>()->WorldRect().Center();
  ASSERT_TRUE(At(Paths::kAchievementsList).GetComponent<host::UIRect>()->WorldRect().Contains(at));
  finger(host::TouchPhase::Began, at);
  for (int i = 0; i < 4; ++i)
    finger(host::TouchPhase::Stationary, at);
  finger(host::TouchPhase::Ended, at);
  // The touch has to do both things: take the speed off the list and still count as a press on the
  // control.
  EXPECT_EQ(scroll->Velocity(), host::Vec2{});
  EXPECT_EQ(Stored("Achievement.TotalTrash"), 1);
}

TEST_F(AchievementsFlow, EachPressClaimsTheNextThresholdAndTheMarkGoesOutWithTheLastClaim) {
  // Toxic has reached two thresholds, paper one, and the total (160) its first.
  Snake::Economy::AddTrash(Tidewell::Snake::TrashType::Toxic, 100);
  Snake::Economy::AddTrash(Tidewell::Snake::TrashType::Paper, 60);
  StartApp();
  EXPECT_TRUE(Shown(Paths::kStartAchievementsAvailable)) << "the first screen already tells";
  ToMap();
  EXPECT_TRUE(Shown(Paths::kMapAchievementsAvailable));
  Open(Paths::kMapAchievements);
  EXPECT_EQ(Progress("Medal.Toxic"), "100 / 400");
  // Only the first threshold waiting for its claim offers it.
  EXPECT_EQ(Marks("Medal.Toxic", 0), kWaiting);
  EXPECT_EQ(Marks("Medal.Toxic", 1), kNeither);

  // One press and what it should leave behind. The stored value counts the claims made under a
  // key, so the two toxic claims share a key that goes from 1 to 2.
  struct Claim {
    const char* achievement;
    int threshold;
    const char* key;
    int stored;
  };
  // The order matters, since the second toxic threshold shows its claim control only after the
  // first has been claimed.
  for (const Claim& c :
       {Claim{"Medal.Toxic", 0, "Medal[6].Claimed", 1}, Claim{"Medal.Toxic", 1, "Medal[6].Claimed", 2},
        Claim{"TotalTrash", 0, "Achievement.TotalTrash", 1}}) {
    SCOPED_TRACE(std::string(c.achievement) + " " + std::to_string(c.threshold));
    PressInList(Part(c.achievement, "Achieved" + std::to_string(c.threshold) + "/Claim"));
    EXPECT_EQ(Stored(c.key), c.stored);
    EXPECT_EQ(Marks(c.achievement, c.threshold), kClaimed);
  }
  EXPECT_EQ(Marks("Medal.Toxic", 2), kNeither) << "400 is not reached";
  // The total stands at 160, past its first threshold only, so claiming that one brings up no
  // further claim.
  EXPECT_EQ(Marks("TotalTrash", 1), kNeither);

  // The paper medal still waits, so the mark on the map stays lit.
  Click(Paths::kAchievementsBack);
  EXPECT_TRUE(Shown(Paths::kMapAchievementsAvailable));
  Open(Paths::kMapAchievements);
  EXPECT_EQ(Marks("Medal.Toxic", 1), kClaimed) << "claims are stored, not only drawn";
  PressInList(Part("Medal.Paper", "Achieved0/Claim"));
  EXPECT_EQ(Stored("Medal[1].Claimed"), 1);
  Click(Paths::kAchievementsBack);
  ASSERT_EQ(Shell().CurrentScreen(), &At(Paths::kMapScreen));
  EXPECT_FALSE(Shown(Paths::kMapAchievementsAvailable)) << "nothing is left to claim";
  Click(Paths::kMapBack);
  ASSERT_EQ(Shell().CurrentScreen(), &At(Paths::kStartScreen));
  EXPECT_FALSE(Shown(Paths::kStartAchievementsAvailable));

  // The start screen's control leads to the same screen and back.
  Open(Paths::kStartAchievements);
  EXPECT_EQ(Marks("Medal.Paper", 0), kClaimed);
  Click(Paths::kAchievementsBack);
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kStartScreen));
  // Going back takes the achievements screen off the history again, so nothing piles up behind the
  // start screen.
  EXPECT_EQ(Shell().HistorySize(), 0u);
}

TEST_F(AchievementsFlow, AClaimBurstsTheMedalItWonIntoItsPlace) {
  Snake::Economy::AddTrash(Tidewell::Snake::TrashType::Paper, 60);
  StartApp();
  ToMap();
  Open(Paths::kMapAchievements);
  // The pop sits on the claimed mark, which is still hidden at this point, so it can be fetched
  // before the press and watched from its start.
  auto* won = At(Part("Medal.Paper", "Claimed0")).GetComponent<Snake::RewardPop>();
  ASSERT_NE(won, nullptr);
  EXPECT_FALSE(won->Popping());
  PressInList(Part("Medal.Paper", "Achieved0/Claim"));
  EXPECT_TRUE(won->Popping());
  // The limit of 60 frames turns a pop that never ends into a failed check below instead of an
  // endless loop.
  for (int i = 0; i < 60 && won->Popping(); ++i)
    Frame();
  EXPECT_FALSE(won->Popping());
  EXPECT_FLOAT_EQ(won->GetObject().LocalScale().x, 1) << "it settles on its own size";
}

TEST_F(AchievementsFlow, ThreeStarsOnEveryLevelOfAListMakeItsAchievementClaimable) {
  // Writes the stored star count directly under the level's name, as in "Beach.Stars", in place of
  // playing the level.
  auto stars = [&](const char* level, int count) {
    engine().GetPrefs().SetInt(level + std::string(".Stars"), count);
  };
  // A list counts the levels that have all three stars, not the stars themselves. With 3, 3 and 2
  // stars the shore list stands at 2 / 3, and not at 8 / 9.
  stars("Beach", 3);
  stars("Park", 3);
  stars("Harbour", 2);
  StartApp();
  Click(Paths::kWelcomeClose);
  EXPECT_FALSE(Shown(Paths::kStartAchievementsAvailable));
  Open(Paths::kStartAchievements);
  EXPECT_EQ(Progress("AllStarsShore"), "2 / 3");
  EXPECT_NEAR(Fill("AllStarsShore"), 2 / 3.0f, 1e-5f);
  EXPECT_TRUE(Shown(Part("AllStarsShore", "ProgressBar")));
  EXPECT_EQ(Marks("AllStarsShore", 0), kNeither);
  EXPECT_EQ(Progress("AllStarsEverywhere"), "2 / 8");
  Click(Paths::kAchievementsBack);

  // The harbour's third star, as a run would store it.
  stars("Harbour", 3);
  // The map is entered for the first time only now, after the third star has been stored, so its
  // mark has to show at once.
  Type(Paths::kStartNameInput, "Tester");
  Click(Paths::kStartContinue);
  EXPECT_TRUE(Shown(Paths::kMapAchievementsAvailable));
  Open(Paths::kMapAchievements);
  EXPECT_EQ(Progress("AllStarsShore"), "3 / 3");
  EXPECT_FALSE(Shown(Part("AllStarsShore", "ProgressBar"))) << "an achieved list has no bar";
  EXPECT_EQ(Marks("AllStarsShore", 0), kWaiting);
  // This list stands at 3 of 8 levels, so once the shore list is claimed nothing is left to light
  // the map's mark.
  EXPECT_EQ(Marks("AllStarsEverywhere", 0), kNeither);
  PressInList(Part("AllStarsShore", "Achieved0/Claim"));
  EXPECT_EQ(Stored("Achievement.AllStars.Shore"), 1);
  EXPECT_EQ(Marks("AllStarsShore", 0), kClaimed);
  Click(Paths::kAchievementsBack);
  EXPECT_FALSE(Shown(Paths::kMapAchievementsAvailable));
}

}  // namespace
}  // namespace main_flow
