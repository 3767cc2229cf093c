// The render model: the sprite registry, world bounds, draw order, particles and the animator.
#include "host/render.h"

#include <string>
#include <vector>

#include "host/engine.h"
#include "support/world.h"

namespace {

using host::Object;
using host::SpriteInfo;
using host::SpriteRenderer;
using host::Vec2;
using host::Vec3;
using Names = std::vector<std::string>;

// The expected corners are written to five decimals, so 0.70711 stands for 0.7071068; the
// tolerance takes in that rounding and the float error of the turns.
constexpr float kTol = 1e-4f;

class Render : public testing_support::World {
 protected:
  // Each test gets a fresh fixture, so this one-unit square with its pivot in the middle is
  // registered anew every time. It is the default picture of Sprite().
  Render() { sprites().Register({"box", {1, 1}, {0.5f, 0.5f}, "box.png"}); }

  host::SpriteRegistry& sprites() { return engine().GetSprites(); }

  // The position is local: with a parent it is measured in the parent's frame, without one it is
  // the world position.
  SpriteRenderer& Sprite(const std::string& name, Vec3 position, const std::string& sprite = "box",
                         Object* parent = nullptr) {
    Object& o = engine().CreateObject(name, parent);
    o.SetLocalPosition(position);
    return o.AddComponent<SpriteRenderer>(sprite);
  }

