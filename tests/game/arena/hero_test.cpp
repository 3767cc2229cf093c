// The hero: speed, steering, boosting, eating trash, what kills it, and its grace after a continue.
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "game/arena/hero_fixture.h"
#include "game/arena/snake_fixture.h"
#include "game/presentation/character.h"
#include "game/presentation/character_type.h"
#include "game/progress/bonus_level.h"
#include "host/camera.h"
#include "host/render.h"
#include "support/input_script.h"

namespace {

using arena_testing::HeroWorld;
using arena_testing::LevelStarter;
using arena_testing::MakeTrash;
using arena_testing::SolidSegmentTemplate;
using arena_testing::SteeredSnake;
using host::Vec2;
using host::Vec3;
using Tidewell::Snake::Character;
using Tidewell::Snake::CharacterType;
using Tidewell::Snake::Hero;
using Tidewell::Snake::SnakeLevel;
using Tidewell::Snake::SnakeSegment;
using Tidewell::Snake::Trash;

// Plays a real hero through scripted finger input, frame by frame, and checks its speed, its
// counts, its body and whether it is stuck. A test first starts a level, then builds the hero,
// then steers it, mostly straight down the screen at things laid in its path. At level speed 1 the
// hero gains speed evenly for 2 seconds up to 3 units a second, and the frame limits and distances
// in the tests rest on that. Tests that loop over cases restart the world and make the services
// again each time, so nothing carries over between cases.
constexpr float kFrame = 1.0f / 60.0f;

// Makes a group with a single figure. The template's function keeps its own copy of the
// multiplier, since it runs later, when a hero builds the figure, after this call has returned.
std::shared_ptr<CharacterType> GroupOf(float speedMultiplier) {
  auto group = std::make_shared<CharacterType>("Raccoons");
  Tidewell::Snake::CharacterTemplate entry;
  entry.figure = {"Raccoon", [speedMultiplier](host::Object& root) {
                    root.AddComponent<Character>().SpeedMultiplier = speedMultiplier;
                  }};
  group->Characters.push_back(entry);
  return group;
}

class HeroTest : public HeroWorld {
 protected:
  HeroTest() { MakeServices(); }

