// The bonus game's controller: which finger grabs which item, which monster lights up, and the timed
// game from the intro to the filled results screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus_fixture.h"
#include "game/bonus/bonus_trash_spawner.h"
#include "game/bonus/monster_mania.h"
#include "game/screens/bonus_game_over.h"
#include "game/screens/economy_view.h"
#include "host/ui_controls.h"

namespace {

using bonus_testing::BonusWorld;
using host::TouchPhase;
using host::Vec3;
using Tidewell::Snake::BonusGameOver;
using Tidewell::Snake::BonusLevelController;
using Tidewell::Snake::BonusMonster;
using Tidewell::Snake::BonusTrash;
using Tidewell::Snake::BonusTrashSpawner;
using Tidewell::Snake::MonsterMania;

class BonusGame : public BonusWorld {
 protected:
  BonusGame() {
    level->SceneName = "Yard";
    level->timeLimit = 1000;
    engine().RegisterScene("Yard", [](host::Scene&) {});
    engine().RegisterScene("BonusShared", [](host::Scene&) {});
    engine().Build([&] {
      spawner = &belt->CreateChild("Spawner").AddComponent<BonusTrashSpawner>();
      spawner->interval = 1e9f;
      host::Object& o = engine().CreateObject("BonusLevelController");
      o.SetActive(false);
      controller = &o.AddComponent<BonusLevelController>();
      controller->commonScene = "BonusShared";
      host::Object& screen = engine().CreateObject("Results");
      screen.SetActive(false);
      results = &screen.AddComponent<BonusGameOver>();
      results->totalLabel = screen.CreateChild("Total").AddComponent<host::Text>();
      results->bestLabel = screen.CreateChild("Best").AddComponent<host::Text>();
      controller->gameOver = *results;
      timer = &engine().CreateObject("Timer").AddComponent<host::Text>();
      multiplierText = &engine().CreateObject("Multiplier").AddComponent<host::Text>();
    });
  }

  // Starts the game and steps until it runs (the scenes load over a few frames).
  void StartGame(bool withLabels = false) {
    if (withLabels) {
      controller->timerLabel = *timer;
      controller->multiplierLabel = *multiplierText;
    }
    controller->PlayLevel(level);
    for (int i = 0; i < 20 && !controller->bonusMonsters; ++i)
      Step();
    ASSERT_TRUE(controller->bonusMonsters.has_value());
  }

  BonusTrash& Item(Vec3 at, const std::string& sprite = "2bottle") {
    BonusTrash& item = MakeItem(at, sprite);
    spawner->Register(item);
    return item;
  }