  // Asks for the draw list afresh on each call and turns it into names, so a failed comparison
  // prints a readable order instead of addresses.
  Names DrawOrder() {
    Names out;
    for (SpriteRenderer* r : sprites().DrawList())
      out.push_back(r->GetObject().Name());
    return out;
  }
};

// Checks the four sides separately and without stopping, so one failing case shows every side that
// is off.
void ExpectBounds(const host::Bounds2D& b, Vec2 min, Vec2 max) {
  EXPECT_NEAR(b.min.x, min.x, kTol);
  EXPECT_NEAR(b.min.y, min.y, kTol);
  EXPECT_NEAR(b.max.x, max.x, kTol);
  EXPECT_NEAR(b.max.y, max.y, kTol);
}

TEST_F(Render, RegistryFindsReplacesAndListsByName) {
  EXPECT_EQ(sprites().Find("none"), nullptr);
  EXPECT_FALSE(sprites().Contains("none"));
  sprites().Register({"apple", {2, 3}, {0, 0}, ""});
  // The fixture has already registered "box" as 1 by 1. This second registration must take its
  // place: Find gives the new size and file, and Names lists "box" once, after "apple" although it
  // was registered first.
  sprites().Register({"box", {4, 4}, {0, 1}, "big.png"});
  ASSERT_NE(sprites().Find("box"), nullptr);
  EXPECT_EQ(sprites().Find("box")->size, (Vec2{4, 4}));
  EXPECT_EQ(sprites().Find("box")->file, "big.png");
  EXPECT_EQ(sprites().Names(), (Names{"apple", "box"}));
}

TEST_F(Render, WorldBoundsFollowPivotScaleFlipAndRotation) {
  struct Case {
    const char* what;
    Vec2 size, pivot;
    Vec3 position, scale;
    float turnDeg;
    bool flipX, flipY;
    Vec2 min, max;
  };
  // Without a turn, the lower edge is position - pivot * size * scale. For the 4 by 2 sprite with
  // pivot (0.25, 1) that gives x from -1 to 3 and y from -2 to 0, and the flips mirror this to
  // -3..1 and 0..2. A turn gives the upright box around the turned corners: about a corner pivot,
  // a quarter turn takes (2, 1) to (-1, 2), hence -1..0 by 0..2.
  const Case cases[] = {
      {"centre pivot", {2, 1}, {0.5f, 0.5f}, {3, 4, 0}, {1, 1, 1}, 0, false, false, {2, 3.5f}, {4, 4.5f}},
      {"bottom-left pivot, scaled", {2, 1}, {0, 0}, {1, 1, 0}, {2, 3, 1}, 0, false, false, {1, 1}, {5, 4}},
      {"off-centre pivot", {4, 2}, {0.25f, 1}, {0, 0, 0}, {1, 1, 1}, 0, false, false, {-1, -2}, {3, 0}},
      {"flips mirror about the pivot",
       {4, 2},
       {0.25f, 1},
       {0, 0, 0},
       {1, 1, 1},
       0,
       true,
       true,
       {-3, 0},
       {1, 2}},
      {"negative scale mirrors", {2, 1}, {0, 0}, {0, 0, 0}, {-1, 1, 1}, 0, false, false, {-2, 0}, {0, 1}},
      {"quarter turn swaps the sides",
       {2, 1},
       {0.5f, 0.5f},
       {0, 0, 0},
       {1, 1, 1},
       90,
       false,
       false,
       {-0.5f, -1},
       {0.5f, 1}},
      {"eighth turn encloses the corners",
       {1, 1},
       {0.5f, 0.5f},
       {1, 0, 0},
       {1, 1, 1},
       45,
       false,
       false,
       {1 - 0.70711f, -0.70711f},
       {1 + 0.70711f, 0.70711f}},
      {"turn about a corner pivot", {2, 1}, {0, 0}, {0, 0, 0}, {1, 1, 1}, 90, false, false, {-1, 0}, {0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case registers its sprite under its own description, so no case replaces the picture of
    // an earlier one.
    sprites().Register({c.what, c.size, c.pivot, ""});
    SpriteRenderer& r = Sprite(c.what, c.position, c.what);
    r.GetObject().SetLocalScale(c.scale);
    r.GetObject().SetLocalRotation(host::Quat::Euler(0, 0, c.turnDeg));
    r.SetFlipX(c.flipX);
    r.SetFlipY(c.flipY);
    ExpectBounds(r.WorldBounds(), c.min, c.max);
  }
}

TEST_F(Render, ChildOfAScaledTurnedParentTakesItsWorldPlaceAndScale) {
  Object& parent = engine().CreateObject("parent");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalScale({2, 2, 1});
  SpriteRenderer& child = Sprite("child", {1, 0, 0}, "box", &parent);
  // The child sits 1 unit right of the parent in its frame: 2 units at the parent's scale.
  ExpectBounds(child.WorldBounds(), {11, -1}, {13, 1});
  // Only the parent turns. The child's offset of (2, 0) becomes (0, 2), which puts its centre at
  // (10, 2), and its sides stay 2 long.
  parent.SetLocalRotation(host::Quat::Euler(0, 0, 90));
  ExpectBounds(child.WorldBounds(), {9, 1}, {11, 3});
}

TEST_F(Render, WithoutAKnownSpriteBoundsAreEmptyAtThePosition) {
  SpriteRenderer& unknown = Sprite("unknown", {2, 3, 0}, "never-registered");
  SpriteRenderer& empty = Sprite("empty", {-1, 5, 0}, "");
  ExpectBounds(unknown.WorldBounds(), {2, 3}, {2, 3});
  ExpectBounds(empty.WorldBounds(), {-1, 5}, {-1, 5});
  // Registered later: the renderer looks the name up each time, so it picks the picture up.
  sprites().Register({"never-registered", {2, 2}, {0.5f, 0.5f}, ""});
  // The 2 by 2 picture is now centred on (2, 3), so the empty box grows by 1 to each side.
  ExpectBounds(unknown.WorldBounds(), {1, 2}, {3, 4});
}

TEST_F(Render, DrawOrderIsFarFirstThenHighFirstThenSortingOrderThenCreation) {
  struct Item {
    const char* name;
    Vec3 position;
    int order;
  };
  struct Case {
    const char* what;
    std::vector<Item> items;  // in creation order
    Names expected;
  };
  // Each case makes the keys before the one it tests equal, or sets a later key against it. In
  // "height beats sorting order", the order alone would put "low" first with its -9.
  const Case cases[] = {
      {"farther z first, whatever the height",
       {{"near", {0, 5, 0}, 0}, {"far", {0, -5, 1}, 0}},
       {"far", "near"}},
      {"body segments tucked behind the tail",
       {{"head", {0, 0, 0}, 0}, {"seg1", {0, 0, 0.01f}, 0}, {"seg2", {0, 0, 0.02f}, 0}},
       {"seg2", "seg1", "head"}},
      {"higher y first at the same z",
       {{"low", {0, 1, 0}, 0}, {"top", {0, 3, 0}, 0}, {"mid", {0, 2, 0}, 0}},
       {"top", "mid", "low"}},
      {"x does not count", {{"right", {5, 0, 0}, 0}, {"left", {-5, 0, 0}, 0}}, {"right", "left"}},
      {"smaller sorting order first at the same place",
       {{"two", {1, 1, 0}, 2}, {"minus", {1, 1, 0}, -1}, {"zero", {1, 1, 0}, 0}},
       {"minus", "zero", "two"}},
      {"height beats sorting order", {{"high", {0, 2, 0}, 9}, {"low", {0, 1, 0}, -9}}, {"high", "low"}},
      {"creation order breaks full ties",
       {{"a", {0, 0, 0}, 0}, {"b", {0, 0, 0}, 0}, {"c", {0, 0, 0}, 0}},
       {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The root stays at the origin, so the items' local positions are also their world positions,
    // and destroying it takes the whole case away. Items left behind would show up in the next
    // case's list.
    Object& root = engine().CreateObject("root");
    for (const Item& item : c.items)
      Sprite(item.name, item.position, "box", &root).SetSortingOrder(item.order);
    EXPECT_EQ(DrawOrder(), c.expected);
    root.Destroy();
    Step();
  }
}

TEST_F(Render, DrawListLeavesOutWhatCannotBeSeen) {
  Sprite("shown", {0, 0, 0});
  Sprite("disabled", {0, 0, 0}).SetEnabled(false);
  Sprite("inactive", {0, 0, 0}).GetObject().SetActive(false);
  Object& off = engine().CreateObject("off");
  off.SetActive(false);
  Sprite("under-inactive", {0, 0, 0}, "box", &off);
  Sprite("no-sprite", {0, 0, 0}, "");
  Sprite("unknown-sprite", {0, 0, 0}, "nothing");
  Sprite("dying", {0, 0, 0}).GetObject().Destroy();
  // No step runs between Destroy and this call, so a dying object has to drop out of the list at
  // once. All the sprites share one place, so position cannot explain a missing name.
  EXPECT_EQ(DrawOrder(), (Names{"shown"}));
}

TEST_F(Render, CreationOrderSurvivesObjectsGoingAway) {
  // Destroying the first object moves the last one into its store slot; draw order must not follow.
  for (const char* n : {"a", "b", "c", "d"})
    Sprite(n, {0, 0, 0});
  // The first root is "a", the first object created here.
  engine().ActiveScene().Roots().front()->Destroy();
  Step();
  // If ties were broken by store slot, "d" would now sit where "a" was and come out ahead of "b".
  EXPECT_EQ(DrawOrder(), (Names{"b", "c", "d"}));
}

TEST_F(Render, ParticlesEmitAtTheirRateOnGameTimeWhilePlayingAndEmitting) {
  // The rate is 2.5 particles a second and a step is a sixtieth of a second. The first 60 steps
  // earn 2.5 and emit 2; the next 60 bring the total to 5.
  auto& fx = engine().CreateObject("fx").AddComponent<host::ParticleEffect>(2.5f);
  Step(60);
  EXPECT_EQ(fx.EmittedCount(), 0) << "not played yet";
  fx.Play();
  EXPECT_TRUE(fx.IsPlaying());
  Step(60);
  EXPECT_EQ(fx.EmittedCount(), 2);
  Step(60);
  EXPECT_EQ(fx.EmittedCount(), 5) << "the half particle carries over";

  // Switching emission off is not stopping: the effect still counts as playing and keeps its
  // count.
  fx.SetEmitting(false);
  Step(60);
  EXPECT_EQ(fx.EmittedCount(), 5);
  EXPECT_TRUE(fx.IsPlaying());
  // Emission is back on before time is halted, so only the time scale can hold the count at 5
  // below.
  fx.SetEmitting(true);

  engine().GetTime().SetTimeScale(0);
  Step(60);
  EXPECT_EQ(fx.EmittedCount(), 5) << "paused";
  engine().GetTime().SetTimeScale(1);

  fx.Play();
  EXPECT_EQ(fx.EmittedCount(), 5) << "playing again while playing changes nothing";
  fx.Stop();
  Step(60);
  EXPECT_EQ(fx.EmittedCount(), 5);
  // After a Stop, Play starts the count again from 0, unlike the Play on a running effect above.
  // Half a second then earns 1.25 particles, so 1 is emitted.
  fx.Play();
  EXPECT_EQ(fx.EmittedCount(), 0);
  Step(30);
  EXPECT_EQ(fx.EmittedCount(), 1);
}

TEST_F(Render, AnimatorKeepsParametersByNameAndTheStateItPlays) {
  auto& anim = engine().CreateObject("snake").AddComponent<host::Animator>();
  EXPECT_EQ(anim.GetFloat("Speed"), 0);
  anim.SetFloat("Speed", 2.5f);
  anim.SetFloat("Turn", -1);
  anim.SetInteger("Level", 3);
  anim.SetBool("Dead", true);
  EXPECT_EQ(anim.GetFloat("Speed"), 2.5f);
  EXPECT_EQ(anim.GetFloat("Turn"), -1);
  EXPECT_EQ(anim.GetFloat("speed"), 0) << "names are case sensitive";
  EXPECT_EQ(anim.GetInteger("Level"), 3);
  EXPECT_EQ(anim.GetInteger("Speed"), 0) << "each kind keeps its own names";
  EXPECT_TRUE(anim.GetBool("Dead"));
  EXPECT_FALSE(anim.GetBool("Alive"));

  // A trigger stays set through the steps until it is reset; playing frames does not use it up.
  anim.SetTrigger("Eat");
  Step(3);
  EXPECT_TRUE(anim.IsTriggerSet("Eat"));
  anim.ResetTrigger("Eat");
  EXPECT_FALSE(anim.IsTriggerSet("Eat"));

  EXPECT_EQ(anim.CurrentState(), "");
  anim.Play("Crawl");
  Step(30);
  EXPECT_EQ(anim.CurrentState(), "Crawl");
  // Thirty steps of a sixtieth add up to half a second, with a little rounding. After the restart
  // the time is zero with nothing added, so that check can be far tighter.
  EXPECT_NEAR(anim.StateTime(), 0.5, 1e-5);
  anim.Play("Crawl");
  EXPECT_NEAR(anim.StateTime(), 0, 1e-9) << "playing the current state restarts it";
}

}  // namespace
