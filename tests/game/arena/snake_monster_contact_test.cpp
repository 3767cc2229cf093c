// Snakes meeting: who kills whom in and out of view, turning away, and the trash a kill drops.
#include <cmath>
#include <string>

#include "game/arena/hero.h"
#include "game/arena/snake_trash_spawner.h"
#include "game/arena/trash.h"
#include "hero_fixture.h"
#include "monster_fixture.h"
#include "snake_fixture.h"
#include "support/expect_near.h"

namespace {

using arena_testing::MonsterWorld;
using host::Object;
using host::Ref;
using host::Vec3;
using Tidewell::Snake::MonsterSpawner;
using Tidewell::Snake::SnakeMonster;
using Tidewell::Snake::SnakeSegment;

enum class Outcome { Dies, TurnsAway, Nothing };

class MonsterContacts : public MonsterWorld {
 protected:
  MonsterContacts() {
    engine().Build(
        [&] { spawner = &engine().CreateObject("MonsterSpawner").AddComponent<MonsterSpawner>(); });
    Step();
  }

  // What the monster's head runs into, placed `offset` from it.
  Object& Place(const std::string& what, Vec3 at) {
    Object* made = nullptr;
    engine().Build([&] {
      if (what == "obstacle") {
        made = &engine().CreateObject(what);
        made->AddComponent<host::BoxCollider2D>(host::Vec2{1, 1});
      } else if (what == "a snake's head") {
        made = &engine().CreateObject(what, &arena);
        made->AddComponent<host::CircleCollider2D>(0.4f);
        made->AddComponent<arena_testing::SteeredSnake>();
      } else if (what == "a body link") {
        made = &engine().CreateObject(what, &arena);
        made->AddComponent<host::CircleCollider2D>(0.4f);
        made->AddComponent<SnakeSegment>();
      } else {
        made = &MakeMonster({}).GetObject();
      }
      made->SetPosition(at);
    });
    return *made;
  }

  // The monster's own wander target, drawn 5 units inside the area's edges, not a point turned away to.
  static void ExpectOwnTarget(const SnakeMonster& m) {
    EXPECT_LE(std::fabs(m.target.x), 15.0f);
    EXPECT_LE(std::fabs(m.target.y), 15.0f);
  }
  // A dead monster's links stay where it died; the next case starts on an empty field.
  void ClearField(Object* hit) {
    for (Object* child : arena.Children())
      child->Destroy();
    if (hit) hit->Destroy();
    Step();
  }