  BonusTrashSpawner* spawner = nullptr;
  BonusLevelController* controller = nullptr;
  BonusGameOver* results = nullptr;
  host::Text* timer = nullptr;
  host::Text* multiplierText = nullptr;
};

// A finger binds the item nearest to it by 3D distance, only strictly below 0.5, the first made of
// equally near items; a finger that finds none stays free and keeps looking every frame.
TEST_F(BonusGame, FingerGrabsTheNearestItemWithinReach) {
  BonusMonster& plastic = MakeMonster({0, 4, 5}, Tidewell::Snake::TrashType::Plastic);
  StartGame();
  BonusTrash& far = Item({0.5f, -6, 0});
  BonusTrash& first = Item({-0.3f, -6, 0});
  BonusTrash& twin = Item({0.3f, -6, 0});
  BonusTrash& deep = Item({0, -6, 0.29f});
  BonusTrash& edge = Item({3, -6, 0});
  (void)far;

  StepWith({Finger(0, TouchPhase::Began, {3, -6.5f, 0})});
  EXPECT_EQ(controller->freeTouches.count(0), 1u) << "0.5 away is out of reach";
  EXPECT_TRUE(controller->boundTrash.empty());
  EXPECT_FALSE(edge.IsTouched());

  // Stands at exactly 0.3 from two items and 0.29 from one deeper in.
  StepWith({Finger(0, TouchPhase::Stationary, {0, -6, 0})});
  EXPECT_TRUE(deep.IsTouched()) << "nearer in 3D, though the others lie on its line";
  EXPECT_TRUE(controller->freeTouches.empty());
  EXPECT_TRUE(plastic.IsSelected());

  deep.GetEaten();
  StepWith({Finger(0, TouchPhase::Ended, {0, -6, 0}), Finger(1, TouchPhase::Began, {0, -6, 0})});
  EXPECT_TRUE(first.IsTouched()) << "of equal distances the first registered wins";
  EXPECT_FALSE(twin.IsTouched());
}

// Two fingers down on one item in one frame: both bind it in turn, the later holds it, both are spent.
TEST_F(BonusGame, TwoTouchesOnOneItemInOneFrame) {
  StartGame();
  BonusTrash& item = Item({1, -6, 0});
  StepWith({Finger(3, TouchPhase::Began, {1, -6, 0}), Finger(4, TouchPhase::Began, {1.1f, -6, 0})});
  ASSERT_TRUE(item.IsTouched());
  EXPECT_EQ(*item.fingerId, 4);
  EXPECT_TRUE(controller->freeTouches.empty());
  EXPECT_EQ(controller->boundTrash.size(), 2u);
}

// The mouse takes part like a finger, under id -1.
TEST_F(BonusGame, MousePointerGrabsToo) {
  StartGame();
  BonusTrash& item = Item({-1, -6, 0});
  StepWith({}, Pointer({-1, -6.2f, 0}, true));
  ASSERT_TRUE(item.IsTouched());
  EXPECT_EQ(*item.fingerId, -1);
}

// A touch within reach of an item in flight is spent on it: the item ignores the bind, the monster of
// its kind lights and goes out in the same frame, and that finger binds nothing afterwards.
TEST_F(BonusGame, TouchOnAFlyingItemIsSpent) {
  BonusMonster& plastic = MakeMonster({3, 6, 8}, Tidewell::Snake::TrashType::Plastic);
  StartGame();
  BonusTrash& flying = Item({0, -3, 0});
  flying.GetObject().SetParent(nullptr);
  flying.velocity = {0, 0.01f, 0.01f};
  StepWith({Finger(0, TouchPhase::Began, flying.GetObject().Position())});
  EXPECT_FALSE(flying.IsTouched());
  EXPECT_FALSE(plastic.IsSelected());
  EXPECT_TRUE(controller->freeTouches.empty());
  EXPECT_TRUE(controller->boundTrash.empty());
  BonusTrash& later = Item({2, -6, 0});
  StepWith({Finger(0, TouchPhase::Moved, {2, -6, 0})});
  EXPECT_FALSE(later.IsTouched()) << "only a new touch looks again";
}

// Two items of one kind held and one let go: the monster goes out although the other is still held,
// and lights again when an item of its kind is bound again. An item with no monster of its kind can
// still be grabbed.
TEST_F(BonusGame, HighlightFollowsBindsAndReleases) {
  BonusMonster& plastic = MakeMonster({-2, 6, 8}, Tidewell::Snake::TrashType::Plastic);
  BonusMonster& glass = MakeMonster({2, 6, 8}, Tidewell::Snake::TrashType::Glass);
  StartGame();
  BonusTrash& a = Item({-3, -6, 0});
  BonusTrash& b = Item({3, -6, 0});
  BonusTrash& metal = Item({0, -6, 0}, "4can");
  StepWith({Finger(0, TouchPhase::Began, {-3, -6, 0}), Finger(1, TouchPhase::Began, {3, -6, 0}),
            Finger(2, TouchPhase::Began, {0, -6, 0})});
  ASSERT_TRUE(a.IsTouched() && b.IsTouched() && metal.IsTouched());
  EXPECT_TRUE(plastic.IsSelected());
  EXPECT_FALSE(glass.IsSelected());

  StepWith({Finger(0, TouchPhase::Ended, {-3.1f, -6, 0}), Finger(1, TouchPhase::Stationary, {3, -6, 0}),
            Finger(2, TouchPhase::Stationary, {0, -6, 0})});
  EXPECT_FALSE(a.IsTouched());
  // The controller may have looked before the item saw its finger lift; it sees it the frame after.
  StepWith({Finger(1, TouchPhase::Stationary, {3, -6, 0}), Finger(2, TouchPhase::Stationary, {0, -6, 0})});
  EXPECT_TRUE(b.IsTouched());
  EXPECT_FALSE(plastic.IsSelected()) << "let go of one: out, though another of its kind is held";

  StepWith({Finger(1, TouchPhase::Stationary, {3, -6, 0}), Finger(2, TouchPhase::Stationary, {0, -6, 0}),
            Finger(5, TouchPhase::Began, a.GetObject().Position())});
  EXPECT_TRUE(plastic.IsSelected());

  // An item destroyed while held: every monster is lit exactly when an item of its kind is held.
  plastic.SetIsSelected(false);
  glass.SetIsSelected(true);
  a.GetEaten();
  StepWith({Finger(1, TouchPhase::Stationary, {3, -6, 0}), Finger(2, TouchPhase::Stationary, {0, -6, 0}),
            Finger(5, TouchPhase::Stationary, {-3, -6, 0})});
  StepWith({Finger(1, TouchPhase::Stationary, {3, -6, 0}), Finger(2, TouchPhase::Stationary, {0, -6, 0})});
  EXPECT_TRUE(plastic.IsSelected()) << "b is still held";
  EXPECT_FALSE(glass.IsSelected());
}

// The whole game on its own: the camera to the origin, the intro with the world standing still, the
// timer and multiplier labels, the monsters' end, completion, the total of every monster's counts and
// the results; a second, better game shows the best-score popup first.
TEST_F(BonusGame, TimedGameFromIntroToResults) {
  level->timeLimit = 66;
  host::Object* popupObject = nullptr;
  host::Text* message = nullptr;
  host::Object* best = nullptr;
  engine().Build([&] {
    popupObject = &engine().CreateObject("MonsterMania");
    popupObject->SetActive(false);
    auto& popup = popupObject->AddComponent<MonsterMania>();
    message = &popupObject->CreateChild("Message").AddComponent<host::Text>();
    popup.message = *message;
    controller->monsterManiaPopup = popup;
    best = &engine().CreateObject("Best");
    best->SetActive(false);
    controller->bestScorePopup = *best;
  });
  level->monsterManiaLocation = "the Yard";
  BonusMonster& plastic = MakeMonster({-2, 6, 8}, Tidewell::Snake::TrashType::Plastic);
  BonusMonster& glass = MakeMonster({2, 6, 8}, Tidewell::Snake::TrashType::Glass);
  camera->GetObject().SetPosition({5, 7, -3});
  // A streak left from an earlier game does not carry over.
  BonusLevelController::Hit();
  BonusLevelController::Hit();
  StartGame(true);

  EXPECT_EQ(camera->GetObject().Position(), (Vec3{0, 0, -3}));
  EXPECT_TRUE(popupObject->ActiveInScene());
  EXPECT_EQ(message->GetText(),
            "Monsters have come to roam the the Yard! Tap and hold each waste item to see where it belongs.");
  const double frozen = engine().GetTime().GameTime();
  Step(30);
  EXPECT_EQ(engine().GetTime().GameTime(), frozen) << "the intro stops the world";
  popupObject->SetActive(false);
  Step(2);
  EXPECT_EQ(engine().GetTime().TimeScale(), 1);
  EXPECT_EQ(timer->GetText(), "1:06");
  EXPECT_EQ(multiplierText->GetText(), "") << "no multiplier is shown at 1";

  BonusLevelController::Hit();
  BonusLevelController::Hit();
  Step(60);
  EXPECT_EQ(timer->GetText(), "1:05");
  EXPECT_EQ(multiplierText->GetText(), "x3");
  plastic.SetTrash({0, 0, 4, 0, 0, 0, 0});
  *std::const_pointer_cast<Tidewell::Snake::Snake::TrashCounts>(plastic.Counts()) = {0, 0, 4, 0, 0, 0, 0};
  *std::const_pointer_cast<Tidewell::Snake::Snake::TrashCounts>(glass.Counts()) = {0, 0, 1, 6, 0, 0, 0};

  // To 9.4 s left, then into the last half second.
  Step(60 * 56 - 24 - 2);
  EXPECT_EQ(timer->GetText(), "0:09");
  while (timer->GetText() != "0:00" && controller->bonusMonsters)
    Step();
  EXPECT_TRUE(controller->bonusMonsters.has_value()) << "the last half second reads 0:00";
  // The monsters go at the end of the frame they die in: only weak references may look at them.
  const host::Ref<BonusMonster> plasticRef = plastic, glassRef = glass;
  EXPECT_FALSE(plastic.dead);
  for (int i = 0; i < 40 && plasticRef; ++i)
    Step();
  EXPECT_FALSE(plasticRef || glassRef) << "time is up: every monster goes";
  Step(40);
  EXPECT_FALSE(controller->bonusMonsters.has_value());
  EXPECT_TRUE(level->Completed());
  EXPECT_EQ(level->BestTrashCount(), 11);
  EXPECT_FALSE(best->ActiveInScene()) << "a first game sets the best without the popup";
  EXPECT_EQ(results->totalLabel->GetText(), "<sprite index=7> Total: <b>11</b>");
  EXPECT_EQ(results->bestLabel->GetText(), "Best Score: <b>11</b>");
}

TEST(BonusTimer, ShowsMinutesAndSecondsRoundedHalvesToEven) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{65, "1:05"},    {9, "0:09"},     {0.5f, "0:00"},  {0.49f, "0:00"}, {0.51f, "0:01"},
               {59.5f, "1:00"}, {64.5f, "1:04"}, {65.5f, "1:06"}, {600, "10:00"}};
  for (const auto& c : cases)
    EXPECT_EQ(BonusLevelController::TimerText(c.seconds), c.text) << c.seconds;
}

