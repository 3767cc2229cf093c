// Pictures far larger than the screen, held in tiles cut from their SVGs: the parts put together are the
// whole picture, and only what the screen shows is held.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/texture_cache.h"
#include "render_fixture.h"

namespace {

using namespace render_testing;
using Tidewell::Platform::LoadSvgText;
using Tidewell::Platform::SurfacePtr;
using Tidewell::Platform::SvgRegion;
using Tidewell::Platform::TextureCache;

// Four coloured quarters, a small disc on their meeting point and a thin stroke across the top half, in
// a view box of 30 x 20 units declared as 60 x 40.
std::string Quarters(const std::string& root = R"(width="60" height="40" viewBox="0 0 30 20")") {
  return R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" )" + root +
         R"(><rect x="0" y="0" width="15" height="10" fill="#ff0000"/>)"
         R"(<rect x="15" y="0" width="15" height="10" fill="#00ff00"/>)"
         R"(<rect x="0" y="10" width="15" height="10" fill="#0000ff"/>)"
         R"(<rect x="15" y="10" width="15" height="10" fill="#ffffff"/>)"
         R"(<circle cx="15" cy="10" r="0.5" fill="#808000"/>)"
         R"(<path d="M0,3 L30,9" stroke="#000000" stroke-width="0.3" fill="none"/></svg>)";
}

Uint32 SurfacePixel(const SDL_Surface& s, int x, int y) {
  Uint32 v = 0;
  SDL_memcpy(&v, static_cast<const Uint8*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch + x * 4, 4);
  return v;
}

// How far the tiles of `side` pixels put together are from the whole picture at w x h: nanosvg smooths
// an edge that crosses a tile's border a little differently on either side of it, so a thin stroke's
// pixels there may be off by a few tens, while a part cut from the wrong place is off everywhere.
struct Apart {
  int most = 256;   // the farthest channel of any pixel
  double mean = 0;  // per channel and pixel
};

Apart TilesAgainstWhole(const std::string& svg, int w, int h, int side) {
  Apart apart;
  SurfacePtr whole = LoadSvgText(svg, w, h);
  if (!whole || whole->w != w || whole->h != h) return apart;
  apart.most = 0;
  long sum = 0;
  for (int ty = 0; ty < h; ty += side) {
    for (int tx = 0; tx < w; tx += side) {
      const SDL_Rect part{tx, ty, std::min(side, w - tx), std::min(side, h - ty)};
      const std::string region = SvgRegion(svg, w, h, part);
      SurfacePtr tile = region.empty() ? nullptr : LoadSvgText(region, part.w, part.h);
      if (!tile || tile->w != part.w || tile->h != part.h) return {256, 256};
      for (int y = 0; y < part.h; ++y) {
        for (int x = 0; x < part.w; ++x) {
          const Uint32 a = SurfacePixel(*tile, x, y), b = SurfacePixel(*whole, tx + x, ty + y);
          for (int shift = 0; shift < 32; shift += 8) {
            const int d =
                std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
            apart.most = std::max(apart.most, d);
            sum += d;
          }
        }
      }
    }
  }
  apart.mean = static_cast<double>(sum) / (4.0 * w * h);
  return apart;
}

TEST(SvgRegion, TilesPutTogetherAreTheWholePicture) {
  struct Case {
    const char* name;
    std::string svg;
    int w, h, side;
  };
  const Case cases[] = {
      {"a view box, tiles that do not divide the size", Quarters(), 300, 200, 128},
      {"no view box", Quarters(R"(width="30" height="20")"), 330, 220, 100},
      {"sizes in pixels, a root over several lines",
       Quarters("\n  width=\"60px\"\n  height=\"40px\" viewBox=\"0,0,30,20\""), 90, 60, 32},
      {"one tile larger than the picture", Quarters(), 120, 80, 256},
  };
  for (const Case& c : cases) {
    const Apart apart = TilesAgainstWhole(c.svg, c.w, c.h, c.side);
    EXPECT_LE(apart.most, 64) << c.name;
    EXPECT_LE(apart.mean, 0.1) << c.name;
  }
}

TEST(SvgRegion, RefusesARootItCannotCutUp) {
  struct Case {
    const char* name;
    std::string svg;
  };
  const Case cases[] = {
      {"no size", Quarters(R"(viewBox="0 0 30 20")")},
      {"a size in other units", Quarters(R"(width="6cm" height="4cm" viewBox="0 0 30 20")")},
      {"a view box of another shape than the size",
       Quarters(R"(width="60" height="60" viewBox="0 0 30 20")")},
      {"no root", "<rect/>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SvgRegion(c.svg, 300, 200, {0, 0, 100, 100}), "") << c.name;
  EXPECT_EQ(SvgRegion(Quarters(), 300, 200, {0, 0, 0, 100}), "") << "an empty part";
}

class TiledPicture : public RenderTest {
 protected:
  const TextureCache& Cache() { return canvas->Renderer().Pictures(); }
  void DrawFrames(std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i)
      Draw();
  }
};

TEST_F(TiledPicture, AGroundFarLargerThanTheScreenHoldsOnlyTheTilesItShows) {
  // 60 x 40 units: 2400 x 1600 pixels, of which the 200 x 400 view shows a twelfth.
  WriteFile("quarters.svg", Quarters());
  Register("ground", {60, 40}, "quarters.svg", {0, 0});
  auto& ground = SpriteAt("ground", {-2.5f, -5, 0});  // the view shows its bottom left corner
  Draw();
  EXPECT_TRUE(Near(At(100, 200), kBlue)) << At(100, 200);
  // The view shows the bottom 400 of its 1600 rows and the first 200 columns: three tiles of the first
  // column (rows from 1024), the last of them 64 rows tall.
  EXPECT_EQ(Cache().RasterCount(), 3u);
  EXPECT_EQ(Cache().RasterBytes(), (2u * 256 + 64) * 256 * 4);

  // Moved so that the view's middle is the picture's: the quarters meet under the disc, tile edges run
  // through the view (x = 180, y = 168) and nothing of the black background shows along them.
  ground.GetObject().SetPosition({-30, -20, 0});
  Draw();
  EXPECT_TRUE(Near(At(100, 200), {128, 128, 0, 255}, 12)) << At(100, 200);
  struct Corner {
    SDL_Point at;
    SDL_Color colour;
  };
  for (const Corner& c :
       {Corner{{5, 5}, kRed}, Corner{{195, 5}, kGreen}, Corner{{5, 395}, kBlue}, Corner{{195, 395}, kWhite},
        Corner{{182, 5}, kGreen}, Corner{{178, 5}, kGreen}, Corner{{5, 166}, kRed}, Corner{{5, 170}, kRed}})
    EXPECT_TRUE(Near(At(c.at.x, c.at.y), c.colour)) << c.at.x << "," << c.at.y << " " << At(c.at.x, c.at.y);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const SDL_Color c = At(x, y);
      ASSERT_FALSE(c.r < 60 && c.g < 60 && c.b < 60) << "the background shows at " << x << "," << y;
    }
  }
  // The tiles the first place showed go once no frame has drawn them for a while.
  const std::size_t shown = Cache().RasterCount();
  DrawFrames(TextureCache::kKeepTileFrames + 1);
  EXPECT_LE(Cache().RasterCount(), shown);
  EXPECT_LE(Cache().RasterCount(), 4u) << "the four tiles round the middle";
  EXPECT_EQ(log().Count(host::Log::Level::Error), 0);
}

