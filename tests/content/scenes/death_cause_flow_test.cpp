// What ended a run, shown where it happened and named on the results screen, for each way a hero dies.
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/arena_templates.h"
#include "content/scenes/main_flow_fixture.h"
#include "game/arena/death_feedback.h"
#include "game/screens/snake_game_over.h"
#include "host/collider2d.h"
#include "host/render.h"

namespace main_flow {
namespace {

using Tidewell::Snake::DeathCause;
using Tidewell::Snake::TrashType;

class DeathCauseFlow : public MainFlow {
 protected:
  // Something solid across the hero's way, `ahead` units to its right, with a picture to flash.
  host::Object& PutAhead(float ahead, bool asLink) {
    const host::Vec3 head = Hero()->GetObject().Position();
    host::Object& o = engine().CreateObject(asLink ? "StrayLink" : "Block");
    o.SetPosition(head + host::Vec3{ahead, 0, 0});
    o.AddComponent<host::SpriteRenderer>(Tidewell::Content::kHeroSegmentSprite);
    if (asLink) {
      o.AddComponent<Snake::SnakeSegment>();
      o.AddComponent<host::CircleCollider2D>(0.3f);
    } else {
      o.AddComponent<host::BoxCollider2D>(host::Vec2{1, 3});
    }
    return o;
  }

  // A finger held off the middle of the screen and swept round: the hero turns as tightly as it can and
  // meets its own body.
  void CircleUntilStuck() {
    const host::Vec2 centre{engine().GetScreen().Width() * 0.5f, engine().GetScreen().Height() * 0.5f};
    constexpr int kFinger = 7;
    for (int frame = 0; frame < 1200 && !Hero()->IsStuck(); ++frame) {
      host::FrameInput in;
      const float a = 0.3f * static_cast<float>(frame);
      host::Touch t{kFinger,
                    frame == 0 ? host::TouchPhase::Began : host::TouchPhase::Moved,
                    frame == 0 ? centre : centre + host::Vec2{std::cos(a), std::sin(a)} * 120.0f,
                    {}};
      in.touches.push_back(t);
      engine().GetInput().Queue(std::move(in));
      Step();
    }
    host::FrameInput up;
    up.touches.push_back({kFinger, host::TouchPhase::Ended, centre, {}});
    engine().GetInput().Queue(std::move(up));
    Step();
  }

  Snake::DeathFeedback& Feedback() { return *engine().FindFirst<Snake::DeathFeedback>(); }
};

TEST_F(DeathCauseFlow, EachDeathIsShownWhereItHappenedAndNamedUnderTheResultsTitle) {
  struct Case {
    const char* what;
    DeathCause cause;
    const char* line;
  };
  const Case cases[] = {
      {"wall", DeathCause::Wall, "You ran into the wall at the edge."},
      {"obstacle", DeathCause::Obstacle, "You crashed into an obstacle."},
      {"monster", DeathCause::Monster, "You ran into a monster."},
      {"self", DeathCause::Self, "You ran into your own body."},
      {"toxic", DeathCause::Toxic, "Toxic trash! Unlock its container in the recycling plant."},
  };
  StartApp();
  ToMap();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayFromMap("Beach");
    ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kLevelUI) && Hero(); }, 30));
    Frame();
    host::Object* hit = nullptr;
    switch (c.cause) {
      case DeathCause::Obstacle:
        hit = &PutAhead(3, false);
        break;
      case DeathCause::Monster:
        // Long enough that another snake's link is no longer slipped through.
        LayTrashAhead(
            {TrashType::Paper, TrashType::Paper, TrashType::Paper, TrashType::Paper, TrashType::Paper});
        hit = &PutAhead(9, true);
        break;
      case DeathCause::Self:
        LayTrashAhead({TrashType::Paper, TrashType::Paper, TrashType::Paper, TrashType::Paper,
                       TrashType::Paper, TrashType::Paper, TrashType::Paper});
        break;
      case DeathCause::Toxic:
        LayTrashAhead({TrashType::Toxic});
        break;
      default:
        break;
    }
    if (c.cause == DeathCause::Self) {
      Steer({1, 0});
      ASSERT_TRUE(FramesUntil([&] { return Total(Hero()->Trash()) == 7; }, 600));
      Lift();
      Frame();
      CircleUntilStuck();
    } else {
      RunIntoTheWall();
    }
    ASSERT_TRUE(Hero()->IsStuck());
    EXPECT_EQ(Hero()->Cause(), c.cause);
    if (hit) {
      EXPECT_EQ(Hero()->KilledBy(), hit);
    }

    // The death pause shows it: a burst at the head, and the thing hit (or the edge) flashing.
    Snake::DeathFeedback& feedback = Feedback();
    EXPECT_TRUE(feedback.Flashing());
    if (c.cause == DeathCause::Wall) {
      ASSERT_NE(feedback.Bar(), nullptr);
      EXPECT_TRUE(feedback.Bar()->ActiveSelf());
    } else if (hit) {
      const host::Color lit = hit->GetComponent<host::SpriteRenderer>()->GetColor();
      EXPECT_EQ(lit.g, feedback.flashColor.g) << "the thing hit is tinted";
    }
    const host::ParticleEffect* burst = feedback.GetObject().GetComponentInChildren<host::ParticleEffect>();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->IsPlaying());
    const host::Vec3 head = Hero()->GetObject().Position();
    EXPECT_NEAR(burst->GetObject().Position().x, head.x, 1e-4f);
    EXPECT_NEAR(burst->GetObject().Position().y, head.y, 1e-4f);

    CloseUntilResults();
    ASSERT_TRUE(Shown(Paths::kResults));
    EXPECT_EQ(TextAt("Results/Cause"), c.line);
    // The flash is over by the time the results are read, and leaves nothing tinted behind.
    Step(120);
    EXPECT_FALSE(feedback.Flashing());
    if (hit && c.cause != DeathCause::Wall) {
      EXPECT_EQ(hit->GetComponent<host::SpriteRenderer>()->GetColor().g, 1);
      hit->Destroy();
    }
    Click(Paths::kExit);
    ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kMapScreen); }, 120));
  }
  EXPECT_EQ(log().Count(host::Log::Level::Error), 0);
}

TEST_F(DeathCauseFlow, AfterAContinueTheNextDeathNamesItsOwnCause) {
  StartApp();
  ToMap();
  PlayFromMap("Beach");
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kLevelUI) && Hero(); }, 30));
  Frame();
  LayTrashAhead({TrashType::Toxic});
  RunIntoTheWall();
  ASSERT_EQ(Hero()->Cause(), DeathCause::Toxic);
  CloseUntilResults();
  ASSERT_TRUE(Shown(Paths::kRewardVideo));
  Click(Paths::kRewardVideo);
  ASSERT_TRUE(FramesUntil([&] { return !Shown(Paths::kResults); }, 400));
  EXPECT_EQ(Hero()->Cause(), DeathCause::None);
  EXPECT_EQ(Hero()->KilledBy(), nullptr);
  EXPECT_FALSE(Feedback().Flashing());

  // Up to the top edge, far enough that the grace after the continue has run out on the way.
  RunIntoTheWall({0, 1});
  EXPECT_EQ(Hero()->Cause(), DeathCause::Wall);
  CloseUntilResults();
  ASSERT_TRUE(Shown(Paths::kResults));
  EXPECT_EQ(TextAt("Results/Cause"), "You ran into the wall at the edge.");
}

}  // namespace
}  // namespace main_flow