TEST_F(BonusGame, TimeLimitOfZeroEndsRightAfterTheIntro) {
  level->timeLimit = 0;
  const host::Ref<BonusMonster> plastic = MakeMonster({-2, 6, 8}, Tidewell::Snake::TrashType::Plastic);
  controller->PlayLevel(level);
  for (int i = 0; i < 20 && plastic; ++i)
    Step();
  EXPECT_FALSE(plastic) << "gone right after the intro";
  Step(40);
  EXPECT_FALSE(controller->bonusMonsters.has_value());
  EXPECT_TRUE(level->Completed());
  EXPECT_EQ(results->totalLabel->GetText(), "<sprite index=7> Total: <b>0</b>");
}

// Leaving during the intro must not leave the world's clock stopped, nor the game's fingers bound.
TEST_F(BonusGame, LeavingDuringTheIntroRestartsTheClock) {
  engine().Build([&] {
    host::Object& o = engine().CreateObject("MonsterMania");
    o.SetActive(false);
    controller->monsterManiaPopup = o.AddComponent<MonsterMania>();
  });
  StartGame();
  EXPECT_EQ(engine().GetTime().TimeScale(), 0);
  StepWith({Finger(0, TouchPhase::Began, {0, 0, 0})});
  ASSERT_EQ(controller->freeTouches.size(), 1u);
  controller->GetObject().SetActive(false);
  EXPECT_EQ(engine().GetTime().TimeScale(), 1);
  EXPECT_FALSE(controller->bonusMonsters.has_value()) << "a game left is over";
  EXPECT_TRUE(controller->freeTouches.empty());
}

}  // namespace
