// Drawing the world: sprites placed, turned, ordered, tinted and mirrored, missing pictures, particles.
#include <gtest/gtest.h>

#include "platform/common/particle_field.h"

#include "host/log.h"
#include "render_fixture.h"

namespace {

using namespace render_testing;

TEST_F(RenderTest, SpriteLandsOnThePixelOfItsWorldPosition) {
  struct Case {
    const char* name;
    Vec3 rig, cameraLocal;  // the camera sits in a rig, as the shake moves it
    float size;
    Vec3 sprite;
    SDL_Point pixel;
  };
  // At size 5 a unit is 40 pixels. With the rig at x 0.5 the sprite is half a unit right of the
  // view's centre: 100 + 20 = 120 across and 200 - 80 = 120 down. At size 10 a unit is 20 pixels,
  // so (2, -4) lands on 100 + 40 = 140 and 200 + 80 = 280.
  const Case cases[] = {
      {"camera at the origin", {}, {}, 5, {1, 2, 0}, {140, 120}},
      {"camera on the sprite", {}, {1, 2, 0}, 5, {1, 2, 0}, {100, 200}},
      {"rig shaken sideways", {0.5f, 0, 0}, {}, 5, {1, 2, 0}, {120, 120}},
      {"twice the view", {}, {}, 10, {2, -4, 0}, {140, 280}},
      {"depth does not move it", {}, {}, 5, {-1, -2, 3}, {60, 280}},
  };
  Register("dot", {0.5f, 0.5f});
  Object& rig = engine().CreateObject("Rig");
  // The camera becomes a child of the rig, so the view's centre is the sum of the two local
  // positions set for each case.
  cameraObject->SetParent(&rig);
  host::SpriteRenderer& sprite = SpriteAt("dot", {}, Color::Red());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig.SetLocalPosition(c.rig);
    cameraObject->SetLocalPosition(c.cameraLocal);
    camera->SetOrthographicSize(c.size);
    sprite.GetObject().SetPosition(c.sprite);
    Draw();
    EXPECT_TRUE(Near(At(c.pixel.x, c.pixel.y), kRed)) << At(c.pixel.x, c.pixel.y);
    // The sprite is a quarter unit from its centre to its edge, 10 pixels at 40 to the unit.
    const int off = c.size == 5 ? 14 : 8;
    // Probes just outside all four edges, so a sprite of the wrong size fails as well as one out
    // of place. At size 10 the half side is 5 pixels, and 8 is already outside.
    for (SDL_Point p : {SDL_Point{c.pixel.x - off, c.pixel.y}, SDL_Point{c.pixel.x + off, c.pixel.y},
                        SDL_Point{c.pixel.x, c.pixel.y - off}, SDL_Point{c.pixel.x, c.pixel.y + off}})
      EXPECT_TRUE(Near(At(p.x, p.y), kBlack)) << p.x << "," << p.y << " " << At(p.x, p.y);
  }
}

