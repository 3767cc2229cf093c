// A bonus monster: swallowing items of its kind, scoring, its selection effect, its rocking and walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bonus_fixture.h"
#include "support/expect_near.h"

namespace {

using bonus_testing::BonusWorld;
using bonus_testing::kFrame;
using host::TouchPhase;
using host::Vec3;
using testing_support::ExpectNear;
using Tidewell::Snake::BonusLevelController;
using Tidewell::Snake::BonusMonster;
using Tidewell::Snake::BonusTrash;
using Tidewell::Snake::FrameAnimation;
using Tidewell::Snake::FrameAnimationSet;

int CountOf(const BonusMonster& m, Tidewell::Snake::TrashType kind) {
  return m.Trash()[static_cast<std::size_t>(Tidewell::Snake::TrashIndex(kind))];
}

class BonusMonsterWorld : public BonusWorld {
 protected:
  // An item already on its way into depth, as a throw leaves it.
  BonusTrash& Thrown(Vec3 at, const std::string& sprite, Vec3 velocity = {0, 2, 6}) {
    BonusTrash& item = MakeItem(at, sprite);
    item.GetObject().SetParent(nullptr);
    item.velocity = velocity;
    return item;
  }
  // "Eat" lasting `eatFrames` tenths of a second, and "Random".
  static std::shared_ptr<FrameAnimationSet> Figure(int eatFrames) {
    auto set = std::make_shared<FrameAnimationSet>("Monster");
    set->animations = {FrameAnimation{"Eat", eatFrames, 10, false}, FrameAnimation{"Random", 5, 10, false}};
    return set;
  }
};

// A monster takes the items of its kind that touch it: the hit scores the multiplier as it was and
// raises it, the item stops at once, is pulled into the mouth over 0.3 s and only then goes, with the
// eating and collect sounds. Items of another kind fly through untouched and land as misses.
TEST_F(BonusMonsterWorld, SwallowsItemsOfItsKindAndLetsOthersFlyOn) {
  const struct {
    const char* name;
    const char* sprite;
    bool swallowed;
  } cases[] = {{"its kind", "2bottle", true}, {"another kind", "1paper", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BonusLevelController::Miss();
    BonusLevelController::Hit();
    BonusLevelController::Hit();  // the multiplier is 3
    BonusMonster& monster = MakeMonster({0, 0, 1.5f}, Tidewell::Snake::TrashType::Plastic);
    BonusTrash& item = Thrown({0, 0, 0}, c.sprite);
    host::Ref<host::Object> itemObject = item.GetObject();
    const int eatingBefore = Played(eating), collectBefore = Played(collect);

    int frames = 0;
    while (itemObject && item.velocity.Length() > 0 && frames < 200) {
      StepWith({});
      ++frames;
    }
    if (!c.swallowed) {
      EXPECT_FALSE(itemObject) << "flew through and landed";
      EXPECT_EQ(CountOf(monster, Tidewell::Snake::TrashType::Paper), 0);
      EXPECT_EQ(BonusLevelController::multiplier, 1);
      monster.GetObject().Destroy();
      StepWith({});
      continue;
    }
    ASSERT_TRUE(itemObject);
    EXPECT_LT(frames, 5) << "stopped on the touch";
    EXPECT_EQ(CountOf(monster, Tidewell::Snake::TrashType::Plastic), 3);
    EXPECT_EQ(BonusLevelController::multiplier, 4);
    EXPECT_TRUE(monster.IsEating());

    // Each frame a step of the straight line from where it stopped to just in front of where the mouth
    // is now (the monster rocks and breathes, so the mouth moves a little), there by 70 % of the
    // swallow; from half way it shrinks into the mouth.
    const Vec3 origin = item.GetObject().Position();
    const float fullSize = item.GetObject().LocalScale().x;
    int pulled = 0;
    float lastSize = fullSize;
    while (itemObject) {
      EXPECT_EQ(Played(eating), eatingBefore) << "the sounds come at the end";
      StepWith({});
      ++pulled;
      if (!itemObject) break;
      const float t = std::min(1.0f, static_cast<float>(pulled) * kFrame / 0.3f);
      const Vec3 mouth = monster.MouthPosition() - Vec3{0, 0, 0.05f};
      ExpectNear(item.GetObject().Position(), Vec3::Lerp(origin, mouth, std::min(1.0f, t / 0.7f)));
      lastSize = item.GetObject().LocalScale().x;
      if (t < 0.45f) {
        EXPECT_GT(lastSize, 0.8f * fullSize) << "whole while it flies to the mouth";
      }
    }
    EXPECT_LT(lastSize, 0.2f * fullSize) << "seen going in before it is gone";
    EXPECT_NEAR(static_cast<float>(pulled), 0.3f / kFrame, 1.5f);
    EXPECT_EQ(Played(eating), eatingBefore + 1);
    EXPECT_EQ(Played(collect), collectBefore + 1);
    EXPECT_EQ(BonusLevelController::multiplier, 4) << "a swallowed item is no miss";
    monster.GetObject().Destroy();
    StepWith({});
  }
}

// Two items touching in the same frame both score, the second at the raised multiplier, and both are
// pulled into the mouth; the points stay readable after the monster has died and gone.
TEST_F(BonusMonsterWorld, TwoItemsInOneFrameBothScoreAndTheCountsOutliveTheMonster) {
  for (int i = 0; i < 9; ++i)
    BonusLevelController::Hit();  // the multiplier is 10
  BonusMonster& monster = MakeMonster({0, 0, 1.5f}, Tidewell::Snake::TrashType::Glass);
  host::Ref<host::Object> a = Thrown({-0.5f, 0, 0}, "3jar").GetObject();
  host::Ref<host::Object> b = Thrown({0.5f, 0, 0}, "3jar").GetObject();
  for (int i = 0; i < 40 && (a || b); ++i)
    StepWith({});
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(CountOf(monster, Tidewell::Snake::TrashType::Glass), 10 + 15);
  EXPECT_EQ(BonusLevelController::multiplier, 20);
  EXPECT_EQ(Played(collect), 2);

  const std::shared_ptr<const Tidewell::Snake::Snake::TrashCounts> counts = monster.Counts();
  host::Ref<host::Object> monsterObject = monster.GetObject();
  EXPECT_TRUE(monster.Die());
  EXPECT_FALSE(monster.Die());
  StepWith({});
  EXPECT_FALSE(monsterObject);
  EXPECT_EQ(
      (*counts)[static_cast<std::size_t>(Tidewell::Snake::TrashIndex(Tidewell::Snake::TrashType::Glass))],
      25);
  EXPECT_EQ(
      (*counts)[static_cast<std::size_t>(Tidewell::Snake::TrashIndex(Tidewell::Snake::TrashType::Paper))], 0);
}

// Contact decides, not flight: an item a finger drags into the monster is swallowed as well, and a
// monster without an eating animation still scores but never counts as eating.
TEST_F(BonusMonsterWorld, ADraggedItemIsSwallowedAndScoresWithoutAnAnimation) {
  const struct {
    const char* name;
    bool withPlayer;
  } cases[] = {{"with an eating animation", true}, {"without one", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BonusLevelController::Miss();
    BonusMonster& monster =
        MakeMonster({2, 0, 0}, Tidewell::Snake::TrashType::Metal, {1, 1, 1}, c.withPlayer);
    BonusTrash& item = MakeItem({0, -1, 0}, "4can");
    host::Ref<host::Object> itemObject = item.GetObject();
    StepWith({Finger(0, TouchPhase::Began, {0, -1, 0})});
    item.BindToFinger(0, &monster);
    for (int i = 1; i <= 4; ++i)
      StepWith({Finger(0, TouchPhase::Moved,
                       {0.5f * static_cast<float>(i), -1 + 0.25f * static_cast<float>(i), 0})});
    EXPECT_EQ(CountOf(monster, Tidewell::Snake::TrashType::Metal), 1);
    EXPECT_EQ(monster.IsEating(), c.withPlayer);
    for (int i = 0; i < 30 && itemObject; ++i)
      StepWith({Finger(0, TouchPhase::Stationary, {2, 0, 0})});
    EXPECT_FALSE(itemObject);
    EXPECT_EQ(BonusLevelController::multiplier, 2);
    monster.GetObject().Destroy();
    StepWith({});
  }
}

// The effect is stopped when the monster wakes and glows exactly while it is selected; without an
// authored one the first effect below the monster is taken.
TEST_F(BonusMonsterWorld, TheSelectionEffectFollowsIsSelected) {
  const struct {
    const char* name;
    bool authored;
  } cases[] = {{"authored", true}, {"found below it", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BonusMonster& monster = MakeMonster({0, 5, 0}, Tidewell::Snake::TrashType::Paper);
    host::ParticleEffect* effect = nullptr;
    host::ParticleEffect* decoy = nullptr;
    engine().Build([&] {
      host::Object& glow = monster.GetObject().CreateChild("Glow");
      glow.SetActive(false);
      decoy = &glow.AddComponent<host::ParticleEffect>();
      effect = &monster.GetObject().CreateChild("Selected").AddComponent<host::ParticleEffect>();
      if (c.authored) {
        monster.selectionEffect = effect;
      } else {
        std::swap(effect, decoy);  // the inactive child comes first
      }
    });
    StepWith({});
    EXPECT_EQ(monster.selectionEffect.Get(), effect);
    EXPECT_FALSE(effect->IsEmitting());
    EXPECT_TRUE(decoy->IsEmitting()) << "another effect is left alone";
    monster.Select(true);
    EXPECT_TRUE(monster.IsSelected());
    StepWith({});
    EXPECT_TRUE(effect->IsEmitting());
    monster.SetIsSelected(false);
    StepWith({});
    EXPECT_FALSE(effect->IsEmitting());
    monster.GetObject().Destroy();
    StepWith({});
  }
}

// The lean and the breath at their peaks: with no angular speed the phase alone sets them.
TEST_F(BonusMonsterWorld, ItRocksThreeDegreesAndBreathesFivePercent) {
  const struct {
    const char* name;
    float offset;
    float lean;
    float scale;
  } cases[] = {
      {"phase a quarter turn on", host::kPi / 2, 3, 0.95f},
      {"phase a quarter turn back", -host::kPi / 2, -3, 1.05f},
      {"phase zero", 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BonusMonster& monster = MakeMonster({0, 5, 0}, Tidewell::Snake::TrashType::Paper);
    StepWith({});
    EXPECT_GE(monster.period, 1.3f);
    EXPECT_LE(monster.period, 1.9f);
    EXPECT_GE(monster.offset, 0);
    EXPECT_LE(monster.offset, 5);
    monster.period = 0;
    monster.offset = c.offset;
    StepWith({});
    const host::Object& o = monster.GetObject();
    const Vec3 euler = o.LocalRotation().EulerAngles();
    EXPECT_NEAR(std::remainder(euler.z, 360.0f), c.lean, 1e-3f);
    EXPECT_NEAR(euler.x, 0, 1e-3f);
    EXPECT_NEAR(euler.y, 0, 1e-3f);
    ExpectNear(o.LocalScale(), {c.scale, c.scale, c.scale});
    monster.GetObject().Destroy();
    StepWith({});
  }
}

// Facing the player, it walks straight down the screen at its top speed, or stands when that is zero.
TEST_F(BonusMonsterWorld, ItFacesDownAndWalksStraightDownAtItsTopSpeed) {
  const struct {
    const char* name;
    float monstersSpeed;
    float topSpeed;
  } cases[] = {{"standing", 0, 0}, {"walking", 0.5f, 1.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    level->monstersSpeed = c.monstersSpeed;
    BonusMonster& monster = MakeMonster({1, 5, 0}, Tidewell::Snake::TrashType::Paper);
    EXPECT_FLOAT_EQ(monster.MaxMoveSpeed, c.topSpeed);
    monster.angle = 0;  // facing away; waking turns it round
    StepWith({});
    EXPECT_FLOAT_EQ(monster.angle, host::kPi);
    for (int i = 0; i < 120; ++i)
      StepWith({});
    const Vec3 at = monster.GetObject().Position();
    EXPECT_NEAR(at.x, 1, 1e-4f);
    if (c.topSpeed > 0) {
      EXPECT_LT(at.y, 5 - 1.0f) << "two seconds of walking, speeding up";
    } else {
      EXPECT_FLOAT_EQ(at.y, 5);
    }
    EXPECT_FLOAT_EQ(monster.angle, host::kPi);
    monster.GetObject().Destroy();
    StepWith({});
  }
}

// Between meals a random idle starts every 0.5 to 2 seconds from its beginning. A meal holds it off
// until "Eat" has run its length; an "Eat" of no known length holds it off for good.
TEST_F(BonusMonsterWorld, TheIdleComesEveryHalfToTwoSecondsBetweenMeals) {
  BonusMonster& monster = MakeMonster({0, 5, 0}, Tidewell::Snake::TrashType::Paper);
  Tidewell::Snake::FrameAnimationPlayer& player = *monster.eatAnimation;
  player.character = Figure(10);  // one second of eating
  StepWith({});
  EXPECT_EQ(player.animation, "Eat");
  EXPECT_FALSE(player.playing);
  EXPECT_FALSE(monster.IsEating());
  EXPECT_GE(monster.randomAnimationCooldown, 0.5f - kFrame);
  EXPECT_LE(monster.randomAnimationCooldown, 2);

  // The starts of the idle over a minute: each a fresh "Random" from its first frame.
  std::vector<int> starts;
  float last = monster.randomAnimationCooldown;
  for (int frame = 0; frame < 3600; ++frame) {
    StepWith({});
    if (monster.randomAnimationCooldown > last) {
      starts.push_back(frame);
      EXPECT_EQ(player.animation, "Random");
      EXPECT_TRUE(player.playing);
      EXPECT_LE(player.time, kFrame);
      EXPECT_GE(monster.randomAnimationCooldown, 0.5f);
      EXPECT_LE(monster.randomAnimationCooldown, 2);
    }
    last = monster.randomAnimationCooldown;
  }
  ASSERT_GE(starts.size(), 30u);
  int shortest = 1 << 30, longest = 0;
  for (std::size_t i = 1; i < starts.size(); ++i) {
    shortest = std::min(shortest, starts[i] - starts[i - 1]);
    longest = std::max(longest, starts[i] - starts[i - 1]);
  }
  EXPECT_GE(shortest, 30);
  EXPECT_LE(longest, 121);
  EXPECT_LT(shortest, 60) << "the whole range is used";
  EXPECT_GT(longest, 90);

  // A meal: no idle while "Eat" runs its second, then the idle comes back.
  Thrown({0, 5, -1.2f}, "1paper");
  StepWith({});
  ASSERT_TRUE(monster.IsEating());
  int eatingFrames = 1;
  for (int frame = 0; frame < 240 && player.animation != "Random"; ++frame) {
    StepWith({});
    if (monster.IsEating()) ++eatingFrames;
  }
  EXPECT_NEAR(eatingFrames, 60, 2);
  EXPECT_EQ(player.animation, "Random");

  // Without a known length the meal never ends.
  player.character = nullptr;
  Thrown({0, 5, -1.2f}, "1paper");
  for (int frame = 0; frame < 300; ++frame)
    StepWith({});
  EXPECT_TRUE(monster.IsEating());
  EXPECT_EQ(player.animation, "Eat");
}

}  // namespace
