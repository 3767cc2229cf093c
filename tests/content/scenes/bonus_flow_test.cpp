// A bonus level played through the real menu on the shipped content: from the map's play control to
// the results, with fingers that grab items off the belt and flick them into the monsters.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/bonus/bonus_level_controller.h"
#include "game/bonus/bonus_monster.h"
#include "game/bonus/bonus_trash.h"
#include "game/bonus/bonus_trash_spawner.h"
#include "game/progress/bonus_level.h"
#include "game/progress/economy.h"
#include "game/progress/snake_level.h"
#include "game/screens/bonus_game_over.h"
#include "main_flow_fixture.h"

namespace {

namespace Snake = Tidewell::Snake;
namespace Paths = Tidewell::Content::MainPaths;
using host::TouchPhase;
using host::Vec2;
using host::Vec3;
using Snake::BonusMonster;
using Snake::BonusTrash;

class BonusFlow : public main_flow::MainFlow {
 protected:
  // The yard opens once the harbour has a star.
  void OpenTheYard() {
    auto harbour = std::dynamic_pointer_cast<Snake::SnakeLevel>(main_flow::Shipped()->FindLevel("Harbour"));
    engine().GetPrefs().SetInt(harbour->StarsKey(), 1);
  }
  Snake::BonusLevelController& Bonus() {
    return *dynamic_cast<Snake::BonusLevelController*>(Shell().levelControllers.at(1).Get());
  }
  std::vector<BonusMonster*> Monsters() { return engine().FindAll<BonusMonster>(); }
  BonusMonster* MonsterOf(Snake::TrashType kind) {
    for (BonusMonster* m : Monsters())
      if (m->Type() == kind) return m;
    return nullptr;
  }
  Vec2 Pixels(Vec3 world) { return host::Camera::Main(engine())->WorldToScreen(world).xy(); }

  void Touch(TouchPhase phase, Vec3 world) {
    host::FrameInput in;
    in.touches.push_back({kThrowFinger, phase, Pixels(world), {}});
    engine().GetInput().Queue(std::move(in));
    Step();
  }
  // The first item on the belt that has come well into view (one being swallowed has left the belt).
  BonusTrash* ItemInView() {
    for (const auto& ref : Snake::BonusTrashSpawner::Instance()->RegisteredTrash()) {
      auto* item = dynamic_cast<BonusTrash*>(ref.Get());
      if (item && item->appeared && item->GetObject().Parent() && !item->IsTouched() &&
          item->GetObject().Position().x < 3.5f)
        return item;
    }
    return nullptr;
  }
  // A finger takes the item, carries it along the belt under the monster of its kind, then flicks it
  // straight up at the monster: a throw that flies into depth with no sideways drift.
  void FlickIntoItsMonster(BonusTrash& item) {
    BonusMonster* monster = MonsterOf(item.Type());
    ASSERT_NE(monster, nullptr);
    const Vec3 from = item.GetObject().Position();
    const Vec3 target = monster->GetObject().Position();
    const Vec3 under{target.x, from.y + 0.3f, 0};
    const Vec3 release{target.x, target.y - 0.8f, 0};
    Touch(TouchPhase::Began, from);
    for (int i = 1; i <= 6; ++i)
      Touch(TouchPhase::Moved, from + (under - from) * (i / 6.0f));
    for (int i = 1; i <= 6; ++i)
      Touch(TouchPhase::Moved, under + (release - under) * (i / 6.0f));
    Touch(TouchPhase::Ended, release);
  }
  int PointsOf(const std::vector<BonusMonster*>& monsters) {
    int total = 0;
    for (const BonusMonster* m : monsters)
      for (int n : m->Trash())
        total += n;
    return total;
  }
  // Plays a game from the intro: `throws` items flicked at their monsters as they come into view, then
  // the clock runs out. The points scored.
  int PlayGame(int throws) {
    EXPECT_TRUE(FramesUntil([&] { return Shown(Paths::kMonsterMania); }, 60));
    // An interstitial after "Play again" lies over the intro until it ends, and takes the presses.
    EXPECT_TRUE(FramesUntil([&] { return !engine().GetAds().IsShowingAd(); }, 600));
    Click(Paths::kMonsterManiaClose);
    const std::vector<BonusMonster*> monsters = Monsters();
    for (int i = 0; i < throws; ++i) {
      EXPECT_TRUE(FramesUntil([&] { return ItemInView() != nullptr; }, 600));
      const int before = PointsOf(monsters);
      FlickIntoItsMonster(*ItemInView());
      EXPECT_TRUE(FramesUntil([&] { return PointsOf(monsters) > before; }, 90)) << "throw " << i;
    }
    const int points = PointsOf(monsters);
    // Time is up when the monsters go.
    EXPECT_TRUE(FramesUntil([&] { return Monsters().empty(); }, 60 * 70));
    return points;
  }