TEST_F(TiledPicture, ASizeThatKeepsChangingIsDrawnFromSizeStepsUntilItHoldsStill) {
  // A pinch on the map: the size changes every frame, and each new size would want a screen of tiles.
  WriteFile("quarters.svg", Quarters());
  Register("ground", {60, 40}, "quarters.svg");
  auto& ground = SpriteAt("ground", {});
  Draw();
  const std::size_t first = Cache().RasterCount();
  EXPECT_EQ(first, 4u) << "the four tiles round the middle";
  for (int i = 1; i <= 12; ++i) {
    const float s = 1 + 0.01f * static_cast<float>(i);
    ground.GetObject().SetLocalScale({s, s, 1});
    Draw();
    EXPECT_FALSE(Near(At(100, 200), kBlack)) << i;
  }
  EXPECT_LE(Cache().RasterCount(), first + 2) << "a size step or two beside the first tiles";
  // Held still, it goes back to tiles of its size, and the step's raster goes with the old tiles.
  DrawFrames(std::max(TextureCache::kKeepTileFrames, TextureCache::kKeepLargeFrames) + 2);
  // At 2688 x 1792 pixels the view's middle is the picture's (1344, 896): columns 1244 to 1444 and rows
  // 696 to 1096 lie in two tiles across and three down, all of them whole.
  EXPECT_EQ(Cache().RasterCount(), 6u);
  EXPECT_EQ(Cache().RasterBytes(), 6u * TextureCache::kTileSide * TextureCache::kTileSide * 4);
  EXPECT_TRUE(Near(At(100, 200), {128, 128, 0, 255}, 12)) << At(100, 200);
}

TEST_F(TiledPicture, AGroundMovingByFractionsOfAPixelKeepsItsTiles) {
  // 2400.4 x 1600.4 pixels: as the camera follows, the pixels it covers are one more or one fewer now
  // and then, and that is no new size.
  WriteFile("quarters.svg", Quarters());
  Register("ground", {60.01f, 40.01f}, "quarters.svg");
  auto& ground = SpriteAt("ground", {});
  Draw();
  const std::size_t tiles = Cache().RasterCount();
  for (int i = 1; i <= 20; ++i) {
    ground.GetObject().SetPosition({0.0075f * static_cast<float>(i), 0.0075f * static_cast<float>(i), 0});
    Draw();
  }
  EXPECT_EQ(Cache().RasterCount(), tiles);
  EXPECT_LE(Cache().RasterBytes(), tiles * TextureCache::kTileSide * TextureCache::kTileSide * 4)
      << "no whole picture beside them";
}

