#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/quad.h"
#include "platform/sdl/sdl_handles.h"

namespace host {
class Log;
}

namespace Tidewell::Platform {

// How a picture is to be shown: its size in target pixels and whether it is mirrored left to right or
// top to bottom.
struct PictureSize {
  int width = 0, height = 0;
  bool mirrorX = false, mirrorY = false;
  bool operator==(const PictureSize&) const = default;
};

// The pictures of one SDL renderer, read from the assets folder (PNG or SVG) and kept rasterised at the
// sizes they are drawn at, so a copy onto the target is a plain blit rather than a resampling, and
// memory holds what the screen shows rather than what the files declare. A picture drawn at one size for
// kSteadyFrames frames running (or the first time it is drawn at all) gets a raster of exactly that
// size; one whose size keeps changing, as a pulsing or growing object's does, is served from a few size
// steps a quarter octave apart and scaled down to its size. Rasters no frame has drawn for a while
// are let go. A file that is missing or cannot be read is reported once and then drawn as its tinted
// rectangle. An SVG drawn larger than kTiledPixels (a ground, the map) is held in tiles instead, each
// rasterised from its own part of the picture once the target shows it (DrawTiled): such a picture costs
// about a screen's worth of memory whatever its size, and is copied at its size rather than stretched.
class TextureCache {
 public:
  TextureCache(SDL_Renderer& renderer, std::filesystem::path assets);

  // The texture of `file` (relative to the assets folder) for drawing at `size`, with no texture for an
  // empty name or a file that cannot be shown. The texture may be of another size: a size step, or a
  // picture too large to hold at its size.
  Picture Get(const std::string& file, PictureSize size, host::Log& log);
  // Draws `file` over `rect` (target pixels, upright and not mirrored) in tiles of kTileSide,
  // only those within what the target shows (its clip rect, when one is set). False, with nothing
  // drawn, for a picture that is not held in tiles: the caller draws it whole.
  bool DrawTiled(const std::string& file, SDL_FRect rect, SDL_Color color, host::Log& log);
  // Fills `pixels` with `color`, see-through as its alpha says, where SDL's software renderer would blend
  // every pixel of a large flat fill one at a time (a popup's veil over the whole screen is a
  // millisecond a frame): as copies of one small opaque texture of the colour, faded, which it blends
  // two pixels at a time. False, with nothing drawn, where a fill is drawn as it is (another renderer,
  // a small or opaque fill).
  bool DrawFlat(SDL_Rect pixels, SDL_Color color);
  // Ends a frame: rasters that have not been drawn for kKeepFrames frames are let go.
  void EndFrame();

  // Frames a size is drawn at, one after the other, before it is worth a raster of its own.
  static constexpr int kSteadyFrames = 6;
  // Frames a raster is kept without being drawn; one of more than kLargePixels (a map, a ground) holds
  // megabytes and goes sooner, once the screen that showed it has gone.
  static constexpr std::int64_t kKeepFrames = 300;
  static constexpr std::int64_t kKeepLargeFrames = 30;
  static constexpr long kLargePixels = 1024L * 1024L;
  // No raster grows past this many pixels on a side, nor past kMaxPixels in all: a ground larger than
  // the screen is held smaller and stretched, rather than a screen's worth of memory held many times.
  static constexpr int kMaxSide = 4096;
  static constexpr long kMaxPixels = 2048L * 2048L;
  // Past this many pixels drawn an SVG goes in tiles; a tile no frame has drawn for kKeepTileFrames goes.
  static constexpr long kTiledPixels = 1024L * 1024L;
  static constexpr int kTileSide = 256;
  static constexpr std::int64_t kKeepTileFrames = 120;
  // Threads a picture's new tiles are rasterised on at once, in bands of tile rows.
  static constexpr int kRasterThreads = 4;

  // What is held now, for tests and measurements.
  std::size_t RasterCount() const;
  std::size_t RasterBytes() const;

