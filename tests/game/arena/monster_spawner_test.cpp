// The monster spawner: how many and when, where they start out of view, and which template it copies.
#include <map>
#include <memory>
#include <vector>

#include "game/arena/hero.h"
#include "game/behaviours/utility_extensions.h"
#include "game/progress/bonus_level.h"
#include "monster_fixture.h"

namespace {

using arena_testing::LevelStarter;
using arena_testing::MonsterWorld;
using host::Object;
using host::Vec3;
using Tidewell::Snake::Economy;
using Tidewell::Snake::MonsterSpawner;
using Tidewell::Snake::SnakeMonster;
using Tidewell::Snake::SnakeMonsterTemplate;
using Tidewell::Snake::UtilityExtensions;

// Builds a level, hero, economy and spawner, steps the engine, and compares the spawner's monster
// list with the game clock and the play area's edge. The level set by MonsterWorld is the shared
// input: tests write its counts, cooldown and trash kinds first, then make the spawner, then step.
// The hero acts as a second switch, since timed spawns wait until it has a speed. A second fixture
// leaves the spawner out and asks the economy directly which template it draws for a level.
constexpr float kFrame = 1.0f / 60.0f;

// Monsters without shapes, so none of them dies in a collision while the spawner is watched.
host::TemplateOf<SnakeMonster> GhostTemplate() {
  return {"ghost", [](Object& root) { root.AddComponent<SnakeMonster>(); }};
}

class MonsterSpawning : public MonsterWorld {
 protected:
  MonsterSpawning() {
    engine().Build([&] {
      economy = &engine().CreateObject("Economy").AddComponent<Economy>();
      // Plastic is also the one kind MonsterWorld lists in the level, so a draw finds this
      // template unless a test changes the kinds.
      economy->monsterTemplates = {{Tidewell::Snake::TrashType::Plastic, GhostTemplate()}};
      hero = &MakeHero();
    });
  }

  // Without an input manager the hero only moves once a test sets it going.
  Tidewell::Snake::Hero& MakeHero() {
    return engine().CreateObject("hero").AddComponent<Tidewell::Snake::Hero>();
  }
  MonsterSpawner& MakeSpawner(Vec3 at = {0, 0, 3}) {
    MonsterSpawner* made = nullptr;
    // The hero is assigned inside the build, so the spawner has it before its first frame.
    engine().Build([&] {
      Object& o = engine().CreateObject("MonsterSpawner");
      o.SetPosition(at);
      made = &o.AddComponent<MonsterSpawner>();
      made->snake = hero;
    });
    return *made;
  }
  void StartHero() { hero->moveSpeed = 0.1f; }
  double Now() { return engine().GetTime().GameTime(); }
  // Steps until the spawner's count differs from `from`; the game time of that frame.
  double StepUntilCountLeaves(const MonsterSpawner& spawner, std::size_t from, int maxFrames = 2000) {
    // At kFrame a step, 2000 frames are about 33 seconds, well beyond the 5 second cooldown waited
    // for here. Running out records a failure but still returns a time, so callers assert the new
    // count before using the gap.
    for (int i = 0; i < maxFrames; ++i) {
      Step();
      if (spawner.monsters.size() != from) return Now();
    }
    ADD_FAILURE() << "the count stayed at " << from;
    return Now();
  }
  // Spawns happen on whole frames, so a cooldown of 5 must give a gap above 5 and at most 5.0168:
  // one frame of 0.0167 plus 0.0001 for rounding.
  static void ExpectGapJustOver(double gap, double cooldown) {
    EXPECT_GT(gap, cooldown);
    EXPECT_LE(gap, cooldown + kFrame + 1e-4) << "not the first frame past the cooldown";
  }