  static constexpr int kThrowFinger = 3;
};

TEST_F(BonusFlow, MapPlayControlStartsTheGameAndItsEndIsRecordedAndPaid) {
  OpenTheYard();
  StartApp();
  ToMap();
  PlayFromMap("RecyclingYard");
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kMonsterMania); }, 60));
  const auto level = Snake::BonusLevelController::Config();
  ASSERT_TRUE(level);
  EXPECT_EQ(level->Name(), "RecyclingYard");
  EXPECT_TRUE(Shown(Paths::kBonusUI));
  EXPECT_EQ(TextAt(Paths::kMonsterManiaMessage),
            "Monsters have come to roam the Recycling Yard! Tap and hold each waste item to see where it "
            "belongs.");
  EXPECT_EQ(engine().GetTime().TimeScale(), 0);
  const Vec3 camera = host::Camera::Main(engine())->GetObject().Position();
  EXPECT_EQ(camera.x, 0);
  EXPECT_EQ(camera.y, 0);
  // One monster per kind of the level, in kind order.
  std::vector<Snake::TrashType> kinds;
  for (const BonusMonster* m : Monsters())
    kinds.push_back(m->Type());
  EXPECT_EQ(kinds, level->TrashTypes);

  std::array<int, Snake::kTrashKinds> walletBefore{};
  for (int k = 0; k < Snake::kTrashKinds; ++k)
    walletBefore[k] = Snake::Economy::GetTrash(Snake::TrashFromIndex(k));
  const std::vector<BonusMonster*> monsters = Monsters();
  const int first = PlayGame(3);
  EXPECT_EQ(first, 1 + 2 + 3) << "three hits in a row score the rising multiplier";
  EXPECT_FALSE(level->Completed()) << "not before the monsters' last half second";
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kBonusResults); }, 120));
  EXPECT_TRUE(level->Completed());
  EXPECT_EQ(level->BestTrashCount(), first);
  EXPECT_FALSE(Shown(Paths::kBestScorePopup)) << "a first game sets the best without the popup";
  EXPECT_EQ(TextAt("BonusResults/Total"), "<sprite index=7> Total: <b>6</b>");
  EXPECT_EQ(TextAt("BonusResults/Best"), "Best Score: <b>6</b>");
  // Three throws in a whole game: most items ride off unsorted, and each breaks the streak.
  const std::string tally = TextAt("BonusResults/Tally");
  EXPECT_EQ(tally.rfind("Hits: <b>3</b>   Misses: <b>", 0), 0u) << tally;
  EXPECT_NE(tally.find("</b>   Best: <b>x4</b>"), std::string::npos) << tally;
  EXPECT_EQ(tally.find("Misses: <b>0</b>"), std::string::npos) << tally;
  int credited = 0;
  for (int k = 0; k < Snake::kTrashKinds; ++k)
    credited += Snake::Economy::GetTrash(Snake::TrashFromIndex(k)) - walletBefore[k];
  EXPECT_EQ(credited, first) << "the wallet takes the points per kind, multiplier included";
  EXPECT_TRUE(Monsters().empty()) << "the monsters are gone at the end";

  // No run to go on with: no video is offered, and a reward that arrives anyway changes nothing.
  ASSERT_TRUE(Snake::UI::VideoReady());
  EXPECT_EQ(Tidewell::Content::FindPath(At(Paths::kBonusResults), "RewardVideo"), nullptr);
  Shell().HandleUserEarnedReward();
  Frame();
  Frame();
  EXPECT_TRUE(Shown(Paths::kBonusResults));
  EXPECT_FALSE(Shown(Paths::kBonusUI));

  // A better game: the best-score popup comes before the results.
  Click(Paths::kBonusPlayAgain);
  EXPECT_TRUE(FramesUntil([&] { return Shown(Paths::kMonsterMania); }, 120));
  // Behind the intro the clock shows the new game's whole time, and no multiplier is left over.
  EXPECT_EQ(TextAt(Paths::kBonusTimer),
            Snake::BonusLevelController::TimerText(static_cast<float>(level->timeLimit)));
  EXPECT_EQ(TextAt(Paths::kBonusMultiplier), "");
  const int second = PlayGame(4);
  EXPECT_EQ(second, 10);
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kBestScorePopup); }, 120));
  EXPECT_FALSE(Shown(Paths::kBonusResults));
  Click(Paths::kBestScoreClose);
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kBonusResults); }, 30));
  EXPECT_EQ(TextAt("BonusResults/Best"), "Best Score: <b>10</b>");

  Click(Paths::kBonusExit);
  EXPECT_TRUE(FramesUntil([&] { return Shell().CurrentScreen() == &At(Paths::kMapScreen); }, 120));
  EXPECT_FALSE(Snake::LevelController::Config());
  // The belt game's screens are off the history with it: Back goes home, once the interstitial that
  // leaving the level may show has let go of the screen.
  EXPECT_TRUE(FramesUntil([&] { return engine().GetAds().Card() == nullptr; }, 600));
  Click(Paths::kMapBack);
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kStartScreen));
}

}  // namespace
