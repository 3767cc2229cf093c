// The results' show: stars popping in turn, counters counting up under final texts, trash flying off.
#include "game/screens/results_motion.h"

#include <string>
#include <vector>

#include "host/ui_fixture.h"

namespace {

using Tidewell::Snake::PopScale;
using Tidewell::Snake::ResultsMotion;

// A results screen with three stars, two kind labels and a total, wired to a ResultsMotion. The
// tests set the final texts before calling Play, because the show counts up to what the labels
// hold.
class ResultsMotionTest : public ui_testing::UiTest {
 protected:
  ResultsMotionTest() {
    engine().Build([&] {
      host::Object& screen = Element("Results", canvas, {0, 0}, {1080, 1920});
      motion = &screen.AddComponent<ResultsMotion>();
      for (int i = 0; i < 3; ++i)
        motion->stars.push_back(Element("Star", screen, {100.0f + 300 * i, 1500}, {200, 200}));
      total = &Element("Total", screen, {100, 800}, {800, 100}).AddComponent<host::Text>();
      for (int k = 0; k < 2; ++k) {
        kinds.push_back(
            &Element("Kind", screen, {100.0f + 400 * k, 1000}, {300, 200}).AddComponent<host::Text>());
        // The three lists are filled in step, so index k means the same kind in each. The total
        // joins only the counters, last, so it counts up but sends no trash to the wallet.
        motion->counters.push_back(*kinds.back());
        motion->credited.push_back(*kinds.back());
        motion->creditedIcons.push_back("icon" + std::to_string(k));
      }
      motion->counters.push_back(*total);
      motion->wallet = Element("Wallet", screen, {900, 100}, {100, 100}).GetComponent<host::UIRect>();
      motion->celebration = Element("Row", screen, {100, 1500}, {900, 200}).GetComponent<host::UIRect>();
      motion->sparkSprite = "spark";
    });
    Step();
  }

  // Only the bold number is counted up; the sprite index is a number too and has to stay as it is,
  // like the total's 7.
  void SetTexts(int first, int second, int sum) {
    kinds[0]->SetText("<sprite index=0>\n<b>" + std::to_string(first) + "</b>");
    kinds[1]->SetText("<sprite index=1>\n<b>" + std::to_string(second) + "</b>");
    total->SetText("<sprite index=7> Total: <b>" + std::to_string(sum) + "</b>");
  }
  // Skips children already marked for destruction, which can still be listed.
  int Count(const char* name) const {
    int n = 0;
    for (const host::Object* child : motion->GetObject().Children())
      n += child->Name() == name && !child->IsPendingDestroy();
    return n;
  }
  float StarScale(int i) const { return motion->stars[static_cast<std::size_t>(i)]->LocalScale().x; }