TEST_F(TiledPicture, APictureDrawnInAnotherShapeLooksInTilesAsItDoesWhole) {
  // 60 x 40 declared, drawn 50 x 40 units (2000 x 1600 pixels): made uniformly at 2400 x 1600 and fitted,
  // as a whole picture is, so its stroke is squeezed with it.
  WriteFile("quarters.svg", Quarters());
  Register("ground", {50, 40}, "quarters.svg", {0, 0});
  const SDL_Point corner{-700, -300};  // the picture's top left on the canvas: the stroke is in view
  SpriteAt("ground", {corner.x / 40.0f - 2.5f, 5 - (corner.y + 1600) / 40.0f, 0});
  Draw();
  SurfacePtr uniform = LoadSvgText(Quarters(), 2400, 1600);
  ASSERT_TRUE(uniform);
  SurfacePtr whole(SDL_CreateRGBSurfaceWithFormat(0, 2000, 1600, 32, uniform->format->format));
  ASSERT_EQ(SDL_SoftStretchLinear(uniform.get(), nullptr, whole.get(), nullptr), 0);
  int most = 0;
  long sum = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      SDL_Color expected;
      SDL_GetRGBA(SurfacePixel(*whole, x - corner.x, y - corner.y), whole->format, &expected.r, &expected.g,
                  &expected.b, &expected.a);
      const SDL_Color c = At(x, y);
      for (int d : {c.r - expected.r, c.g - expected.g, c.b - expected.b}) {
        most = std::max(most, std::abs(d));
        sum += std::abs(d);
      }
    }
  }
  EXPECT_LE(most, 64);
  EXPECT_LE(static_cast<double>(sum) / (3.0 * kWidth * kHeight), 0.5);
  EXPECT_GE(Cache().RasterCount(), 2u) << "drawn in tiles";
}

TEST_F(TiledPicture, APictureThatCannotBeCutIsDrawnWhole) {
  // Its view box is not the shape of its declared size, so it sits in it with margins.
  WriteFile("boxed.svg", Quarters(R"(width="60" height="60" viewBox="0 0 30 20")"));
  Register("ground", {60, 60}, "boxed.svg");
  SpriteAt("ground", {});
  Draw();
  EXPECT_EQ(Cache().RasterCount(), 1u) << "one raster of the whole";
  EXPECT_FALSE(Near(At(100, 200), kBlack)) << At(100, 200);
  EXPECT_EQ(log().Count(host::Log::Level::Error), 0);
}

TEST_F(TiledPicture, AnImageInAMaskHoldsOnlyTheTilesTheMaskShows) {
  WriteFile("quarters.svg", Quarters());
  engine().GetSprites().Register({"map", {1, 1}, {0.5f, 0.5f}, "quarters.svg"});
  Object& canvasObject = MakeCanvas();
  Object& panel = Element(canvasObject, {0, 0}, {50, 50});
  panel.AddComponent<host::RectMask>();
  Object& map = Element(panel, {-800, -1000}, {2400, 1600});
  map.AddComponent<host::Image>().sprite = "map";
  Step();
  Draw();
  // The mask shows columns 800 to 850 and rows 550 to 600 of the picture, all in one tile of the top
  // left quarter.
  EXPECT_EQ(Cache().RasterCount(), 1u) << "the one tile under the 50 x 50 mask";
  EXPECT_TRUE(Near(At(25, kHeight - 25), kRed)) << At(25, kHeight - 25);
  EXPECT_TRUE(Near(At(100, kHeight - 25), kBlack)) << "outside the mask " << At(100, kHeight - 25);
}

// A popup's veil over the whole screen, drawn as faded copies of a small texture, blends as a fill does,
// a small one left to SDL beside it, and a mask still cuts it.
TEST_F(TiledPicture, ALargeSeeThroughFillBlendsAsASmallOneAndKeepsToItsMask) {
  Object& canvasObject = MakeCanvas();
  Element(canvasObject, {0, 0}, {kWidth, kHeight}).AddComponent<host::Image>().color = Color::White();
  Element(canvasObject, {0, 0}, {kWidth, kHeight}).AddComponent<host::Image>().color = {0, 0, 0, 0.6f};
  Element(canvasObject, {0, 0}, {40, 40}).AddComponent<host::Image>().color = {0, 0, 0, 0.6f};
  Object& panel = Element(canvasObject, {100, 100}, {60, 60});
  panel.AddComponent<host::RectMask>();
  Element(panel, {-100, -100}, {kWidth, kHeight}).AddComponent<host::Image>().color = {1, 0, 0, 0.5f};
  Step();
  Draw();
  EXPECT_TRUE(Near(At(150, 50), {102, 102, 102, 255}, 2)) << "white under 60 % black " << At(150, 50);
  EXPECT_TRUE(Near(At(20, kHeight - 20), {41, 41, 41, 255}, 2))
      << "and a small veil on it " << At(20, kHeight - 20);
  EXPECT_TRUE(Near(At(130, kHeight - 130), {178, 51, 51, 255}, 2))
      << "red inside the mask " << At(130, kHeight - 130);
  EXPECT_TRUE(Near(At(170, kHeight - 130), {102, 102, 102, 255}, 2))
      << "and none beside it " << At(170, kHeight - 130);
}

}  // namespace
