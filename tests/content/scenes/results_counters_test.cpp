// The results screen's counters and star thresholds as a played level leaves them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/main_flow_fixture.h"

namespace main_flow {
namespace {

using Tidewell::Snake::TrashType;

// Judges the counters by where their cells are laid out on screen, so a cell that is present but
// off to one side still fails.
class ResultsCounters : public MainFlow {
 protected:
  // The kinds whose cells show, left to right, and whether the row of them is centred.
  std::vector<std::string> ShownCells(bool& centred) {
    host::Object& row = At(std::string(Paths::kResults) + "/Counters");
    const host::PixelRect r = row.GetComponent<host::UIRect>()->WorldRect();
    std::vector<std::string> out;
    // Both start at the opposite edge of the row, so the first shown cell sets them through min
    // and max. With no cell shown, each gap equals the whole row width and centred comes out true,
    // so check the returned names as well.
    float left = r.max.x, right = r.min.x;
    for (host::Object* cell : row.Children()) {
      // A child without a Count is no counter cell, and a hidden cell must not widen the measured
      // span.
      if (!cell->ActiveSelf() || !cell->FindChild("Count")) continue;
      out.push_back(cell->Name());
      const host::PixelRect c = cell->GetComponent<host::UIRect>()->WorldRect();
      left = std::min(left, c.min.x);
      right = std::max(right, c.max.x);
    }
    // Less than one unit between the left and right gaps passes: in a row from 0 to 300, cells
    // spanning 60 to 240 leave 60 on each side.
    centred = std::abs((left - r.min.x) - (r.max.x - right)) < 1;
    return out;
  }
};

TEST_F(ResultsCounters, OnlyTheLevelsKindsHaveCellsSideBySideInTheMiddle) {
  StartApp();
  PlayToDeath("Beach", {TrashType::Paper});
  CloseUntilResults();
  ASSERT_TRUE(Shown(Paths::kResults));
  // From the frame the screen appears in.
  bool centred = false;
  // This call also fills centred, so it has to come before the check of it.
  EXPECT_EQ(ShownCells(centred), (std::vector<std::string>{"Organic", "Paper", "Plastic"}));
  EXPECT_TRUE(centred);
  EXPECT_TRUE(Shown(std::string(Paths::kResults) + "/Counters/Paper/Count")) << "the paper the run ate";
}

TEST_F(ResultsCounters, TheStarThresholdsShowStarsNotAsterisks) {
  StartApp();
  PlayToDeath("Beach");
  CloseUntilResults();
  Click(std::string(Paths::kResults) + "/StarsInfo");
  const std::string popup = std::string(Paths::kResults) + "/StarsPopup";
  ASSERT_TRUE(Shown(popup));
  for (int line = 1; line <= 3; ++line) {
    host::Object& stars = At(popup + "/Requirement" + std::to_string(line) + "/Stars");
    EXPECT_EQ(stars.GetComponent<host::Text>(), nullptr) << "no text of asterisks";
    int drawn = 0;
    for (host::Object* star : stars.Children()) {
      const auto* image = star->GetComponent<host::Image>();
      if (image && star->ActiveSelf() && image->sprite == Tidewell::Content::UiSprites::kStarOn) ++drawn;
    }
    EXPECT_EQ(drawn, line) << "line " << line;
  }
}

}  // namespace
}  // namespace main_flow
