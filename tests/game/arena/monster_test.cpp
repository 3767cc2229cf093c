// A monster's motion: its speed, the targets it draws, turning, dying, and growing its body.
#include <cmath>
#include <vector>

#include "game/arena/monster.h"
#include "game/progress/bonus_level.h"
#include "game/sound/one_shot_source.h"
#include "game/sound/sounds_system.h"
#include "host/audio.h"
#include "monster_fixture.h"
#include "support/expect_near.h"

namespace {

using arena_testing::LevelStarter;
using arena_testing::MonsterWorld;
using host::Object;
using host::Vec3;
using Tidewell::Snake::Monster;
using Tidewell::Snake::SnakeMonster;

// Drives monsters frame by frame and compares target, heading, speed and body with values worked
// out by hand. Scripted draws make retargeting countable, and a direct call to the steering shows
// one turn without moving the monster. Expected turns depend on the frame time below, so it has to
// match the length of one Step(). Later tests use the real SnakeMonster, since they need its own
// target draws inside the play area and its body links.
constexpr float kFrame = 1.0f / 60.0f;

// A monster whose new targets are scripted, so the retargeting can be followed draw by draw. Past the
// end of the script the last point is drawn again.
class ScriptedMonster : public Monster {
 public:
  std::vector<Vec3> draws;
  int calls = 0;

  // Opens up the protected steering call. It is not a pure query: it may redraw the target, and it
  // turns currentAngle by up to one frame's worth.
  Vec3 Wish() { return GetInputDirection(); }

