// The arena camera rig: following the hero within the background, shakes and their sound, depth.
#include "host/camera.h"
#include "game/arena/camera_mover.h"
#include "game/arena/camera_shaker.h"
#include "game/arena/depth_sorter.h"
#include "game/arena/play_area.h"
#include "game/sound/one_shot_source.h"
#include "game/sound/sounds_system.h"
#include "host/audio.h"
#include "host/render.h"
#include "support/world.h"

namespace {

using host::Object;
using host::Vec2;
using host::Vec3;
using Tidewell::Snake::CameraMover;
using Tidewell::Snake::CameraShaker;
using Tidewell::Snake::DepthSorter;
using Tidewell::Snake::PlayArea;
using Tidewell::Snake::SoundsSystem;

// Sets its object's position in its frame tick, as the hero moves itself.
struct Walker : host::Component {
  Vec3 to;
  void OnFrameTick() override { GetObject().SetPosition(to); }
};

// The camera rig of a level on a 1080 x 1920 phone: a shaker rig with the size-8 main camera (a 9 x 16
// view) below it, a play area with a 20 x 12 background, and the hero the camera follows.
class CameraRig : public testing_support::World {
 protected:
  CameraRig() {
    engine().GetSprites().Register({"ground", {20, 12}, {0.5f, 0.5f}, ""});
    Object& rig = engine().CreateObject("CameraRig");
    rig.SetPosition({0, 0, -10});
    shaker = &rig.AddComponent<CameraShaker>();
    camera = &rig.CreateChild("Main Camera").AddComponent<host::Camera>();
    camera->SetOrthographicSize(8);
  }
  PlayArea& MakeArea(bool withBackground = true) {
    PlayArea* area = nullptr;
    engine().Build([&] {
      area = &engine().CreateObject("PlayArea").AddComponent<PlayArea>();
      area->size = {20, 12};
      if (withBackground)
        area->background =
            area->GetObject().CreateChild("Background").AddComponent<host::SpriteRenderer>("ground");
    });
    return *area;
  }
  Walker& MakeHero() {
    Object& hero = engine().CreateObject("Hero");
    hero.AddComponent<CameraMover>();
    return hero.AddComponent<Walker>();
  }
  Vec3 CameraAt() const { return camera->GetObject().LocalPosition(); }

