// The belt game's feed: the spawner's clock and registry, and the belt that carries the items.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "bonus_fixture.h"
#include "game/bonus/belt_animation.h"
#include "game/bonus/bonus_trash_spawner.h"
#include "game/progress/economy.h"
#include "game/shell/ui.h"
#include "support/expect_near.h"

namespace {

using bonus_testing::BonusWorld;
using host::Vec3;
using testing_support::ExpectNear;
using Tidewell::Snake::BeltAnimation;
using Tidewell::Snake::BonusTrash;
using Tidewell::Snake::BonusTrashSpawner;
using Tidewell::Snake::Economy;
using Tidewell::Snake::Trash;

host::TemplateOf<Trash> ItemTemplate() {
  return {"Item", [](host::Object& o) {
            auto& item = o.AddComponent<BonusTrash>();
            item.spriteRenderer = o.AddComponent<host::SpriteRenderer>();
          }};
}

class BonusFeed : public BonusWorld {
 protected:
  BonusFeed() {
    level->TrashTypes = {Tidewell::Snake::TrashType::Plastic, Tidewell::Snake::TrashType::Glass};
    engine().Build([&] {
      engine().CreateObject("Economy").AddComponent<Economy>().trashSprites = {"2bottle", "3jar"};
      beltAnimation = &belt->AddComponent<BeltAnimation>();
      strip = &belt->CreateChild("Strip");
      beltAnimation->movingPart = *strip;
      beltAnimation->speed = 0;
      spawner = &belt->CreateChild("Spawner").AddComponent<BonusTrashSpawner>();
      spawner->trashTemplate = ItemTemplate();
      spawner->offset = {1, 2};
    });
  }

  // Game seconds at which items appeared, frame by frame for `frames` frames.
  std::vector<double> SpawnTimes(int frames) {
    std::vector<double> times;
    std::size_t seen = spawner->RegisteredTrash().size();
    for (int i = 0; i < frames; ++i) {
      Step();
      const std::size_t now = spawner->RegisteredTrash().size();
      for (; seen < now; ++seen)
        times.push_back(engine().GetTime().GameTime());
    }
    return times;
  }