  MonsterSpawner* spawner = nullptr;
};

TEST_F(MonsterContacts, InViewAnyHitKillsOutOfViewItTurnsAwayExceptFromAnotherHead) {
  const struct {
    const char* name;
    Vec3 monsterAt;
    const char* other;  // an object placed 0.8 units to the monster's right, or the area's edge
    Vec3 cameraAt;
    Outcome outcome;
  } cases[] = {
      {"the hero's head, in view", {0, 0, 0}, "a snake's head", {0, 0, -10}, Outcome::Dies},
      {"the hero's head, out of view", {12, 0, 0}, "a snake's head", {0, 0, -10}, Outcome::TurnsAway},
      {"a body link, in view", {0, 0, 0}, "a body link", {0, 0, -10}, Outcome::Dies},
      {"a body link, out of view", {12, 0, 0}, "a body link", {0, 0, -10}, Outcome::TurnsAway},
      {"an obstacle, in view", {0, 0, 0}, "obstacle", {0, 0, -10}, Outcome::Dies},
      {"an obstacle, out of view", {0, 12, 0}, "obstacle", {0, 0, -10}, Outcome::TurnsAway},
      {"the edge from inside, in view", {19.7f, 0, 0}, "edge", {17, 0, -10}, Outcome::Dies},
      {"the edge from inside, out of view", {19.7f, 0, 0}, "edge", {0, 0, -10}, Outcome::TurnsAway},
      {"the edge from outside, in view", {20.3f, 0, 0}, "edge", {17, 0, -10}, Outcome::Nothing},
      {"the edge from outside, out of view", {20.3f, 0, 0}, "edge", {0, 0, -10}, Outcome::Nothing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MoveCamera(c.cameraAt);
    const std::string other = c.other;
    Object* hit = other == "edge" ? nullptr : &Place(other, c.monsterAt + Vec3{0.8f, 0, 0});
    Ref<SnakeMonster> monster = MakeMonster(c.monsterAt);
    spawner->monsters = {Ref<Object>(monster->GetObject())};
    // The edge sits at the area's centre, so turning away from it heads further out.
    const Vec3 from = hit ? hit->Position() : Vec3{};
    const Vec3 away = Vec3{c.monsterAt.x - from.x, c.monsterAt.y - from.y, 0}.Normalized();
    Step();

    switch (c.outcome) {
      case Outcome::Dies:
        EXPECT_FALSE(monster) << "gone at the end of the frame";
        EXPECT_TRUE(spawner->monsters.empty());
        break;
      case Outcome::TurnsAway:
        ASSERT_TRUE(monster);
        testing_support::ExpectNear(monster->target, c.monsterAt + away * 100);
        EXPECT_EQ(spawner->monsters.size(), 1u) << "still counted";
        break;
      case Outcome::Nothing:
        ASSERT_TRUE(monster);
        ExpectOwnTarget(*monster);
        break;
    }
    ClearField(hit);
  }
}

TEST_F(MonsterContacts, TwoHeadsInViewBothDieOutOfViewBothKeepTheirCourse) {
  for (const bool inView : {true, false}) {
    SCOPED_TRACE(inView ? "in view" : "out of view");
    const Vec3 at = inView ? Vec3{0, 0, 0} : Vec3{0, 14, 0};
    // Without bodies: a head meeting the other's stacked links would be hitting a body.
    Ref<SnakeMonster> a = MakeMonster(at, nullptr, false);
    Ref<SnakeMonster> b = MakeMonster(at + Vec3{0.8f, 0, 0}, nullptr, false);
    spawner->monsters = {Ref<Object>(a->GetObject()), Ref<Object>(b->GetObject())};
    Step();
    if (inView) {
      EXPECT_FALSE(a);
      EXPECT_FALSE(b);
      EXPECT_TRUE(spawner->monsters.empty());
    } else {
      ASSERT_TRUE(a && b);
      ExpectOwnTarget(*a);
      ExpectOwnTarget(*b);
    }
    ClearField(nullptr);
  }
}

TEST_F(MonsterContacts, ItsOwnBodyNeverKillsItInView) {
  Ref<SnakeMonster> monster = MakeMonster({0, 0, 0});
  Step();
  ASSERT_TRUE(monster) << "killed by the links stacked on it";
  ASSERT_NE(monster->NextSegment(), nullptr);
  // The links start stacked on the head; then the head curls back through them.
  monster->target = {0, 0.5f, 0};
  for (int frame = 0; frame < 240; ++frame) {
    Step();
    ASSERT_TRUE(monster) << "died at frame " << frame;
  }
}

TEST_F(MonsterContacts, OutOfViewItHeadsAwayFromTheHerosBody) {
  Object& link = Place("a body link", {12.8f, 0, 0});
  Ref<SnakeMonster> monster = MakeMonster({12, 0, 0});
  monster->target = {30, 0, 0};
  Step(30);
  ASSERT_TRUE(monster);
  const Vec3 p = monster->GetObject().Position();
  EXPECT_LT(p.x, 12) << "moving away from the link it hit";
  EXPECT_GT(Vec3::Distance(p, link.Position()), 0.8f);
}

}  // namespace

namespace {

// A trash spawner that only makes what monsters drop, with a picture for every kind.
class MonsterDrops : public MonsterContacts {
 protected:
  MonsterDrops() {
    level->preSpawnedTrash = 0;
    level->maxTrash = 0;
    level->monsterTrash = 3;
    engine().Build([&] {
      auto& economy = engine().CreateObject("Economy").AddComponent<Tidewell::Snake::Economy>();
      economy.trashSprites = {"0peel", "1paper", "2bottle", "3jar", "4can", "5phone", "6battery"};
      trash = &engine().CreateObject("TrashSpawner").AddComponent<Tidewell::Snake::SnakeTrashSpawner>();
      trash->trashTemplate = arena_testing::TrashTemplate();
    });
    Step();
  }
  Ref<SnakeMonster> MakePlasticMonster(Vec3 at) {
    SnakeMonster* made = nullptr;
    engine().Build([&] {
      made = engine().Instantiate(arena_testing::MonsterTemplate(true, 2), &arena);
      made->GetObject().SetPosition(at);
      made->trashType = Tidewell::Snake::TrashType::Plastic;
    });
    return made;
  }
  std::vector<Tidewell::Snake::Trash*> Dropped() const {
    std::vector<Tidewell::Snake::Trash*> items;
    for (Object* child : trash->GetObject().Children())
      items.push_back(child->GetComponent<Tidewell::Snake::Trash>());
    return items;
  }

