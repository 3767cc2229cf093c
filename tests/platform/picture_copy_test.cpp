// Upright sprites are plain copies of pictures held at the size they are drawn; turned ones still go
// through SDL's triangles. These pin the copies to what the triangles draw, and the cache to what the
// screen shows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/sdl/texture_cache.h"
#include "render_fixture.h"

namespace {

using namespace render_testing;
using Tidewell::Platform::TextureCache;

class PictureCopy : public RenderTest {
 protected:
  const TextureCache& Cache() { return canvas->Renderer().Pictures(); }

  std::vector<SDL_Color> Pixels() const {
    std::vector<SDL_Color> all;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x)
        all.push_back(At(x, y));
    }
    return all;
  }
  // Copies the game's own picture `file` into the test's assets.
  void Ship(const std::string& file) {
    std::filesystem::create_directories(assets.Path() / "sprites");
    std::filesystem::copy_file(std::filesystem::path(TIDEWELL_ASSETS_DIR) / "sprites" / file,
                               assets.Path() / "sprites" / file);
  }
};

// How far two pictures of the whole canvas are apart, block by block: the mean colour of each 8 x 8
// block, so the smoothing of edges (which the triangles sample from other pixels than a copy does) does
// not count, while a wrong tint, fade, mirror or part of a picture does.
struct Difference {
  double mean = 0;  // per channel and block
  int most = 0;     // the farthest channel of any block
};

Difference Compare(const std::vector<SDL_Color>& a, const std::vector<SDL_Color>& b) {
  constexpr int kBlock = 8;
  Difference d;
  int blocks = 0;
  for (int by = 0; by < RenderTest::kHeight; by += kBlock) {
    for (int bx = 0; bx < RenderTest::kWidth; bx += kBlock) {
      int sum[3] = {0, 0, 0};
      for (int y = by; y < by + kBlock; ++y) {
        for (int x = bx; x < bx + kBlock; ++x) {
          const std::size_t i = static_cast<std::size_t>(y * RenderTest::kWidth + x);
          sum[0] += a[i].r - b[i].r;
          sum[1] += a[i].g - b[i].g;
          sum[2] += a[i].b - b[i].b;
        }
      }
      for (int c : sum) {
        const int off = std::abs(c) / (kBlock * kBlock);
        d.mean += off;
        d.most = std::max(d.most, off);
      }
      ++blocks;
    }
  }
  d.mean /= 3.0 * blocks;
  return d;
}

TEST_F(PictureCopy, UprightCopiesMatchTheTrianglesTheyReplace) {
  // The game's pictures, plain, tinted, faded and mirrored, and flat colours, a few to a row.
  for (const char* file : {"0_apple_core.svg", "hero_segment.svg", "Raccoon_Walk_RightFront_00.svg",
                           "ui_button_round.svg", "4_can.svg"})
    Ship(file);
  struct Placed {
    const char* file;
    Color color;
    bool flipX, flipY;
  };
  const Placed placed[] = {
      {"0_apple_core.svg", Color::White(), false, false},
      {"hero_segment.svg", Color{1, 0.6f, 0.6f}, false, false},
      {"Raccoon_Walk_RightFront_00.svg", Color::White(), true, false},
      {"ui_button_round.svg", Color{1, 1, 1, 0.5f}, false, true},
      {"4_can.svg", Color::White(), true, true},
      {"", Color{0.2f, 0.8f, 0.3f}, false, false},
      {"", Color{1, 1, 0, 0.4f}, false, false},
      {"Raccoon_Walk_RightFront_00.svg", Color{0.5f, 0.5f, 1}, false, false},
  };
  std::vector<host::SpriteRenderer*> sprites;
  for (std::size_t i = 0; i < std::size(placed); ++i) {
    const std::string name = "piece" + std::to_string(i);
    Register(name, {1.3f, 1.3f}, placed[i].file[0] ? std::string("sprites/") + placed[i].file : "");
    // Edges half way between pixels: SDL's triangles round corners down to whole pixels, so a turn too
    // small to see would move an edge lying on a pixel's border by a whole pixel.
    const float x = -1.5f + 1.5f * static_cast<float>(i % 3) + 0.5f / 40,
                y = 3.5f - 1.6f * static_cast<float>(i / 3) + 0.5f / 40;
    auto& r = SpriteAt(name, {x, y, 0}, placed[i].color);
    r.SetFlipX(placed[i].flipX);
    r.SetFlipY(placed[i].flipY);
    sprites.push_back(&r);
  }
  Draw();
  Draw();
  const std::vector<SDL_Color> copies = Pixels();

  // A turn of a fifth of a degree moves no corner by a whole pixel but takes every sprite off the copy.
  for (host::SpriteRenderer* r : sprites)
    r->GetObject().SetLocalRotation(host::Quat::Euler(0, 0, 0.2f));
  Draw();
  const Difference turned = Compare(copies, Pixels());
  EXPECT_LT(turned.mean, 1.0);
  EXPECT_LT(turned.most, 40);

  // The same measure tells the pictures mirrored the other way, so the tolerance is not a blind one.
  for (host::SpriteRenderer* r : sprites) {
    r->GetObject().SetLocalRotation({});
    r->SetFlipX(!r->FlipX());
  }
  Draw();
  Draw();
  const Difference mirrored = Compare(copies, Pixels());
  EXPECT_GT(mirrored.most, 100);
}