  CameraShaker* shaker;
  host::Camera* camera;
};

TEST_F(CameraRig, FollowsTheHeroOfTheSameFrameWithinTheBackground) {
  MakeArea();
  Walker& hero = MakeHero();
  struct Case {
    Vec2 ground;  // background size
    Vec3 hero;
    Vec3 camera;
  };
  const Case cases[] = {
      // 20 x 12 under a 9 x 16 view: x within +-5.5, y held at 0 as the view is taller than the ground.
      {{20, 12}, {10, 5, 3}, {5.5f, 0, 0}},
      {{20, 12}, {-3, -4, 0}, {-3, 0, 0}},
      {{20, 12}, {-20, 7, 0}, {-5.5f, 0, 0}},
      {{20, 12}, {5.5f, -100, 0}, {5.5f, 0, 0}},
      // Taller than the view: y within +-7 as well.
      {{20, 30}, {2, 10, 0}, {2, 7, 0}},
      {{20, 30}, {-1, -6.5f, 0}, {-1, -6.5f, 0}},
      // Narrower than the view: x held at 0.
      {{6, 30}, {4, 1, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    engine().GetSprites().Register({"ground", c.ground, {0.5f, 0.5f}, ""});
    hero.to = c.hero;
    Step();
    const Vec3 got = CameraAt();
    EXPECT_NEAR(got.x, c.camera.x, 1e-4f) << c.hero.x << ", " << c.hero.y;
    EXPECT_NEAR(got.y, c.camera.y, 1e-4f) << c.hero.x << ", " << c.hero.y;
    EXPECT_EQ(got.z, 0) << "the rig's parent gives the camera its depth";
  }
}

TEST_F(CameraRig, WithoutAPlayAreaTheCameraStaysAndWithoutABackgroundItHoldsTheOrigin) {
  Walker& hero = MakeHero();
  camera->GetObject().SetLocalPosition({1, 2, 0});
  hero.to = {4, 4, 0};
  Step(2);
  EXPECT_EQ(CameraAt(), (Vec3{1, 2, 0}));

  MakeArea(false);
  Step();
  EXPECT_EQ(CameraAt(), (Vec3{0, 0, 0}));
}

TEST_F(CameraRig, ShakesAlternateSidesDecayAndAreReplaced) {
  CameraShaker::Shake(1);
  EXPECT_FLOAT_EQ(shaker->range, 1);
  Object& rig = shaker->GetObject();
  Vec2 last{};
  int turns = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    const Vec3 at = rig.LocalPosition();
    EXPECT_EQ(at.z, 0);
    EXPECT_LE(Vec2(at.x, at.y).Length(), shaker->range + 1e-5f);
    // Each offset lands on the far side of the line through the rest position square to the last one.
    EXPECT_LE(Vec2::Dot(at.xy(), last), 1e-6f) << frame;
    if (Vec2::Dot(at.xy(), last) < 0) ++turns;
    last = at.xy();
  }
  EXPECT_GT(turns, 50);
  EXPECT_NEAR(shaker->range, 0.5f, 1e-3f) << "half a unit per second";
  EXPECT_GT(last.Length(), 0);

  CameraShaker::Shake(0.3f);
  EXPECT_FLOAT_EQ(shaker->range, 0.3f) << "replaced, not added";
  Step(40);
  EXPECT_EQ(shaker->range, 0);
  EXPECT_EQ(rig.LocalPosition(), (Vec3{0, 0, 0})) << "at rest on its parent's origin";
  // The camera frame moved with the rig during the shake and is back on it now.
  EXPECT_EQ(camera->GetObject().Position(), (Vec3{0, 0, 0}));
}

TEST_F(CameraRig, ShakePlaysTheSoundAndFindsNoShakerWhereThereIsNone) {
  host::AudioClips clips;
  const host::ClipRef rumble = clips.Register({"rumble", 1, ""});
  SoundsSystem* sounds = nullptr;
  engine().Build([&] {
    sounds = &engine().CreateObject("Sounds").AddComponent<SoundsSystem>();
    sounds->sourceTemplate = Tidewell::Snake::OneShotSourceTemplate();
    sounds->cameraShaking = rumble;
  });
  auto playing = [&] {
    int n = 0;
    for (Object* child : sounds->GetObject().Children()) {
      const auto* s = child->GetComponent<host::AudioSource>();
      if (s && s->Clip() == rumble && s->IsPlaying()) ++n;
    }
    return n;
  };
  CameraShaker::Shake(1);
  EXPECT_EQ(playing(), 1);

  // A camera with no shaker above it: only the sound.
  shaker->GetObject().Destroy();
  Step();
  Object& bare = engine().CreateObject("Bare Camera");
  bare.AddComponent<host::Camera>();
  CameraShaker::Shake(1);
  EXPECT_EQ(playing(), 2);
  EXPECT_EQ(bare.LocalPosition(), (Vec3{0, 0, 0}));

  // Nothing at all: nothing happens, nothing fails.
  sounds->GetObject().Destroy();
  bare.Destroy();
  Step();
  CameraShaker::Shake(1);
}

TEST_F(CameraRig, DepthFollowsWorldHeight) {
  Object& parent = engine().CreateObject("row");
  parent.SetPosition({0, 1, 0});
  Object& thing = parent.CreateChild("tree");
  thing.SetLocalPosition({4, 2, 5});
  thing.AddComponent<DepthSorter>();
  Step();
  EXPECT_EQ(thing.LocalPosition().x, 4);
  EXPECT_EQ(thing.LocalPosition().y, 2);
  EXPECT_NEAR(thing.LocalPosition().z, 0.03f, 1e-6f);
  parent.SetPosition({0, -2, 0});
  Step();
  EXPECT_NEAR(thing.LocalPosition().z, 0, 1e-6f) << "standing at world y 0";
}

}  // namespace