 private:
  struct Raster {
    PictureSize size;
    TexturePtr texture;
    std::int64_t lastDrawn = 0;
    bool opaque = false;
  };
  struct Asked {
    PictureSize size;
    int frames = 1;  // frames running it has been drawn at this size
  };
  struct Tile {
    int drawnWidth = 0, drawnHeight = 0;  // the picture's size the tile is a part of
    int x = 0, y = 0;                     // its top left in that picture
    TexturePtr texture;
    std::int64_t lastDrawn = 0;
    bool opaque = false;
  };
  struct Source {
    bool failed = false;
    bool svg = false;
    bool untiled = false;       // its root cannot be cut into parts, or a part could not be made
    int width = 0, height = 0;  // as the file declares
    SurfacePtr pixels;          // a PNG's pixels as read to learn its size, until its first texture is made
    std::vector<Raster> rasters;
    std::vector<Tile> tiles;
    std::string text;  // an SVG's own text, read once it is drawn in tiles
    std::vector<Asked> askedLastFrame, askedThisFrame;
  };

  bool Open(Source& source, const std::filesystem::path& path);
  TexturePtr Make(Source& source, const std::filesystem::path& path, PictureSize size, bool& opaque);
  // The texture of a decoded picture (`own`, or `from`, which `own` or the source holds) at `size`:
  // fitted, mirrored and in the layout a copy wants. `smoothFit`: fitting resamples smoothly.
  TexturePtr Upload(SurfacePtr own, SDL_Surface* from, PictureSize size, bool smoothFit, bool& opaque);
  // The pixels of `part` of the picture drawn at `pixels`' size, as the whole would have them.
  // Reads nothing but `source` (its text read already), so bands of one picture are made at once.
  SurfacePtr RasterPart(const Source& source, SDL_Rect pixels, SDL_Rect part);
  // Makes the tiles missing in `area` (whole tiles of the picture drawn at `pixels`' size); false, with
  // the picture drawn whole from then on, when they cannot be made.
  bool MakeTiles(Source& source, const std::filesystem::path& path, SDL_Rect pixels, SDL_Rect area,
                 host::Log& log);
  static Tile* FindTile(Source& source, SDL_Rect pixels, int x, int y);
  // Frames running `source` has been drawn at `size`, this one counted.
  static int FramesAsked(Source& source, PictureSize size);
  static Raster* Find(Source& source, PictureSize size);
  static PictureSize Bounded(const Source& source, PictureSize size);

  SDL_Renderer* renderer_;
  std::filesystem::path assets_;
  bool smooth_ = true;
  // The format pictures without see-through pixels are held in: the target's own, so copying one is a
  // copy of rows.
  Uint32 opaqueFormat_ = SDL_PIXELFORMAT_ARGB8888;
  std::int64_t frame_ = 1;
  std::unordered_map<std::string, Source> sources_;
  // DrawFlat's texture, kTileSide on a side, and the colour it holds.
  TexturePtr flat_;
  SDL_Color flatColor_{0, 0, 0, 0};
};

// The size an SVG file declares on its root element in plain numbers (or pixels); false when its head
// does not say, so the picture has to be read to know.
bool DeclaredSize(const std::filesystem::path& svg, int& width, int& height);

// The text of an SVG whose root shows only `part` of the picture drawn at `drawnWidth` x `drawnHeight`
// pixels, at part's size in pixels; empty when the root's size cannot be read, or when the picture does
// not fill it (a view box of another shape than the declared size).
std::string SvgRegion(std::string_view svg, int drawnWidth, int drawnHeight, SDL_Rect part);

// `part` of a picture drawn at kx, ky times smaller than `raster` was made (`raster` holds the rect `at`
// of that larger picture), each pixel smoothed from the four nearest: a whole picture's fitting, done
// for one tile. None when `raster` is not of 32-bit pixels the size of `at`.
SurfacePtr FitPart(const SDL_Surface& raster, SDL_Rect at, SDL_Rect part, double kx, double ky);

// Reads an SVG held in memory into a surface at `width` x `height` pixels (as LoadPicture does).
SurfacePtr LoadSvgText(const std::string& svg, int width, int height);

// Reads a picture file into a surface: SVGs rasterised at `width` x `height` pixels (uniformly scaled to
// the larger of the two, then fitted), or at the size they declare when both are 0.
SurfacePtr LoadPicture(const std::filesystem::path& path, int width = 0, int height = 0);

}  // namespace Tidewell::Platform
