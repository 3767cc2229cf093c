// Why a tap on a locked level or an unaffordable item does nothing: the words, the note and the shake.
#include "game/screens/locked_feedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/behaviours/auto_hide.h"
#include "game/progress/bonus_level.h"
#include "game/progress/decorator.h"
#include "game/progress/economy.h"
#include "game/progress/snake_level.h"
#include "game/screens/level_view.h"
#include "host/ui_fixture.h"

namespace {

namespace Snake = Tidewell::Snake;
using host::Object;
using host::Vec2;

// Levels 1 to 3 and a bonus after them, an item a level waits for, and another level behind the bonus.
class LockedFeedback : public ui_testing::UiTest {
 protected:
  // Member initializers have already made the records, so they can be linked here.
  // CompletionDependencies must be finished, Dependencies only open or unlocked: Level 4 needs the
  // bonus and Level 3 finished, but Level 2 merely open.
  LockedFeedback() {
    one->Title = "Level 1: Sandy Beach";
    one->AlwaysUnlocked = true;
    two->Title = "Level 2: City Park";
    two->CompletionDependencies = {one};
    three->Title = "Level 3: Old Harbour";
    three->CompletionDependencies = {two};
    three->Dependencies = {bench};
    bonus->Title = "Bonus: Recycling Yard";
    bonus->CompletionDependencies = {three};
    four->Title = "Level 4: Market Square";
    four->CompletionDependencies = {bonus, three};
    four->Dependencies = {two, bench};
    bench->RecycleTitle = "Park bench";
    // A slot's place is the sprite index used in the message, so slots 0, 1 and 6 ask for 20, 30
    // and 5, and zero slots are left out.
    bench->Cost = {20, 30, 0, 0, 0, 0, 5};
  }
  // Writes one star straight to the preferences, which is enough to count as finished. No change
  // event is raised; WhatOpens reads the new state when asked again.
  void Finish(const std::shared_ptr<Snake::SnakeLevel>& level) {
    engine().GetPrefs().SetInt(level->StarsKey(), 1);
  }