 protected:
  void UpdateTarget() override {
    // With no script the target stays as the test set it, and the guard keeps the index below from
    // becoming -1.
    if (draws.empty()) return;
    target = draws[static_cast<std::size_t>(std::min<int>(calls, static_cast<int>(draws.size()) - 1))];
    // Counts draws past the end of the script too, so a test can see how many were made in total.
    ++calls;
  }
};

class MonsterMotion : public MonsterWorld {
 protected:
  ScriptedMonster& MakeScripted(Vec3 at = {}) {
    ScriptedMonster* made = nullptr;
    engine().Build([&] {
      Object& o = engine().CreateObject("scripted", &arena);
      o.SetPosition(at);
      made = &o.AddComponent<ScriptedMonster>();
    });
    return *made;
  }
  // The heading clockwise from +y, in degrees, of a point seen from the origin.
  static float HeadingOf(Vec3 p) { return std::atan2(p.x, p.y) * 57.29578f; }
};

// The monster's own speed is 3, so a level factor of 0.8 gives 2.4 and a factor of 2 gives 6.
// Without a level the result is 0.
TEST_F(MonsterMotion, TopSpeedIsTheMonstersSpeedTimesTheLevels) {
  auto bonus = std::make_shared<Tidewell::Snake::BonusLevel>("Belt");
  bonus->monstersSpeed = 2;
  const struct {
    const char* name;
    std::shared_ptr<Tidewell::Snake::Level> current;
    float expected;
  } cases[] = {
      {"snake level at 0.8", level, 2.4f},
      {"any kind of level", bonus, 6},
      {"no level", nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LevelStarter::SetConfig(c.current);
    // Each case needs a new monster made after SetConfig, and the speed must be there as soon as
    // it is built, without a step.
    EXPECT_FLOAT_EQ(MakeScripted().MaxMoveSpeed, c.expected);
  }
}

// Distance is measured in x and y only: (0, 0.5, 40) counts as 0.5 away and is redrawn. In the
// last case 0.5 and 0.7 are both rejected, so the third draw is the one kept.
TEST_F(MonsterMotion, TargetsNearerThanOneUnitAreRedrawnBeforeSteering) {
  const struct {
    const char* name;
    Vec3 target;
    std::vector<Vec3> draws;
    int calls;
    Vec3 kept;
  } cases[] = {
      // Steering toward the old target would turn the other way.
      {"0.9 units away", {0.9f, 0, 0}, {{-5, 5, 0}}, 1, {-5, 5, 0}},
      {"exactly one unit away is far enough", {1, 0, 0}, {{-5, 5, 0}}, 0, {1, 0, 0}},
      {"height plays no part", {0, 0.5f, 40}, {{-5, 5, 0}}, 1, {-5, 5, 0}},
      {"draws on until one is far enough",
       {0.2f, 0, 0},
       {{0.5f, 0, 0}, {0, 0.7f, 0}, {-3, 3, 0}},
       3,
       {-3, 3, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedMonster& m = MakeScripted();
    m.target = c.target;
    m.draws = c.draws;
    Step();
    EXPECT_EQ(m.calls, c.calls);
    testing_support::ExpectNear(m.target, c.kept);
    const float maxTurn = kFrame * m.MaxMoveSpeed * m.turnSpeedMultiplier * 57.29578f;
    const float toward = HeadingOf(c.kept);
    // The monster starts at heading 0 and turns at most maxTurn towards the kept target. For (-5,
    // 5) the heading is -45, so the angle must come out negative; steering by the old target on +x
    // would make it positive.
    EXPECT_NEAR(m.currentAngle, std::copysign(std::min(maxTurn, std::fabs(toward)), toward), 1e-3f);
    m.GetObject().Destroy();
    // Destroy only marks the object, so a step is needed to remove it before the next case builds
    // at the same spot.
    Step();
  }
}

TEST_F(MonsterMotion, WhenNoDrawIsFarEnoughTheFarthestIsKeptAndTheFrameEnds) {
  ScriptedMonster& m = MakeScripted();
  // The farthest draw, at 0.6, is neither first nor last, so keeping simply the first or the
  // latest draw would fail.
  m.draws = {{0.1f, 0, 0}, {0, -0.6f, 0}, {0.3f, 0, 0}};
  Step();
  EXPECT_EQ(m.calls, Monster::kMaxTargetDraws);
  testing_support::ExpectNear(m.target, {0, -0.6f, 0});

  // Standing on the target leaves no way to turn: the wish keeps its heading and is still a full step.
  m.draws = {m.GetObject().Position()};
  // A heading other than zero tells a kept angle from one reset to 0.
  m.currentAngle = 30;
  const Vec3 wish = m.Wish();
  EXPECT_FLOAT_EQ(m.currentAngle, 30);
  EXPECT_NEAR(wish.Length(), 1, 1e-6f);
}

TEST_F(MonsterMotion, WishIsAUnitVectorThatTurnsTheShortWayAtTheTurnRate) {
  ScriptedMonster& m = MakeScripted();
  m.target = {0, 30, 0};
  Step();  // for a frame time
  // The step moved the monster, and the headings below are reckoned from the origin.
  m.GetObject().SetPosition({});
  const float maxTurn = kFrame * m.MaxMoveSpeed * m.turnSpeedMultiplier * 57.29578f;
  const struct {
    const char* name;
    float from;
    Vec3 target;
    float after;
  } cases[] = {
      {"up, target right", 0, {10, 0, 0}, maxTurn},
      {"up, target left", 0, {-10, 0, 0}, -maxTurn},
      {"across the wrap", 350, {1, 10, 0}, 350 + maxTurn},  // heading 5.7: on through 360
      {"within one step lands on it", 2, {0, 10, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m.currentAngle = c.from;
    m.target = c.target;
    const Vec3 wish = m.Wish();
    EXPECT_NEAR(m.currentAngle, c.after, 1e-3f);
    EXPECT_NEAR(wish.Length(), 1, 1e-6f);
    // Headings run clockwise from +y, so x is the sine: 90 degrees points along +x.
    EXPECT_NEAR(wish.x, std::sin(m.currentAngle * 0.017453292f), 1e-6f);
  }
}

TEST_F(MonsterMotion, StartsAtOnceAndReachesItsTopSpeed) {
  ScriptedMonster& m = MakeScripted();
  m.target = {0, -30, 0};
  // Already facing the target, so no turn bends the path and all the travel shows in y.
  m.currentAngle = 180;
  Step();
  EXPECT_TRUE(m.IsMoving()) << "a monster never waits for input";
  // Together with the step above this makes 120 frames, or two seconds.
  Step(119);
  EXPECT_NEAR(m.moveSpeed, 2.4f, 1e-3f);
  EXPECT_LT(m.GetObject().Position().y, -2);
}

TEST_F(MonsterMotion, DiesOnceWithItsSoundAndEffectUnderItsParent) {
  host::AudioClips clips;
  const host::ClipRef destroyClip = clips.Register({"crunch", 0.5f, ""});
  Tidewell::Snake::SoundsSystem* sounds = nullptr;
  engine().Build([&] {
    sounds = &engine().CreateObject("Sounds").AddComponent<Tidewell::Snake::SoundsSystem>();
    sounds->sourceTemplate = Tidewell::Snake::OneShotSourceTemplate();
    sounds->monsterDestroy = destroyClip;
  });
  // Moves the parent off the origin so that local and world positions differ: world x 5 is local x
  // 2. An effect placed by the wrong one would miss the spot.
  arena.SetPosition({3, 0, 0});
  ScriptedMonster& m = MakeScripted({5, 2, 1});
  m.dieEffect = host::Template("poof", [](Object&) {});
  m.target = {5, 20, 0};
  Step(10);
  ASSERT_TRUE(m.IsMoving());
  const Vec3 at = m.GetObject().Position();

  EXPECT_TRUE(m.Die());
  EXPECT_FALSE(m.Die()) << "already dead";
  EXPECT_TRUE(m.dead);
  EXPECT_EQ(m.moveSpeed, 0);
  EXPECT_TRUE(m.GetObject().IsPendingDestroy());
  int effects = 0;
  for (Object* child : arena.Children()) {
    // No step has run since the death, so the dying monster is still among the children and has to
    // be skipped by name.
    if (child->Name() != "poof") continue;
    ++effects;
    testing_support::ExpectNear(child->Position(), at);
  }
  EXPECT_EQ(effects, 1);
  int played = 0;
  for (Object* child : sounds->GetObject().Children()) {
    const auto* source = child->GetComponent<host::AudioSource>();
    if (source && source->Clip() == destroyClip && source->IsPlaying()) ++played;
  }
  EXPECT_EQ(played, 1) << "one sound for one death";
  Step();
  EXPECT_EQ(arena.ChildCount(), 1) << "the monster is gone, the effect stays";
}

// A field of 10 x 10 puts every target drawn 5 units inside its edges on its centre, so a monster there
// can never draw one a unit away.
TEST_F(MonsterMotion, AMonsterAtTheCentreOfATinyAreaKeepsMoving) {
  // The old area must be gone before the new one is built, or two would be live at once.
  area->GetObject().Destroy();
  Step();
  engine().Build([&] {
    area = &engine().CreateObject("Tiny").AddComponent<Tidewell::Snake::PlayArea>();
    area->size = {10, 10};
  });
  SnakeMonster& m = MakeMonster({0, 0, 0});
  Step(120);
  const Vec3 p = m.GetObject().Position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_TRUE(m.IsMoving());
  testing_support::ExpectNear(m.target, {0, 0, 0});
  EXPECT_LT(p.xy().Length(), 1.5f) << "it circles the only target there is";
}

// The spawner's object may sit anywhere; targets and steering agree in the world.
TEST_F(MonsterMotion, TargetsAreWorldPointsInsideTheAreaWhereverTheParentSits) {
  // Moved, turned and scaled so that mixing up frames shows: a local (15, 0) under this parent is
  // (30, 60) in the world, far outside the bounds checked below.
  Object& spawner = engine().CreateObject("spawner");
  spawner.SetPosition({30, 30, 2});
  spawner.SetLocalRotation(host::Quat::Euler(0, 0, 90));
  spawner.SetLocalScale({2, 2, 1});
  SnakeMonster& m = MakeMonster({0, 0, 0}, &spawner);
  for (int frame = 0; frame < 600; ++frame) {
    Step();
    // The field reaches 20 units from its centre, and targets are drawn 5 units inside its edges.
    ASSERT_LE(std::fabs(m.target.x), 15.0f) << frame;
    ASSERT_LE(std::fabs(m.target.y), 15.0f) << frame;
    ASSERT_TRUE(area->Contains(m.GetObject().Position())) << "wandered off at frame " << frame;
  }
}

TEST_F(MonsterMotion, GrowsTenLinksStackedOnItsHeadBesideIt) {
  SnakeMonster& m = MakeMonster({2, 3, 0});
  Step();
  int links = 0;
  for (auto* s = m.NextSegment(); s; s = s->NextSegment()) {
    ++links;
    // Links hang beside the head under the arena, not under the head, so its transform does not
    // carry them along.
    EXPECT_EQ(s->GetObject().Parent(), &arena);
  }
  EXPECT_EQ(links, SnakeMonster::kBodyLength);

  SnakeMonster& bare = MakeMonster({-2, 3, 0}, nullptr, false);
  Step();
  EXPECT_EQ(bare.NextSegment(), nullptr);
  EXPECT_TRUE(bare.IsMoving());
}

}  // namespace