  ResultsMotion* motion = nullptr;
  host::Text* total = nullptr;
  std::vector<host::Text*> kinds;
};

TEST_F(ResultsMotionTest, CountersCountUpOverTheirFinalTextsAndEndOnThem) {
  SetTexts(12, 0, 12);
  motion->Play(0);
  const std::string final = total->GetText();
  EXPECT_EQ(total->ShownText(), "<sprite index=7> Total: <b>0</b>");
  EXPECT_FALSE(kinds[1]->ShowsOtherText()) << "a zero has nothing to count";

  int last = 0;
  bool between = false;
  while (total->ShowsOtherText()) {
    ASSERT_EQ(total->GetText(), final) << "readers see the final text throughout";
    const std::string shown = total->ShownText();
    // Reads from behind the last bold tag, and stoi stops at the closing one. The value may not
    // fall, and one strictly between 0 and 12 must appear, which rules out a jump straight to the
    // end.
    const int now = std::stoi(shown.substr(shown.rfind("<b>") + 3));
    EXPECT_GE(now, last);
    between = between || (now > 0 && now < 12);
    last = now;
    Step();
    ASSERT_LT(engine().GetTime().FrameCount(), 200) << "the count never ends";
  }
  EXPECT_TRUE(between);
  EXPECT_EQ(total->ShownText(), final);
}

TEST_F(ResultsMotionTest, LitStarsPopInOneAfterAnotherAndTheUnlitAreLeftAlone) {
  SetTexts(1, 1, 2);
  motion->Play(2);
  // Checked before any frame has passed: Play itself hides the lit stars and leaves the third at
  // full size.
  EXPECT_EQ(StarScale(0), 0);
  EXPECT_EQ(StarScale(1), 0);
  EXPECT_EQ(StarScale(2), 1);
  // Frames until each star first shows.
  std::vector<int> shown(2, -1);
  // Each entry keeps the first frame with a scale above 0; -1 means not shown yet. Starts at
  // frames 5 and 15 would fail, as the gap must exceed 10.
  for (int f = 0; f < 120; ++f) {
    Step();
    for (int i = 0; i < 2; ++i)
      if (shown[static_cast<std::size_t>(i)] < 0 && StarScale(i) > 0) shown[static_cast<std::size_t>(i)] = f;
  }
  ASSERT_GE(shown[0], 0);
  EXPECT_GT(shown[1], shown[0] + 10);
  EXPECT_EQ(StarScale(0), 1);
  EXPECT_EQ(StarScale(1), 1);
  EXPECT_EQ(Count("Spark"), 0) << "two stars throw no burst";
  EXPECT_FALSE(motion->Playing());
}

TEST_F(ResultsMotionTest, CreditedTrashFliesToTheWalletAndThreeStarsBurst) {
  SetTexts(3, 0, 3);
  kinds[1]->GetObject().SetActive(false);  // a kind the run did not collect shows no counter
  motion->Play(3);
  int most = 0, sparks = 0;
  host::Vec2 lastAt{};
  for (int f = 0; f < 240 && motion->Playing(); ++f) {
    Step();
    most = std::max(most, Count("Credit"));
    sparks = std::max(sparks, Count("Spark"));
    // Switched-off credits are ignored, so lastAt ends as the last place one was seen. The label
    // is placed at x 100, y 1000 and the wallet at 900, 100, so the limits below mean it crossed
    // the screen.
    for (const host::Object* child : motion->GetObject().Children())
      if (child->Name() == "Credit" && child->ActiveSelf())
        lastAt = child->GetComponent<host::UIRect>()->WorldPivot();
  }
  EXPECT_FALSE(motion->Playing());
  EXPECT_EQ(most, 1) << "only the shown counter sends its trash";
  EXPECT_GT(lastAt.x, 850) << "it ended near the wallet";
  EXPECT_LT(lastAt.y, 300);
  EXPECT_GT(sparks, 0);
  Step();
  EXPECT_EQ(Count("Credit") + Count("Spark"), 0) << "nothing of the show is left behind";
}

TEST_F(ResultsMotionTest, FinishingOrRewritingALabelShowsTheTruthAtOnce) {
  SetTexts(40, 5, 45);
  motion->Play(3);
  Step(5);
  // A rewrite in mid-count ends the count for that label alone; the total goes on counting.
  kinds[0]->SetText("<sprite index=0>\n<b>41</b>");
  Step();
  EXPECT_EQ(kinds[0]->ShownText(), "<sprite index=0>\n<b>41</b>");
  ASSERT_TRUE(total->ShowsOtherText());

  // Closing the screen ends the show where it would have ended.
  motion->GetObject().SetActive(false);
  // No Step comes between, so the switch-off itself has to set the end state, even for stars that
  // have not popped yet.
  EXPECT_FALSE(motion->Playing());
  EXPECT_EQ(total->ShownText(), total->GetText());
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(StarScale(i), 1);
}

TEST_F(ResultsMotionTest, ATapOnTheScreenShowsTheEndAtOnce) {
  SetTexts(40, 5, 45);
  motion->Play(3);
  Step(3);
  ASSERT_TRUE(total->ShowsOtherText());
  Tap({540, 300});
  EXPECT_FALSE(motion->Playing());
  EXPECT_EQ(total->ShownText(), total->GetText());
  EXPECT_EQ(StarScale(2), 1);
}

TEST(PopScale, StartsFromNothingOvershootsAndSettles) {
  // Values outside 0 to 1 are held at the ends. In between the curve is above 1.2 at 0.6 and then
  // comes back to exactly 1, so a popped star keeps its true size.
  EXPECT_EQ(PopScale(-1), 0);
  EXPECT_EQ(PopScale(0), 0);
  EXPECT_GT(PopScale(0.6f), 1.2f);
  EXPECT_EQ(PopScale(1), 1);
  EXPECT_EQ(PopScale(2), 1);
}

}  // namespace