TEST_F(PictureCopy, APictureLargerThanTheTargetLandsWhereItIsPlaced) {
  // Ten stripes ten units (400 pixels) wide: the view, 5 units across, shows one of them. At 4000 x 3200
  // pixels the picture is held smaller than it is drawn and stretched, cut to the view.
  const SDL_Color colours[] = {kRed, kGreen, kBlue, kWhite, kRed, kGreen, kBlue, kWhite, kRed, kGreen};
  WritePng("stripes.png", {colours[0], colours[1], colours[2], colours[3], colours[4], colours[5], colours[6],
                           colours[7], colours[8], colours[9]});
  Register("ground", {100, 80}, "stripes.png", {0, 0.5f});
  auto& ground = SpriteAt("ground", {});
  for (int k : {0, 3, 6, 9}) {
    SCOPED_TRACE(k);
    ground.GetObject().SetPosition({-2.5f - 10.0f * static_cast<float>(k), 0, 0});
    Draw();
    // The two corners lie in the two triangles the picture would be drawn as.
    for (SDL_Point p :
         {SDL_Point{5, 5}, SDL_Point{kWidth - 5, kHeight - 5}, SDL_Point{kWidth / 2, kHeight / 2}})
      EXPECT_TRUE(Near(At(p.x, p.y), colours[k])) << p.x << "," << p.y << " " << At(p.x, p.y);
  }
  EXPECT_LE(Cache().RasterBytes(), static_cast<std::size_t>(TextureCache::kMaxPixels) * 4);
}

TEST_F(PictureCopy, AStretchedCopyCutAtTheTargetsEdgeKeepsItsProportions) {
  // White on the left half, blue on the right; centred on the view's left edge only blue shows. A size
  // that changes from one frame to the next is drawn from a larger size step, stretched.
  WritePng("halves.png", {kWhite, kBlue});
  Register("halves", {4, 1}, "halves.png");
  auto& r = SpriteAt("halves", {-2.5f, 0, 0});
  Draw();
  r.GetObject().SetLocalScale({1.05f, 1.05f, 1});
  Draw();
  // 4.2 units wide: 84 pixels of blue from the left edge, then the black beyond it.
  for (int x : {0, 2, 40, 80})
    EXPECT_TRUE(Near(At(x, 200), kBlue)) << x << " " << At(x, 200);
  EXPECT_TRUE(Near(At(90, 200), kBlack)) << At(90, 200);
}