TEST_F(RenderTest, TurnScaleAndPivotShapeTheSprite) {
  struct Case {
    const char* name;
    Vec2 size, pivot;
    float turnDegrees;
    Vec3 scale;
    Vec2 covered, uncovered;
  };
  // The bar reaches 1 unit sideways and 0.25 up, so (0.8, 0) is inside and (0, 0.8) outside; a
  // quarter turn swaps them. Scaling 0.5 by 4 gives the same width of 2. With the pivot at its
  // bottom left the square runs from (0, 0) to (1, 1); a centred one would end at 0.5 and get both
  // probes wrong.
  const Case cases[] = {
      {"wide bar", {2, 0.5f}, {0.5f, 0.5f}, 0, {1, 1, 1}, {0.8f, 0}, {0, 0.8f}},
      {"wide bar turned upright", {2, 0.5f}, {0.5f, 0.5f}, 90, {1, 1, 1}, {0, 0.8f}, {0.8f, 0}},
      {"stretched by its object", {0.5f, 0.5f}, {0.5f, 0.5f}, 0, {4, 1, 1}, {0.8f, 0}, {0, 0.5f}},
      {"pivot at the bottom left", {1, 1}, {0, 0}, 0, {1, 1, 1}, {0.6f, 0.6f}, {-0.4f, -0.4f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reuses one name for each case, so the test relies on a later registration replacing the
    // earlier size and pivot.
    Register("shape", c.size, "", c.pivot);
    host::SpriteRenderer& r = SpriteAt("shape", {}, Color::Green());
    r.GetObject().SetLocalRotation(host::Quat::Euler(0, 0, c.turnDegrees));
    r.GetObject().SetLocalScale(c.scale);
    Draw();
    const SDL_Point in = PixelOf(c.covered), out = PixelOf(c.uncovered);
    EXPECT_TRUE(Near(At(in.x, in.y), kGreen)) << At(in.x, in.y);
    EXPECT_TRUE(Near(At(out.x, out.y), kBlack)) << At(out.x, out.y);
    // The shape is removed and a frame stepped before the next case, where a leftover could cover
    // a point that has to be black.
    engine().Destroy(r.GetObject());
    Step();
  }
}

TEST_F(RenderTest, APictureTurnedByQuarterTurnsIsDrawnTurned) {
  // Red on the left, blue on the right; a counter-clockwise turn carries the left side downwards. Faded,
  // as a blinking or dimmed sprite is.
  WritePng("halves.png", {kRed, kBlue});
  // Longer than it is wide: a square would hide a picture stretched to the turned rect.
  Register("halves", {2, 1}, "halves.png");
  struct Case {
    float degrees;
    Vec2 red, blue;  // world points inside each half as drawn
  };
  const Case cases[] = {{0, {-0.5f, 0}, {0.5f, 0}},
                        {90, {0, -0.5f}, {0, 0.5f}},
                        {180, {0.5f, 0}, {-0.5f, 0}},
                        {-90, {0, 0.5f}, {0, -0.5f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    host::SpriteRenderer& r = SpriteAt("halves", {}, {1, 1, 1, 0.85f});
    r.GetObject().SetLocalRotation(host::Quat::Euler(0, 0, c.degrees));
    Draw();
    const SDL_Point red = PixelOf(c.red), blue = PixelOf(c.blue);
    const SDL_Color r1 = At(red.x, red.y), b1 = At(blue.x, blue.y);
    EXPECT_TRUE(r1.r > 150 && r1.b < 60) << r1;
    EXPECT_TRUE(b1.b > 150 && b1.r < 60) << b1;
    engine().Destroy(r.GetObject());
    Step();
  }
}

TEST_F(RenderTest, NearerAndLowerSpritesCoverTheOthers) {
  struct Case {
    const char* name;
    Vec3 red, blue;
    SDL_Color onTop;
  };
  // Red is created before blue in each case, so creation order alone cannot explain both results
  // by depth. In the last case the depths are equal and red is 0.1 higher; both squares still
  // cover the centre pixel, and the lower one wins.
  const Case cases[] = {
      {"smaller z is nearer", {0, 0, 0}, {0, 0, 1}, kRed},
      {"larger z is farther", {0, 0, 1}, {0, 0, 0}, kBlue},
      {"lower on the screen covers", {0, 0.1f, 0}, {0, 0, 0}, kBlue},
  };
  Register("square", {1, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& red = SpriteAt("square", c.red, Color::Red());
    auto& blue = SpriteAt("square", c.blue, Color{0, 0, 1});
    Step();
    Draw();
    EXPECT_TRUE(Near(At(100, 200), c.onTop)) << At(100, 200);
    engine().Destroy(red.GetObject());
    engine().Destroy(blue.GetObject());
    Step();
  }
}

TEST_F(RenderTest, PicturesAreTintedAndMirroredByTheirRenderer) {
  // White on the left, blue on the right; a green tint keeps the white half green and blacks out blue.
  WritePng("stripes.png", {kWhite, kBlue});
  Register("stripes", {2, 1}, "stripes.png");
  auto& r = SpriteAt("stripes", {});
  const SDL_Point left = PixelOf({-0.5f, 0}), right = PixelOf({0.5f, 0});
  Draw();
  EXPECT_TRUE(Near(At(left.x, left.y), kWhite)) << At(left.x, left.y);
  EXPECT_TRUE(Near(At(right.x, right.y), kBlue)) << At(right.x, right.y);

  r.SetFlipX(true);
  Draw();
  EXPECT_TRUE(Near(At(left.x, left.y), kBlue)) << At(left.x, left.y);
  EXPECT_TRUE(Near(At(right.x, right.y), kWhite)) << At(right.x, right.y);

  // The mirroring is undone first, so white is on the left again. Tinting multiplies channel by
  // channel: white by green stays green, and blue by green leaves nothing.
  r.SetFlipX(false);
  r.SetColor(Color::Green());
  Draw();
  EXPECT_TRUE(Near(At(left.x, left.y), kGreen)) << At(left.x, left.y);
  EXPECT_TRUE(Near(At(right.x, right.y), kBlack)) << At(right.x, right.y);
}

TEST_F(RenderTest, SvgPicturesAreDrawn) {
  WriteFile("leaf.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">"
            "<rect x=\"0\" y=\"0\" width=\"16\" height=\"16\" fill=\"#00ff00\"/></svg>");
  Register("leaf", {1, 1}, "leaf.svg");
  // The tint is the default white, so a picture that failed to load would leave a white rect;
  // green can only come from the file.
  SpriteAt("leaf", {});
  Draw();
  EXPECT_TRUE(Near(At(100, 200), kGreen)) << At(100, 200);
  EXPECT_EQ(log().Count(host::Log::Level::Error), 0);
}

TEST_F(RenderTest, MissingPictureDrawsItsTintedRectAndIsReportedOnce) {
  Register("ghost", {1, 1}, "sprites/ghost.svg");
  // Two sprites name the same missing file and both are drawn twice. A single error therefore
  // means reporting is per file, not per sprite or per draw.
  Register("ghost twin", {1, 1}, "sprites/ghost.svg");
  SpriteAt("ghost", {-1, 0}, Color::Red());
  SpriteAt("ghost twin", {1, 0}, Color::Green());
  Draw();
  Draw();
  const SDL_Point a = PixelOf({-1, 0}), b = PixelOf({1, 0});
  EXPECT_TRUE(Near(At(a.x, a.y), kRed)) << At(a.x, a.y);
  EXPECT_TRUE(Near(At(b.x, b.y), kGreen)) << At(b.x, b.y);
  EXPECT_EQ(log().Count(host::Log::Level::Error), 1);
  // Counts the errors that mention the full path, so the one message must say which file is
  // missing.
  EXPECT_EQ(log().Count(host::Log::Level::Error, (assets.Path() / "sprites/ghost.svg").string()), 1);
}

TEST_F(RenderTest, ClearsToTheCameraBackgroundAndToBlackWithoutACamera) {
  camera->background = Color{0, 0, 1};
  Draw();
  // A corner pixel, clear of any sprite, shows the background itself.
  EXPECT_TRUE(Near(At(5, 5), kBlue)) << At(5, 5);
  // After this the fixture's cameraObject and camera pointers must not be used. Black at the
  // centre later rules out both the red sprite and the blue background of the lost camera.
  engine().Destroy(*cameraObject);
  Step();
  Register("square", {1, 1});
  SpriteAt("square", {}, Color::Red());
  Draw();
  EXPECT_TRUE(Near(At(100, 200), kBlack)) << "without a camera there is no world to show";
}

TEST_F(RenderTest, ScreenLayoutIsScaledToATargetOfAnotherSize) {
  // A window's drawable may hold more pixels than the layout, as on a high-density display.
  engine().GetScreen().SetSize(kWidth / 2, kHeight / 2);
  Register("dot", {0.5f, 0.5f});
  SpriteAt("dot", {1, 2, 0}, Color::Red());
  Draw();
  EXPECT_TRUE(Near(At(140, 120), kRed)) << At(140, 120);
  EXPECT_TRUE(Near(At(70, 60), kBlack)) << At(70, 60);
}

TEST_F(RenderTest, ParticlesShowWhileEmittedAndFreezeWithGameTime) {
  Object& puff = engine().CreateObject("Puff");
  puff.SetPosition({1, 1, 0});
  auto& effect = puff.AddComponent<host::ParticleEffect>(60.0f);
  effect.Play();
  // Counts the pixels with some red in them in a square reaching one unit each way from the puff.
  // The background is black, so anything counted was drawn by the particles.
  auto lit = [&] {
    int n = 0;
    const SDL_Point c = PixelOf({1, 1});
    for (int y = c.y - 40; y <= c.y + 40; ++y) {
      for (int x = c.x - 40; x <= c.x + 40; ++x)
        n += At(x, y).r > 40;
    }
    return n;
  };
  Step(3);
  Draw();
  const int emitting = lit();
  EXPECT_GT(emitting, 0);

  engine().GetTime().SetTimeScale(0);
  Step(120);
  Draw();
  EXPECT_EQ(lit(), emitting) << "a paused game holds its particles still";

  // Game time has to run again before the fade is tested: with the scale at 0 the particles would
  // be held as they are and stay lit.
  engine().GetTime().SetTimeScale(1);
  effect.SetEmitting(false);
  Step(60);
  Draw();
  EXPECT_EQ(lit(), 0) << "with emission off the last particles fade out";
}

// A particle is a round dot in its effect's colour and size, not the square it is laid on.
TEST_F(RenderTest, AParticleIsARoundDotInItsEffectsColour) {
  Object& puff = engine().CreateObject("Puff");
  puff.SetPosition({0, 0, 0});
  auto& effect = puff.AddComponent<host::ParticleEffect>(60.0f);
  effect.color = {0, 1, 0, 1};
  effect.particleSize = 1;  // 40 pixels across
  effect.particleSpeed = 0;
  effect.Play();
  Step();
  effect.SetEmitting(false);
  Draw();
  const SDL_Point c = PixelOf({0, 0});
  for (const SDL_Point inside : {SDL_Point{0, 0}, SDL_Point{10, 0}, SDL_Point{0, -10}, SDL_Point{-7, 7}}) {
    const SDL_Color p = At(c.x + inside.x, c.y + inside.y);
    EXPECT_GT(p.g, 200) << inside.x << "," << inside.y;
    EXPECT_LT(p.r, 40) << "in the effect's colour";
  }
  // The corners of its square stay clear.
  for (const SDL_Point corner :
       {SDL_Point{17, 17}, SDL_Point{-17, 17}, SDL_Point{17, -17}, SDL_Point{-17, -17}})
    EXPECT_LT(At(c.x + corner.x, c.y + corner.y).g, 40) << corner.x << "," << corner.y;
}

// The runner draws only the frames it pictures: a picture taken long after an effect stopped emitting
// shows none of its particles, and one of an effect that has emitted all along shows only those of the
// last life, as a window drawing every frame would.
TEST_F(RenderTest, ADrawLongAfterTheEmissionShowsOnlyTheLivingParticles) {
  const struct {
    const char* name;
    bool emittingAtTheEnd;
  } cases[] = {{"stopped long ago", false}, {"emitting all along", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tidewell::Platform::ParticleField painter;
    Object& puff = engine().CreateObject("Puff");
    auto& effect = puff.AddComponent<host::ParticleEffect>(60.0f);
    effect.Play();
    Step(60 * 5);
    if (!c.emittingAtTheEnd) effect.SetEmitting(false);
    Step(60 * 5);
    painter.Update(engine());
    if (c.emittingAtTheEnd) {
      const double life = Tidewell::Platform::ParticleField::kLifeSeconds;
      EXPECT_NEAR(static_cast<double>(painter.LiveCount()), 60 * life, 3);
    } else {
      EXPECT_EQ(painter.LiveCount(), 0u);
    }
    engine().Destroy(puff);
    Step();
  }
}

}  // namespace
