// The boost hint: shown after a moment unless the hero boosted, never twice, nothing stuck if hidden.
#include "game/flow/boost_hint_controller.h"

#include "game/arena/hero.h"
#include "support/world.h"

namespace {

using Tidewell::Snake::BoostHintController;
using Tidewell::Snake::Hero;

// The hint controller sits on the level interface with its picture below it; the hero is in the arena.
class BoostHintTest : public testing_support::World {
 protected:
  BoostHintTest() {
    engine().Build([&] {
      host::Object& ui = engine().CreateObject("LevelUI");
      hints = &ui.AddComponent<BoostHintController>();
      picture = &ui.CreateChild("Hint");
      picture->SetActive(false);
      hints->hint = picture;
      hero = &engine().CreateObject("Hero").AddComponent<Hero>();
    });
    Step();
  }

  // Frames at 1/60 s: 0.5 s is 30 frames, 2 s is 120.
  BoostHintController* hints = nullptr;
  host::Object* picture = nullptr;
  Hero* hero = nullptr;
};

TEST_F(BoostHintTest, TheHintShowsAfterAMomentUnlessTheHeroBoostedMeanwhile) {
  const struct {
    const char* name;
    bool withHero;
    bool boostAfterTap;
    bool shown;
  } cases[] = {
      {"a hero that does not boost", true, false, true},
      {"a hero that boosts right after", true, true, false},
      {"no hero", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    picture->SetActive(false);
    hints->SetHero(c.withHero ? hero : nullptr);
    hero->remainingBoostTime = 0;
    hints->ShowHint();
    EXPECT_TRUE(hints->showing);
    Step(15);
    if (c.boostAfterTap) hero->remainingBoostTime = 1;
    Step(14);
    EXPECT_FALSE(picture->ActiveSelf()) << "not before half a second";
    Step(2);
    EXPECT_EQ(picture->ActiveSelf(), c.shown);
    Step(140);
    EXPECT_FALSE(picture->ActiveSelf());
    EXPECT_FALSE(hints->showing);
  }
}

TEST_F(BoostHintTest, AHintThatRunsIsNotStartedAgain) {
  hints->SetHero(hero);
  hints->ShowHint();
  Step(60);
  ASSERT_TRUE(picture->ActiveSelf());
  hints->ShowHint();  // ignored: the first one goes on and ends on time
  Step(88);
  EXPECT_TRUE(picture->ActiveSelf());
  Step(4);
  EXPECT_FALSE(picture->ActiveSelf());
  EXPECT_FALSE(hints->showing);
  Step(60);
  EXPECT_FALSE(picture->ActiveSelf()) << "the ignored call left nothing behind";
}

// The results screen replaces the level interface while a hint is up: the interrupted hint must not stay
// on screen nor block the hints of the next run.
TEST_F(BoostHintTest, HidingTheInterfaceMidHintLeavesNothingStuck) {
  hints->SetHero(hero);
  hints->ShowHint();
  Step(60);
  ASSERT_TRUE(picture->ActiveSelf());
  hints->GetObject().SetActive(false);
  hints->GetObject().SetActive(true);
  EXPECT_FALSE(picture->ActiveSelf());
  EXPECT_FALSE(hints->showing);

  hints->ShowHint();
  Step(32);
  EXPECT_TRUE(picture->ActiveSelf());
}

}  // namespace