TEST_F(PictureCopy, ThePictureCacheHoldsWhatTheScreenShows) {
  Ship("0_apple_core.svg");  // declared 128 x 128
  Register("apple", {1.2f, 1.2f}, "sprites/0_apple_core.svg");
  auto& apple = SpriteAt("apple", {});
  for (int i = 0; i < 10; ++i)
    Draw();
  // 1.2 units at 40 pixels to the unit, once.
  EXPECT_EQ(Cache().RasterCount(), 1u);
  EXPECT_EQ(Cache().RasterBytes(), 48u * 48u * 4u);

  // Growing to four times its size over two seconds: a few size steps, not a raster for every frame.
  for (int i = 0; i <= 120; ++i) {
    const float s = std::pow(4.0f, static_cast<float>(i) / 120.0f);
    apple.GetObject().SetLocalScale({s, s, 1});
    Draw();
  }
  EXPECT_LE(Cache().RasterCount(), 12u);
  EXPECT_GE(Cache().RasterCount(), 4u);

  // Out of sight, then let go once no frame has drawn it for a while.
  apple.GetObject().SetPosition({100, 0, 0});
  for (std::int64_t i = 0; i <= TextureCache::kKeepFrames; ++i)
    Draw();
  EXPECT_EQ(Cache().RasterCount(), 0u);

  // A picture far larger than the screen is held at a bounded size, and still drawn.
  Register("field", {80, 80}, "sprites/0_apple_core.svg");
  engine().Destroy(apple.GetObject());
  SpriteAt("field", {});
  Step();
  Draw();
  Draw();
  EXPECT_LE(Cache().RasterBytes(), static_cast<std::size_t>(TextureCache::kMaxPixels) * 4);
  EXPECT_GE(Cache().RasterCount(), 1u);
  EXPECT_EQ(log().Count(host::Log::Level::Error), 0);
}

TEST_F(PictureCopy, AnImageOutOfSightOrOutsideItsMaskHoldsNoPicture) {
  Ship("0_apple_core.svg");
  Register("apple", {1, 1}, "sprites/0_apple_core.svg");
  Object& canvasObject = MakeCanvas();
  Object& panel = Element(canvasObject, {0, 0}, {100, 100});
  panel.AddComponent<host::RectMask>();
  struct Case {
    const char* name;
    Vec2 at;
    std::size_t rasters;
  };
  const Case cases[] = {
      {"inside its mask", {20, 20}, 1},
      {"beyond its mask's right edge", {150, 20}, 0},
      {"above the screen", {20, 500}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& icon = Element(panel, c.at, {40, 40});
    icon.AddComponent<host::Image>().sprite = "apple";
    Step();
    Draw();
    EXPECT_EQ(Cache().RasterCount(), c.rasters);
    engine().Destroy(icon);
    Step();
    for (std::int64_t i = 0; i <= TextureCache::kKeepFrames; ++i)
      Draw();
  }
}

}  // namespace

namespace {

TEST(DeclaredSize, ReadsTheRootElementsPlainSizeOrSaysItCannot) {
  struct Case {
    const char* svg;
    bool read;
    int width = 0, height = 0;
  };
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="96" viewBox="0 0 4 3"></svg>)", true,
       128, 96},
      {R"(<?xml version="1.0"?><svg width="20.5px" height="10px"></svg>)", true, 21, 10},
      {R"(<svg stroke-width="3" width="64" height="32"></svg>)", true, 64, 32},
      {R"(<svg viewBox="0 0 10 10"><rect width="5" height="5"/></svg>)", false},
      {R"(<svg width="100%" height="100%"></svg>)", false},
      {R"(<svg width="5cm" height="5cm"></svg>)", false},
      {"not a picture", false},
  };
  testing_support::TempFolder folder;
  for (const Case& c : cases) {
    const auto file = folder.Path() / "picture.svg";
    std::ofstream(file) << c.svg;
    int w = -1, h = -1;
    EXPECT_EQ(Tidewell::Platform::DeclaredSize(file, w, h), c.read) << c.svg;
    if (c.read) {
      EXPECT_EQ(w, c.width) << c.svg;
      EXPECT_EQ(h, c.height) << c.svg;
    }
  }
}

}  // namespace