  BeltAnimation* beltAnimation = nullptr;
  host::Object* strip = nullptr;
  BonusTrashSpawner* spawner = nullptr;
};

// The first item comes in the first frame the clock moves, then one each time strictly more than the
// interval has passed since the last, never two in a frame.
TEST_F(BonusFeed, SpawnsAtOnceThenStrictlyAfterEachInterval) {
  Step();  // the spawner starts
  const double start = engine().GetTime().GameTime();
  const std::vector<double> times = SpawnTimes(60 * 7);
  ASSERT_EQ(times.size(), 4u);
  EXPECT_NEAR(times[0], start + 1.0 / 60, 1e-6);
  for (std::size_t i = 1; i < times.size(); ++i) {
    EXPECT_GT(times[i] - times[i - 1], 2.0);
    EXPECT_LE(times[i] - times[i - 1], 2.0 + 1.5 / 60);
  }
  // At the bottom-right corner of the 8 x 16 view, shifted by the offset, at the spawner's depth.
  const Trash& first = *spawner->RegisteredTrash().front().Get();
  ExpectNear(first.GetObject().Position(), Vec3{4 + 1, 2 - 8, 0});
  EXPECT_EQ(first.GetObject().Parent(), &spawner->GetObject());
  const std::string& name = first.GetObject().Name();
  EXPECT_TRUE((name == "2bottle" && first.Type() == Tidewell::Snake::TrashType::Plastic) ||
              (name == "3jar" && first.Type() == Tidewell::Snake::TrashType::Glass))
      << name;
}

TEST_F(BonusFeed, StoppedClockAndLongFramesBringNoBurst) {
  engine().GetTime().SetTimeScale(0);
  EXPECT_TRUE(SpawnTimes(300).empty()) << "nothing is due while the world stands still";
  engine().GetTime().SetTimeScale(1);
  ASSERT_EQ(SpawnTimes(1).size(), 1u);
  // Ten seconds in one frame: one item, and the next is measured from that frame.
  engine().StepWith(10);
  EXPECT_EQ(spawner->RegisteredTrash().size(), 2u);
  const double longFrameEnd = engine().GetTime().GameTime();
  const std::vector<double> after = SpawnTimes(60 * 3);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_GT(after[0] - longFrameEnd, 2.0);
}

TEST_F(BonusFeed, WithoutACurrentLevelNothingSpawns) {
  bonus_testing::LevelStarter::SetConfig(nullptr);
  EXPECT_TRUE(SpawnTimes(200).empty());
}

// The registry forgets an item whichever way it goes, and keeps the others in the order they came.
TEST_F(BonusFeed, RegistryLosesEveryItemHoweverItGoes) {
  spawner->interval = 1e9f;
  const struct {
    const char* name;
    void (*end)(BonusTrash&, host::Object& belt);
  } cases[] = {
      {"eaten", [](BonusTrash& t, host::Object&) { t.GetEaten(); }},
      {"its object destroyed", [](BonusTrash& t, host::Object&) { t.GetObject().Destroy(); }},
      {"the component destroyed", [](BonusTrash& t, host::Object&) { t.GetEngine().Destroy(t); }},
      {"held when its old belt goes",
       [](BonusTrash& t, host::Object&) {
         t.GetObject().SetParent(nullptr);
         t.GetObject().Destroy();
       }},
      {"the belt destroyed under it", [](BonusTrash&, host::Object& b) { b.Destroy(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BonusTrash*> items;
    engine().Build([&] {
      host::Object& holder = engine().CreateObject("Holder");
      for (int i = 0; i < 3; ++i) {
        host::Object& o = holder.CreateChild("item");
        auto& t = o.AddComponent<BonusTrash>();
        spawner->Register(t);
        spawner->Register(t);  // once is enough
        items.push_back(&t);
      }
    });
    ASSERT_EQ(spawner->RegisteredTrash().size(), 3u);
    host::Object& holder = *items[0]->GetObject().Parent();
    c.end(*items[1], holder);
    Step();
    const bool all = c.end == cases[4].end;
    ASSERT_EQ(spawner->RegisteredTrash().size(), all ? 0u : 2u);
    if (!all) {
      EXPECT_EQ(spawner->RegisteredTrash()[0].Get(), items[0]);
      EXPECT_EQ(spawner->RegisteredTrash()[1].Get(), items[2]);
      holder.Destroy();
      Step();
      EXPECT_TRUE(spawner->RegisteredTrash().empty());
    }
  }
}

// On a screen close to 4:3 the spawn line sits 2.3 above the bottom edge whatever was authored.
TEST_F(BonusFeed, TabletScreenRaisesTheSpawnLine) {
  engine().GetScreen().SetSize(1024, 768);
  host::Object* shell = nullptr;
  BonusTrashSpawner* tablet = nullptr;
  engine().Build([&] {
    shell = &engine().CreateObject("UI");
    shell->AddComponent<Tidewell::Snake::UI>();
    tablet = &belt->CreateChild("TabletSpawner").AddComponent<BonusTrashSpawner>();
    tablet->trashTemplate = ItemTemplate();
    tablet->offset = {1, 7};
  });
  Step(2);
  ASSERT_EQ(tablet->RegisteredTrash().size(), 1u);
  const float halfHeight = camera->OrthographicSize();
  EXPECT_FLOAT_EQ(tablet->offset.y, 2.3f);
  EXPECT_NEAR(tablet->RegisteredTrash().front()->GetObject().Position().y, 2.3f - halfHeight, 1e-5f);
}

// The strip scrolls left at the belt's speed and wraps within one interval either side of its rest.
TEST_F(BonusFeed, StripWrapsWithinItsInterval) {
  engine().Destroy(*spawner);
  beltAnimation->speed = 1.5f;
  beltAnimation->interval = 1;
  float expected = 0;
  for (int i = 0; i < 240; ++i) {
    Step();
    expected -= 1.5f / 60;
    while (expected < -1)
      expected += 1;
    const float x = strip->LocalPosition().x;
    ASSERT_GE(x, -1.0f);
    ASSERT_LE(x, 1.0f);
    ASSERT_NEAR(x, expected, 1e-3f) << "frame " << i;
  }
  beltAnimation->interval = 0;
  strip->SetLocalPosition({0, 0, 0});
  Step(240);
  EXPECT_NEAR(strip->LocalPosition().x, -1.5f * 4, 1e-3f) << "no interval: no wrapping";
  beltAnimation->speed = -1.5f;
  beltAnimation->interval = 1;
  Step(100);
  EXPECT_LE(strip->LocalPosition().x, 1.0f) << "a belt running right wraps too";
}

// The wrap is one step whatever the frame: a frame of a year (which a subtracting loop never finishes at
// that size of float) lands within the interval, and every step a window's frame makes lands bit for bit
// where adding or subtracting the interval again and again does, so no recorded run moves.
TEST_F(BonusFeed, StripWrapsInOneStepAndWhereRepeatedStepsWouldLand) {
  engine().Destroy(*spawner);
  auto repeated = [](float x, float interval) {
    while (x < -interval)
      x += interval;
    while (x > interval)
      x -= interval;
    return x;
  };
  struct Case {
    float interval, from, speed;
  };
  std::vector<Case> cases = {
      {1, 0, 1.5f},   {1, -0.99f, 1.5f}, {1, 0.99f, -1.5f}, {2.56f, -2.5f, 7}, {1, -1, 60}, {1, 1, -60},
      {1, -0.5f, 30}, {0.3f, 0.1f, 59},  {1, -1, 0},        {1, 2, 0},         {1, -2, 0},  {0.7f, -1.4f, 0},
  };
  // Starts on a fine grid, at the shipped belt's speed and interval and at others.
  for (int i = -100; i <= 100; ++i)
    for (const float interval : {1.f, 1.28f})
      for (const float speed : {1.5f, 2.f, 3.25f, -2.f})
        cases.push_back({interval, static_cast<float>(i) / 78, speed});
  for (const Case& c : cases) {
    beltAnimation->interval = c.interval;
    beltAnimation->speed = c.speed;
    strip->SetLocalPosition({c.from, 0, 0});
    Step();
    const float want = repeated(c.from - c.speed * engine().GetTime().DeltaTime(), c.interval);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(strip->LocalPosition().x), std::bit_cast<std::uint32_t>(want))
        << c.from << " at " << c.speed << " by " << c.interval << ": " << strip->LocalPosition().x << " not "
        << want;
  }

  beltAnimation->interval = 1;
  for (const float speed : {3e7f * 60, -3e7f * 60, 1e38f, -1e38f}) {
    beltAnimation->speed = speed;
    strip->SetLocalPosition({0.25f, 0, 0});
    Step();
    const float x = strip->LocalPosition().x;
    EXPECT_GE(x, -1.0f) << speed;
    EXPECT_LE(x, 1.0f) << speed;
  }
  beltAnimation->speed = std::numeric_limits<float>::infinity();
  Step();
  EXPECT_EQ(strip->LocalPosition().x, 0.0f) << "a strip sent to infinity starts over";
}

// Only items still on the belt ride it: a held one stays with its finger, and one put back rides on
// from where it was grabbed.
TEST_F(BonusFeed, CarriesOnlyTheItemsOnIt) {
  engine().Destroy(*spawner);
  beltAnimation->speed = 1.2f;
  BonusTrash& riding = MakeItem({3, -6, 0});
  BonusTrash& held = MakeItem({0, -6, 0});
  host::Object& elsewhere = engine().CreateObject("Elsewhere");
  BonusTrash& loose = MakeItem({-2, -6, 0});
  loose.GetObject().SetParent(&elsewhere);

  StepWith({Finger(0, host::TouchPhase::Began, {0, -6, 0})});
  held.BindToFinger(0, nullptr);
  const Vec3 grabbed = held.GetObject().Position();
  for (int i = 0; i < 30; ++i)
    StepWith({Finger(0, host::TouchPhase::Stationary, {0, -6, 0})});
  ExpectNear(held.GetObject().Position(), grabbed);
  ExpectNear(loose.GetObject().Position(), Vec3{-2, -6, 0});
  const float rode = riding.GetObject().Position().x;
  EXPECT_NEAR(rode, 3 - 1.2f * 31 / 60, 1e-4f);

  // Lifted 0.2 from where it went down: back on the belt at the grab point, and on with the ride.
  StepWith({Finger(0, host::TouchPhase::Ended, {0.2f, -6, 0})});
  EXPECT_EQ(held.GetObject().Parent(), belt);
  const float putBack = held.GetObject().Position().x;
  // The belt may carry it on in the very frame it comes back, or from the next.
  EXPECT_LE(putBack, grabbed.x + 1e-5f);
  EXPECT_GE(putBack, grabbed.x - 1.2f / 60 - 1e-5f);
  Step(60);
  EXPECT_NEAR(held.GetObject().Position().x, putBack - 1.2f, 1e-3f);
}

}  // namespace