  // Call this before MakeHero: the hero has its top speed and figure as soon as it is built, so a
  // level set up later would come too late for the checks that follow.
  std::shared_ptr<SnakeLevel> StartSnakeLevel(float heroSpeed = 1,
                                              std::shared_ptr<CharacterType> group = {}) {
    auto level = StartLevel(0, 0);
    level->heroSpeed = heroSpeed;
    level->characterType = std::move(group);
    return level;
  }
  // Steps until `done` or a frame limit; true when `done` came first.
  template <class Done>
  bool StepUntil(Done done, int limit = 600) {
    // The condition is asked before each step, so one that already holds costs no frame, and once
    // more after the last step. It may have side effects, as in the blinking test, which collects
    // a value on each call.
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
};

TEST_F(HeroTest, TopSpeedComesFromTheLevelAndTheCharacter) {
  const struct {
    const char* name;
    std::shared_ptr<Tidewell::Snake::Level> level;
    float speed;
    bool figure;
  } cases[] = {
      {"no level", nullptr, 0, false},
      {"a bonus level", std::make_shared<Tidewell::Snake::BonusLevel>("Belt"), 0, false},
      {"a snake level without a character group", nullptr, 4.5f, false},
      {"a group with nothing to build", nullptr, 4.5f, false},
      {"a character 1.2 times as fast", nullptr, 5.4f, true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    Restart();
    MakeServices();
    // The first two cases hand their config over directly, a null one included. The null level in
    // the other three is only a placeholder; their level is made below from the case's index.
    if (i < 2) {
      LevelStarter::SetConfig(c.level);
    } else {
      auto empty = std::make_shared<CharacterType>("Nobody");
      // Level speed 1.5 times the base of 3 gives 4.5. A missing group and an empty one both leave
      // it there, while the 1.2 figure raises it to 5.4.
      StartSnakeLevel(1.5f, i == 2 ? nullptr : i == 3 ? empty : GroupOf(1.2f));
    }
    Hero& hero = MakeHero();
    EXPECT_FLOAT_EQ(hero.MaxMoveSpeed, c.speed);
    EXPECT_EQ(static_cast<bool>(hero.character), c.figure);
    EXPECT_EQ(hero.Trash(), Hero::TrashCounts{});

    Steer({0, -1});
    Step(120);
    if (c.speed == 0) {
      EXPECT_FALSE(hero.IsMoving()) << "without a snake level the hero never moves";
    } else {
      // The finger moves on the second frame: 119 frames of speeding up, from rest to top speed in 2 s.
      EXPECT_NEAR(hero.moveSpeed, c.speed * 119 / 120, 1e-3f);
    }
  }
}

TEST_F(HeroTest, TheFigureSitsInTheContainerFacingTheHeadingAndIsReplacedWhole) {
  auto group = GroupOf(1);
  StartSnakeLevel(1, group);
  Hero& hero = MakeHero({3, 2, 0});
  Character* first = hero.character.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetObject().Parent(), hero.characterContainer.Get());
  EXPECT_EQ(first->GetObject().LocalPosition(), Vec3{});
  // A model figure turns about its up axis; the heading starts facing down the screen.
  const host::Quat facing = host::Quat::AngleAxis(180, {0, 1, 0});
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 and
  // only its size counts.
  EXPECT_NEAR(std::fabs(host::Quat::Dot(first->GetObject().LocalRotation(), facing)), 1, 1e-5f);

  // Passing the same group again still builds a new figure. The old one is only marked for
  // destruction until the next step, which is why `first` can still be read here and why the
  // container is counted only after that step.
  hero.SetCharacter(group.get());
  EXPECT_TRUE(first->GetObject().IsPendingDestroy());
  ASSERT_NE(hero.character.Get(), first);
  EXPECT_EQ(hero.character->GetObject().Parent(), hero.characterContainer.Get());
  hero.SetCharacter(nullptr);
  EXPECT_FALSE(hero.character);
  Step();
  EXPECT_EQ(hero.characterContainer->ChildCount(), 0);
}

TEST_F(HeroTest, SteeringIsTheInputDirectionAtFullLengthAndTheHeroReportsWhereItIs) {
  StartSnakeLevel();
  host::Camera* camera = nullptr;
  engine().Build([&] {
    camera = &engine().CreateObject("Camera").AddComponent<host::Camera>();
    // The hero's reported position is compared in screen pixels below, so the input needs this
    // camera to share the view used for WorldToScreen.
    input->camera = *camera;
  });
  Hero& hero = MakeHero({1, 1, 0});
  // The finger's offset is short on the screen, but the wish is taken at full length, long enough to
  // turn the hero from facing down to facing right.
  Steer({1, 0});
  // The finger goes down on the first frame and moves on the second, which leaves 60 frames for
  // the quarter turn. The angle counts from facing down, so facing right is half of pi.
  Step(61);
  EXPECT_NEAR(hero.angle, host::kPi / 2, 1e-4f);
  EXPECT_GT(hero.GetObject().Position().x, 1.5f);
  const Vec3 screen = camera->WorldToScreen(hero.GetObject().Position());
  EXPECT_NEAR(input->Target().x, screen.x, 1e-3f);
  EXPECT_NEAR(input->Target().y, screen.y, 1e-3f);

  // Lifting the finger takes the wish away, but a moving hero keeps going.
  engine().GetInput().SetScript({});
  Step(2);
  EXPECT_EQ(input->Direction(), Vec3{});
  EXPECT_TRUE(hero.IsMoving());
}

TEST_F(HeroTest, ADoubleTapBoostsWhenTheBoostIsReady) {
  StartSnakeLevel();
  Hero& hero = MakeHero();
  // At 60 frames a second 0.05 s is 3 frames, so the cooldown is over well before the second tap
  // on frame 14 and cannot hide the boost.
  hero.boostCooldown = 0.05f;
  testing_support::InputScript script;
  script.Tap(10, {300, 300}).Tap(14, {300, 300});
  engine().GetInput().SetScript(script);
  // Thirteen frames hold only the first tap, which must not boost; the next single step brings the
  // second.
  Step(13);
  EXPECT_FALSE(hero.IsBoosted());
  Step();
  EXPECT_TRUE(hero.IsBoosted());
  EXPECT_NEAR(hero.lastBoostActivation, 14 * kFrame, 1e-4f);
}

TEST_F(HeroTest, EatingAGlassItemCountsItSoundsOnceAndGrowsTheTail) {
  StartSnakeLevel();
  Hero& hero = MakeHero();
  // Two segments are there beforehand so that the new one has an old tail to be compared with, and
  // so that the order of the existing ones can be checked.
  hero.Grow(&hero, hero.tailTemplate);
  hero.Grow(&hero, hero.tailTemplate);
  const auto before = Body(hero);
  Trash& jar = MakeTrash(engine(), {0, -3, 0}, "3jar");
  host::Ref<Trash> item(jar);
  Steer({0, -1});

  // The reference turns false once the item is destroyed, so this waits for the bite itself
  // instead of a fixed number of frames.
  ASSERT_TRUE(StepUntil([&] { return !item; }));
  Hero::TrashCounts expected{};
  expected[3] = 1;
  EXPECT_EQ(hero.Trash(), expected);
  EXPECT_EQ(CollectSounds(), 1);
  const auto after = Body(hero);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[1], before[1]);
  const Vec3 tail = after[1]->GetObject().Position(), grown = after[2]->GetObject().Position();
  EXPECT_LT((grown.xy() - tail.xy()).Length(), hero.segmentsDistance) << "starts on top of the old tail";
  EXPECT_FLOAT_EQ(grown.z, tail.z + 0.01f);
  Step(30);
  EXPECT_TRUE(hero.IsMoving()) << "its new segment under its head does not stop it";
}

TEST_F(HeroTest, ToxicTrashKillsUntilTheToxicContainerIsUnlocked) {
  const struct {
    const char* name;
    int stored;  // -1: never written
    bool eaten;
  } cases[] = {{"never unlocked", -1, false}, {"locked", 0, false}, {"unlocked", 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    MakeServices();
    // For -1 nothing is written, so that case tests the default for a missing setting; it must act
    // like a stored 0.
    if (c.stored >= 0) engine().GetPrefs().SetInt("Toxic.Unlocked", c.stored);
    StartSnakeLevel();
    Hero& hero = MakeHero();
    host::Ref<Trash> battery(MakeTrash(engine(), {0, -2, 0}, "6battery"));
    Steer({0, -1});
    // In 89 moving frames the hero covers about 1.65 units, which brings its 0.4 trigger circle to
    // the battery at y -2.
    Step(90);

    Hero::TrashCounts expected{};
    expected[6] = c.eaten ? 1 : 0;
    EXPECT_EQ(hero.Trash(), expected);
    EXPECT_EQ(static_cast<bool>(battery), !c.eaten);
    EXPECT_EQ(hero.KilledByToxic(), !c.eaten);
    EXPECT_EQ(hero.IsStuck(), !c.eaten);
    EXPECT_EQ(Body(hero).size(), c.eaten ? 1u : 0u);
    EXPECT_EQ(CollectSounds(), c.eaten ? 1 : 0);
  }
}

// What the head runs into, and how long the hero is. Its own segments are laid out by hand with a
// spacing so large that the body never follows, so one of them can stand in the head's way.
TEST_F(HeroTest, WhatTheHeadRunsIntoDecidesWhetherItDies) {
  enum class Thing { OwnSegment, MonsterBody, MonsterHead, Obstacle, Edge };
  const struct {
    const char* name;
    Thing thing;
    int length;
    int segment;  // which own segment stands in the way
    bool dies;
  } cases[] = {
      {"its own third segment", Thing::OwnSegment, 10, 3, false},
      {"its own fourth segment", Thing::OwnSegment, 10, 4, true},
      {"its own sixth segment", Thing::OwnSegment, 10, 6, true},
      {"a monster's body, 3 segments", Thing::MonsterBody, 3, 0, false},
      {"a monster's body, 4 segments", Thing::MonsterBody, 4, 0, true},
      {"a monster's head, no segments", Thing::MonsterHead, 0, 0, false},
      {"a monster's head, 10 segments", Thing::MonsterHead, 10, 0, true},
      {"an obstacle, no segments", Thing::Obstacle, 0, 0, true},
      {"an obstacle, 10 segments", Thing::Obstacle, 10, 0, true},
      {"the edge, no segments", Thing::Edge, 0, 0, true},
      {"the edge, 10 segments", Thing::Edge, 10, 0, true},
  };
  // The head starts at the origin and goes straight down, so this point lies on its path. Whatever
  // a case does not need there is parked about 10 units away.
  const Vec3 inTheWay{0, -1.5f, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    MakeServices();
    StartSnakeLevel();
    Hero& hero = MakeHero();
    hero.segmentsDistance = 100;
    for (int i = 0; i < c.length; ++i)
      hero.Grow(&hero, hero.tailTemplate);
    const auto body = Body(hero);
    for (int i = 0; i < c.length; ++i)
      body[static_cast<std::size_t>(i)]->GetObject().SetPosition({10.0f + static_cast<float>(i), 10, 0});

    switch (c.thing) {
      case Thing::OwnSegment:
        // Segments are counted from 1 in the table and from 0 in the list, so the fourth segment
        // is body[3]. The third lets the head through and the fourth kills it.
        body[static_cast<std::size_t>(c.segment - 1)]->GetObject().SetPosition(inTheWay);
        break;
      case Thing::MonsterBody:
      case Thing::MonsterHead: {
        // The monster always has a head and one segment: one is put in the way and the other
        // parked. The length in the table is the hero's own, as that decides whether the touch is
        // deadly.
        auto& monster = engine().CreateObject("Monster").AddComponent<SteeredSnake>();
        monster.GetObject().AddComponent<host::CircleCollider2D>(0.3f);
        monster.Grow(&monster, SolidSegmentTemplate());
        monster.GetObject().SetPosition(c.thing == Thing::MonsterHead ? inTheWay : Vec3{-10, 10, 0});
        monster.NextSegment()->GetObject().SetPosition(c.thing == Thing::MonsterBody ? inTheWay
                                                                                     : Vec3{-10, 11, 0});
        break;
      }
      case Thing::Obstacle:
        // The box reaches up to y -1.3, so the head's solid circle of radius 0.3 meets it with its
        // centre near y -1.0.
        engine()
            .CreateObject("Rock")
            .AddComponent<host::BoxCollider2D>(Vec2{1, 0.4f})
            .GetObject()
            .SetPosition(inTheWay);
        break;
      case Thing::Edge:
        // The wall gets no points of its own here; the play area made in the same build gives it
        // its extent.
        engine().Build([&] {
          auto& field = engine().CreateObject("PlayArea").AddComponent<Tidewell::Snake::PlayArea>();
          field.size = {6, 4};
          host::Object& wall = engine().CreateObject("Boundary");
          wall.AddComponent<host::EdgeCollider2D>();
          wall.AddComponent<Tidewell::Snake::PlayAreaBoundary>();
        });
        break;
    }

    Steer({0, -1});
    float lastY = 0, stepAtDeath = 0;
    // The loop ends on the frame of the death, so stepAtDeath keeps that frame's movement. A hero
    // that lives covers about 4.5 units in 150 frames, enough to get well past y -2.5.
    for (int frame = 0; frame < 150 && !hero.IsStuck(); ++frame) {
      lastY = hero.GetObject().Position().y;
      Step();
      stepAtDeath = lastY - hero.GetObject().Position().y;
    }
    EXPECT_EQ(hero.IsStuck(), c.dies);
    EXPECT_FALSE(hero.KilledByToxic());
    if (c.dies) {
      EXPECT_EQ(hero.moveSpeed, 0);
      EXPECT_GT(stepAtDeath, 0) << "the frame of the death still takes its step";
      const Vec3 stopped = hero.GetObject().Position();
      Step(30);
      EXPECT_EQ(hero.GetObject().Position(), stopped);
      EXPECT_EQ(static_cast<int>(Body(hero).size()), c.length) << "the body stays";
    } else {
      EXPECT_LT(hero.GetObject().Position().y, inTheWay.y - 1) << "it went through";
    }
  }
}

TEST_F(HeroTest, TrashUnderAWaitingHeroIsNotEatenAndADeadHeroEatsNothing) {
  StartSnakeLevel();
  Hero& hero = MakeHero();
  host::Ref<Trash> under(MakeTrash(engine(), {0, 0, 0}, "1paper"));
  Step(60);
  // Script frames count from the engine's start, so after 60 frames of waiting the finger has to
  // begin at the coming frame, not at the default 1.
  Steer({0, -1}, engine().GetTime().FrameCount() + 1);
  Step(60);
  ASSERT_TRUE(hero.IsMoving());
  EXPECT_TRUE(under) << "the touch began while the hero stood still";
  EXPECT_EQ(hero.Trash(), Hero::TrashCounts{});

  hero.GameOver();
  EXPECT_TRUE(hero.IsStuck());
  EXPECT_FALSE(hero.KilledByToxic());
  host::Ref<Trash> ahead(MakeTrash(engine(), {0, -5, 0}, "2bottle"));
  // Moving the dead hero onto the bottle starts the contact while it cannot eat. The finger is
  // still held, so the continue below finds its input at once.
  hero.GetObject().SetPosition({0, -5, 0});
  Step(10);
  EXPECT_TRUE(ahead);
  EXPECT_EQ(hero.Trash(), Hero::TrashCounts{});

  hero.ContinueByAds();
  Step(30);
  EXPECT_TRUE(hero.IsMoving()) << "a continue waits for input and sets off again";
  EXPECT_TRUE(ahead) << "still a contact that began while it stood";
}

}  // namespace

namespace {

// A continue leaves the head where it died, in the rock that stopped it and a step short of the next:
// for a while nothing kills the hero, the figure blinks to say so, and then the rules are back.
TEST_F(HeroTest, AfterAContinueTheHeroCannotDieForAWhileAndBlinksMeanwhile) {
  auto group = std::make_shared<CharacterType>("Raccoons");
  Tidewell::Snake::CharacterTemplate entry;
  // The figure needs a sprite renderer here, because the blinking is read from the alpha of its
  // colour.
  entry.figure = {"Raccoon", [](host::Object& root) {
                    root.AddComponent<Character>();
                    root.AddComponent<host::SpriteRenderer>();
                  }};
  group->Characters.push_back(entry);
  StartSnakeLevel(1, group);
  Hero& hero = MakeHero();
  auto rock = [&](float y) {
    engine()
        .CreateObject("Rock")
        .AddComponent<host::BoxCollider2D>(Vec2{1, 0.4f})
        .GetObject()
        .SetPosition({0, y, 0});
  };
  // The grace takes the hero as far as 1.5 s at its full 3 units a second: 4.5 units, past the rock it
  // died on and the next two.
  for (float y : {-1.5f, -2.5f, -4.0f, -9.0f})
    rock(y);
  // It lies between the second and third rocks, so the protected hero has to cross it.
  host::Ref<Trash> battery(MakeTrash(engine(), {0, -3.2f, 0}, "6battery"));
  Steer({0, -1});
  ASSERT_TRUE(StepUntil([&] { return hero.IsStuck(); }));
  const float diedAt = hero.GetObject().Position().y;
  ASSERT_GT(diedAt, -2.0f) << "the first rock stops it";

  hero.ContinueByAds();
  EXPECT_TRUE(hero.Protected());
  auto& figure = *hero.GetObject().GetComponentInChildren<host::SpriteRenderer>();
  std::set<float> alphas;
  // This stops when the grace ends or when the hero dies, whichever is first; the check after it
  // tells the two apart. The alpha is sampled once per frame on the way.
  ASSERT_TRUE(StepUntil([&] {
    alphas.insert(figure.GetColor().a);
    return !hero.Protected() || hero.IsStuck();
  }));
  EXPECT_FALSE(hero.IsStuck()) << "through the rocks while protected";
  // The third rock reaches down to y -4.2, and a head of radius 0.3 is clear of it only below
  // -4.5. If the grace ended sooner, that rock could still kill.
  EXPECT_LT(hero.GetObject().Position().y, -4.5f);
  EXPECT_TRUE(alphas.count(1.0f) && alphas.size() > 1) << "it blinks";
  EXPECT_TRUE(static_cast<bool>(battery)) << "toxic trash is neither eaten nor deadly meanwhile";
  EXPECT_FALSE(hero.KilledByToxic());

  ASSERT_TRUE(StepUntil([&] { return hero.IsStuck(); }));
  // The last rock's top is at y -8.8, so the head stops near -8.5, within the 0.8 allowed. The
  // grace carries it no further than about -5.5, which leaves this rock for the normal rules.
  EXPECT_NEAR(hero.GetObject().Position().y, -9.0f, 0.8f) << "the last rock kills once the grace is over";
  EXPECT_EQ(figure.GetColor().a, 1.0f) << "whole again";
}

}  // namespace