  Economy* economy = nullptr;
  Tidewell::Snake::Hero* hero = nullptr;
};

TEST_F(MonsterSpawning, StartsWithTheLevelsCountThenAddsOnePerCooldownUpToTheMaximum) {
  level->startMonsterCount = 2;
  level->maxMonsterCount = 4;
  level->monsterSpawnCooldown = 5;
  StartHero();
  MonsterSpawner& spawner = MakeSpawner();
  Step();
  ASSERT_EQ(spawner.monsters.size(), 2u);
  EXPECT_EQ(MonsterSpawner::Instance(), &spawner);
  // The start count sets the cooldown going as well: the third monster is due 5 seconds after this
  // frame.
  const double start = Now();

  const double third = StepUntilCountLeaves(spawner, 2);
  ASSERT_EQ(spawner.monsters.size(), 3u);
  ExpectGapJustOver(third - start, 5);
  const double fourth = StepUntilCountLeaves(spawner, 3);
  ASSERT_EQ(spawner.monsters.size(), 4u);
  ExpectGapJustOver(fourth - third, 5);

  // Ten seconds, two full cooldowns, in which a spawner without a limit would add more.
  Step(600);
  EXPECT_EQ(spawner.monsters.size(), 4u) << "never past the maximum";

  // A death in view takes the monster off the count before it dies.
  Object& victim = *spawner.monsters[1].Get();
  spawner.RemoveMonster(victim);
  victim.GetComponent<SnakeMonster>()->Die();
  // No step has run since the removal, so this is still the time of the last frame at the maximum.
  // The next wait counts from here, not from the fourth arrival some ten seconds earlier.
  const double lastFull = Now();
  ASSERT_EQ(spawner.monsters.size(), 3u);
  const double fifth = StepUntilCountLeaves(spawner, 3);
  EXPECT_EQ(spawner.monsters.size(), 4u);
  ExpectGapJustOver(fifth - lastFull, 5);
}

TEST_F(MonsterSpawning, PausesWhileTheHeroWaits) {
  level->startMonsterCount = 1;
  level->maxMonsterCount = 3;
  level->monsterSpawnCooldown = 2;
  MonsterSpawner& spawner = MakeSpawner();
  // Twenty seconds, or ten cooldowns, with the hero's speed never set.
  Step(1200);
  EXPECT_EQ(spawner.monsters.size(), 1u) << "only the start count while the hero has not moved";
  StartHero();
  Step();
  EXPECT_EQ(spawner.monsters.size(), 2u) << "long past the cooldown, one arrives at once";
  // One second is shorter than the 2 second cooldown, so another arrival here would mean that
  // missed spawns had been saved up.
  Step(60);
  EXPECT_EQ(spawner.monsters.size(), 2u) << "and only one";
}

TEST_F(MonsterSpawning, EveryMonsterStartsOnTheStripInsideTheEdgeOutOfView) {
  level->startMonsterCount = 60;
  level->maxMonsterCount = 60;
  MoveCamera({6, -4, -10});
  // The spawner stands off the area's centre, so positions measured from it instead of from the
  // area would leave the strip. Only its depth of 3 carries over to the monsters.
  MonsterSpawner& spawner = MakeSpawner({-3, 2, 3});
  Step();
  ASSERT_EQ(spawner.monsters.size(), 60u);
  for (const auto& m : spawner.monsters) {
    const Object& o = *m.Get();
    EXPECT_EQ(o.Parent(), &spawner.GetObject());
    const Vec3 p = o.Position();
    // The area is 40 x 40 around the origin, so a distance of 1 to 2 puts the larger of |x| and
    // |y| between 18 and 19.
    const float inside = area->EdgeDistanceFrom(p);
    // At rest they have moved a hair's breadth by the end of their first frame.
    EXPECT_GE(inside, 1 - 1e-3f) << p.x << ", " << p.y;
    EXPECT_LE(inside, 2 + 1e-3f) << p.x << ", " << p.y;
    EXPECT_FALSE(UtilityExtensions::IsInCameraFrame(p)) << p.x << ", " << p.y;
    EXPECT_FLOAT_EQ(p.z, 3) << "the spawner's depth";
  }
}

TEST_F(MonsterSpawning, NoTemplateForTheDrawnKindSpawnsNothingAndKeepsTheCooldown) {
  level->TrashTypes = {Tidewell::Snake::TrashType::Glass};
  level->startMonsterCount = 2;
  level->monsterSpawnCooldown = 1;
  StartHero();
  MonsterSpawner& spawner = MakeSpawner();
  Step(300);
  EXPECT_TRUE(spawner.monsters.empty());
  // Five cooldowns pass without a spawn, and the failed tries must not count as one.
  EXPECT_EQ(spawner.lastSpawn, 0);
}

TEST_F(MonsterSpawning, OutsideASnakeLevelNothingIsSpawned) {
  auto bonus = std::make_shared<Tidewell::Snake::BonusLevel>("Belt");
  // Plastic has a template, so an empty list below is due to the kind of level and not to a failed
  // draw.
  bonus->TrashTypes = {Tidewell::Snake::TrashType::Plastic};
  for (const std::shared_ptr<Tidewell::Snake::Level>& current :
       {std::shared_ptr<Tidewell::Snake::Level>(bonus), std::shared_ptr<Tidewell::Snake::Level>()}) {
    LevelStarter::SetConfig(current);
    // Rules out a waiting hero as the reason why nothing spawns.
    StartHero();
    MonsterSpawner& spawner = MakeSpawner();
    Step(600);
    EXPECT_TRUE(spawner.monsters.empty());
    spawner.GetObject().Destroy();
  }
}

class GarbageMonster : public MonsterWorld {
 protected:
  GarbageMonster() {
    engine().Build([&] { economy = &engine().CreateObject("Economy").AddComponent<Economy>(); });
    // Paper appears twice so that the tests can tell the first match from a later one by its
    // address.
    economy->monsterTemplates = {{Tidewell::Snake::TrashType::Paper, GhostTemplate()},
                                 {Tidewell::Snake::TrashType::Plastic, GhostTemplate()},
                                 {Tidewell::Snake::TrashType::Paper, GhostTemplate()}};
  }
  // Replaces the level's kinds for later draws too. The result points into monsterTemplates, so it
  // holds only while that list is left alone.
  const SnakeMonsterTemplate* Draw(std::vector<Tidewell::Snake::TrashType> kinds) {
    level->TrashTypes = std::move(kinds);
    return economy->GetGarbageMonster(*level);
  }
  Economy* economy = nullptr;
};

TEST_F(GarbageMonster, TheFirstTemplateOfTheDrawnKindOrNone) {
  const auto& templates = economy->monsterTemplates;
  EXPECT_EQ(Draw({Tidewell::Snake::TrashType::Paper}), &templates[0]) << "the first of its kind";
  EXPECT_EQ(Draw({Tidewell::Snake::TrashType::Plastic}), &templates[1]);
  EXPECT_EQ(Draw({Tidewell::Snake::TrashType::Glass}), nullptr) << "no template of that kind";
  EXPECT_EQ(Draw({}), nullptr) << "a level that lists no kind";

  std::map<const SnakeMonsterTemplate*, int> drawn;
  for (int i = 0; i < 2000; ++i)
    ++drawn[Draw({Tidewell::Snake::TrashType::Paper, Tidewell::Snake::TrashType::Plastic})];
  // Exactly two entries also shows that the second Paper template, index 2, is never drawn.
  ASSERT_EQ(drawn.size(), 2u) << "each call draws anew";
  // Kinds are drawn evenly, not templates: Paper may take 900 to 1100 of 2000 draws, while an even
  // pick among the three templates would give it about 1333.
  EXPECT_NEAR(drawn[&templates[0]] / 2000.0, 0.5, 0.05);
}

TEST_F(GarbageMonster, CopiesStandForTheTemplatesKind) {
  const SnakeMonsterTemplate* tmpl = Draw({Tidewell::Snake::TrashType::Plastic});
  ASSERT_NE(tmpl, nullptr);
  SnakeMonster* copy = tmpl->Instantiate(engine(), &arena);
  ASSERT_NE(copy, nullptr);
  // GhostTemplate sets no trashType, so the kind is expected from the economy's entry.
  EXPECT_EQ(copy->trashType, Tidewell::Snake::TrashType::Plastic);
  EXPECT_EQ(copy->GetObject().Parent(), &arena);
  // An entry without a template gives null instead of a copy.
  EXPECT_EQ(SnakeMonsterTemplate{}.Instantiate(engine(), &arena), nullptr);
}

}  // namespace