  std::shared_ptr<Snake::SnakeLevel> one = std::make_shared<Snake::SnakeLevel>("Beach"),
                                     two = std::make_shared<Snake::SnakeLevel>("Park"),
                                     three = std::make_shared<Snake::SnakeLevel>("Harbour"),
                                     four = std::make_shared<Snake::SnakeLevel>("Market");
  std::shared_ptr<Snake::BonusLevel> bonus = std::make_shared<Snake::BonusLevel>("RecyclingYard");
  std::shared_ptr<Snake::Decorator> bench = std::make_shared<Snake::Decorator>("Bench");
};

TEST_F(LockedFeedback, SaysWhatIsLeftToOpenALevel) {
  EXPECT_EQ(Snake::WhatOpens(*one), "") << "open from the start";
  EXPECT_EQ(Snake::WhatOpens(*two), "Finish Level 1 to open");
  EXPECT_EQ(Snake::WhatOpens(*three),
            "Finish Level 2 and unlock the park bench in the recycling plant to open");
  // The parts run finish, open, unlock, and names within a part keep the order of the dependency
  // list. A numbered level is named by the words before its colon, the bonus by those after it.
  EXPECT_EQ(
      Snake::WhatOpens(*four),
      "Finish Recycling Yard and Level 3, open Level 2 and unlock the park bench in the recycling plant "
      "to open");
  Finish(one);
  EXPECT_EQ(Snake::WhatOpens(*two), "");
  EXPECT_EQ(Snake::WhatOpens(*three),
            "Finish Level 2 and unlock the park bench in the recycling plant to open")
      << "only what is still missing: level 2 is open, not finished";
  Finish(two);
  EXPECT_EQ(Snake::WhatOpens(*three), "Unlock the park bench in the recycling plant to open");
  bench->Unlock();
  EXPECT_EQ(Snake::WhatOpens(*three), "");
  EXPECT_EQ(Snake::WhatOpens(*four), "Finish Recycling Yard and Level 3 to open");
  EXPECT_EQ(Snake::WhatOpens(*four, "to unlock"), "Finish Recycling Yard and Level 3 to unlock");
}

TEST_F(LockedFeedback, SaysWhatTheWalletLacksPerKind) {
  EXPECT_EQ(Snake::WhatIsMissing(*bench),
            "Collect 20<sprite index=0> 30<sprite index=1> 5<sprite index=6> more to unlock");
  // 25 organic covers the cost of 20, and the surplus of 5 pays for no other kind; 12 paper leaves
  // 30 - 12 = 18.
  Snake::Economy::AddTrash(Snake::TrashType::Organic, 25);
  Snake::Economy::AddTrash(Snake::TrashType::Paper, 12);
  EXPECT_EQ(Snake::WhatIsMissing(*bench), "Collect 18<sprite index=1> 5<sprite index=6> more to unlock")
      << "a kind paid for in full drops out";
  Snake::Economy::AddTrash(Snake::TrashType::Paper, 18);
  Snake::Economy::AddTrash(Snake::TrashType::Toxic, 5);
  EXPECT_EQ(Snake::WhatIsMissing(*bench), "");
}

TEST_F(LockedFeedback, ATapOnALockedPinShakesItAndShowsTheNoteForAWhile) {
  Object& noteObject = Element("note", canvas, {0, 0}, {400, 60});
  auto& note = noteObject.AddComponent<Snake::Note>();
  note.label = noteObject.CreateChild("text").AddComponent<host::Text>();
  noteObject.AddComponent<Snake::AutoHide>().duration = 2;
  noteObject.SetActive(false);
  // Created after the note, so it starts out in front of it; the tap has to move the note forward
  // to pass the sibling check.
  Object& other = Element("drawn later", canvas, {0, 0}, {10, 10});

  Object& pin = Element("pin", canvas, {300, 300}, {100, 100});
  auto& view = pin.AddComponent<Snake::LevelView>();
  auto& feedback = pin.AddComponent<Snake::LockedLevelFeedback>();
  feedback.view = view;
  feedback.shake = pin.AddComponent<Snake::Shake>();
  feedback.note = note;
  Step();

  // An open level: nothing to say.
  view.level = one;
  feedback.OnTapped();
  EXPECT_FALSE(noteObject.ActiveSelf());
  EXPECT_FALSE(feedback.shake->Shaking());

  view.level = two;
  feedback.OnTapped();
  EXPECT_EQ(note.Shown(), "Finish Level 1 to open");
  EXPECT_GT(noteObject.SiblingIndex(), other.SiblingIndex()) << "over what was drawn after it";
  auto* rect = pin.GetComponent<host::UIRect>();
  float widest = 0;
  // The limit of 60 frames makes an endless shake fail below instead of hanging the test. The
  // movement is sideways only: x swings more than 5 from 300 while y stays at 300.
  for (int i = 0; i < 60 && feedback.shake->Shaking(); ++i) {
    Step();
    widest = std::max(widest, std::abs(rect->anchoredPosition.x - 300));
    EXPECT_EQ(rect->anchoredPosition.y, 300);
  }
  EXPECT_FALSE(feedback.shake->Shaking()) << "a moment, not for ever";
  EXPECT_GT(widest, 5);
  EXPECT_EQ(rect->anchoredPosition, (Vec2{300, 300})) << "back where it was";
  // A second tap a while later keeps the note up for its whole time again.
  Step(60);
  ASSERT_TRUE(noteObject.ActiveSelf());
  feedback.OnTapped();
  // The first tap's time covers the shake plus 60 plus 60 frames, the second's only these last 60,
  // so the note is still up only if the second tap restarted the two seconds. After 70 more, 130
  // frames have run since that tap.
  Step(60);
  EXPECT_TRUE(noteObject.ActiveSelf()) << "past two seconds since the first tap";
  Step(70);
  EXPECT_FALSE(noteObject.ActiveSelf());

  // Left with the screen while up, it is not there when the screen comes back.
  feedback.OnTapped();
  canvas.SetActive(false);
  Step();
  canvas.SetActive(true);
  Step();
  // Checked with the canvas on again, because under a switched-off canvas this would be false in
  // any case.
  EXPECT_FALSE(noteObject.ActiveInScene());
}

}  // namespace