  Tidewell::Snake::SnakeTrashSpawner* trash = nullptr;
};

TEST_F(MonsterDrops, AKillInViewDropsTheLevelsCountAndItsExtraOfItsKindBeyondItself) {
  Object& obstacle = Place("obstacle", {0.8f, 0, 0});
  Ref<SnakeMonster> monster = MakePlasticMonster({0, 0, 0});
  Step();
  ASSERT_FALSE(monster);
  const auto items = Dropped();
  ASSERT_EQ(items.size(), 5u) << "3 for the level and 2 of its own";
  for (const auto* item : items) {
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Type(), Tidewell::Snake::TrashType::Plastic);
  }
  // The trail starts 1.5 units beyond the head on the side away from the obstacle.
  const Vec3 first = items.front()->GetObject().Position();
  EXPECT_LE(std::fabs(first.x - -1.5f), 1.5f) << first.x;
  EXPECT_LE(std::fabs(first.y), 1.5f) << first.y;
  EXPECT_EQ(trash->TrashCount(), 5);
  obstacle.Destroy();
}

TEST_F(MonsterDrops, TwoHitsInOneFrameDropOnce) {
  Place("obstacle", {0.8f, 0, 0});
  Place("obstacle", {-0.8f, 0, 0});
  Ref<SnakeMonster> monster = MakePlasticMonster({0, 0, 0});
  Step();
  ASSERT_FALSE(monster);
  EXPECT_EQ(Dropped().size(), 5u);
}

TEST_F(MonsterDrops, OutOfViewNothingIsDropped) {
  Place("obstacle", {12.8f, 0, 0});
  Ref<SnakeMonster> monster = MakePlasticMonster({12, 0, 0});
  Step();
  ASSERT_TRUE(monster);
  EXPECT_TRUE(Dropped().empty());
}

}  // namespace

namespace {

using Tidewell::Snake::Hero;

enum class Meeting { HeadToHead, HeroHitsMonsterBody, MonsterHitsHeroBody };

// The hero and a monster meeting, both sides at once. A long hero has the four links behind its head
// that make it die on another snake; a short one has none.
class HeroMeetsMonster : public MonsterContacts {
 protected:
  Hero& MakeHero(Vec3 at, int links) {
    Hero* made = nullptr;
    engine().Build([&] {
      Object& head = engine().CreateObject("Hero");
      head.SetPosition(at);
      made = &head.AddComponent<Hero>();
      made->tailTemplate = arena_testing::SolidSegmentTemplate();
      head.AddComponent<host::CircleCollider2D>(0.3f);
      head.AddComponent<host::CircleCollider2D>(0.4f).SetTrigger(true);
    });
    // Laid out straight behind the head, which faces down, so only the first link touches it.
    for (int i = 1; i <= links; ++i) {
      made->Grow(made, made->tailTemplate);
      SnakeSegment* tail = made;
      while (tail->NextSegment())
        tail = tail->NextSegment();
      tail->GetObject().SetPosition(at + Vec3{0, 0.5f * static_cast<float>(i), 0});
    }
    made->moveSpeed = 1;
    return *made;
  }
};

TEST_F(HeroMeetsMonster, WhoKillsWhom) {
  const struct {
    const char* name;
    Meeting meeting;
    bool longHero;
    bool inView;
    bool heroDies;
    Outcome monster;
  } cases[] = {
      {"heads, short hero, in view", Meeting::HeadToHead, false, true, false, Outcome::Dies},
      {"heads, long hero, in view", Meeting::HeadToHead, true, true, true, Outcome::Dies},
      {"heads, short hero, out of view", Meeting::HeadToHead, false, false, false, Outcome::TurnsAway},
      {"heads, long hero, out of view", Meeting::HeadToHead, true, false, true, Outcome::TurnsAway},
      {"short hero into a monster's body", Meeting::HeroHitsMonsterBody, false, true, false,
       Outcome::Nothing},
      {"long hero into a monster's body", Meeting::HeroHitsMonsterBody, true, true, true, Outcome::Nothing},
      {"monster into the hero's body, in view", Meeting::MonsterHitsHeroBody, true, true, false,
       Outcome::Dies},
      {"monster into the hero's body, out of view", Meeting::MonsterHitsHeroBody, true, false, false,
       Outcome::TurnsAway},
  };
  const Vec3 at{0, -4, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MoveCamera(c.inView ? Vec3{0, 0, -10} : Vec3{100, 100, -10});
    Ref<SnakeMonster> monster;
    Vec3 from;  // what the monster's head touches, when it touches anything
    if (c.meeting == Meeting::HeroHitsMonsterBody) {
      // The monster's head stays well away; the tail of its body is brought beside the hero's head.
      monster = MakeMonster(at + Vec3{5, 5, 0});
      Step();
    }
    Hero& hero = MakeHero(at, c.longHero ? 4 : 0);
    switch (c.meeting) {
      case Meeting::HeadToHead:
        monster = MakeMonster(at + Vec3{0.6f, 0, 0}, nullptr, false);
        from = at;
        break;
      case Meeting::HeroHitsMonsterBody: {
        SnakeSegment* tail = monster.Get();
        while (tail->NextSegment())
          tail = tail->NextSegment();
        tail->GetObject().SetPosition(at + Vec3{0.5f, 0, 0});
        break;
      }
      case Meeting::MonsterHitsHeroBody:
        monster = MakeMonster(at + Vec3{0.7f, 2, 0}, nullptr, false);
        from = at + Vec3{0, 2, 0};  // the hero's fourth link
        break;
    }
    const Vec3 monsterAt = monster->GetObject().Position();
    Step();

    EXPECT_EQ(hero.IsStuck(), c.heroDies);
    switch (c.monster) {
      case Outcome::Dies:
        EXPECT_FALSE(monster);
        break;
      case Outcome::TurnsAway: {
        ASSERT_TRUE(monster);
        // A dying hero takes its last step as it dies, so the monster may hear of the meeting from a
        // head that has just moved on a hair; the direction is what matters.
        const Vec3 away = Vec3{monsterAt.x - from.x, monsterAt.y - from.y, 0}.Normalized();
        const Vec3 turned = monster->target - monsterAt;
        EXPECT_NEAR(turned.Length(), 100, 1e-3f);
        testing_support::ExpectNear(turned.Normalized(), away, 0.05f);
        break;
      }
      case Outcome::Nothing:
        ASSERT_TRUE(monster);
        ExpectOwnTarget(*monster);
        break;
    }
    for (SnakeSegment* link = &hero; link; link = link->NextSegment())
      link->GetObject().Destroy();
    ClearField(nullptr);
  }
}

}  // namespace
