// The texture cache's pictures larger than the screen, held in tiles cut from their SVGs, and large
// see-through fills drawn in tiles of one texture.
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>

#include "host/log.h"
#include "platform/sdl/texture_cache.h"

namespace Tidewell::Platform {

namespace {

// Where the value of attribute `name` lies in a root element's text (inside its quotes), and where the
// whole attribute with the space before it does.
struct Found {
  std::size_t begin = 0, end = 0;  // the value
  std::size_t from = 0, to = 0;    // " name=\"value\""
};

std::optional<Found> FindAttribute(std::string_view element, std::string_view name) {
  for (std::size_t at = element.find(name); at != std::string_view::npos; at = element.find(name, at + 1)) {
    // Only a whole attribute name, not the tail of another (stroke-width).
    if (at == 0 || !std::isspace(static_cast<unsigned char>(element[at - 1])) ||
        element.substr(at + name.size(), 2) != "=\"")
      continue;
    const std::size_t begin = at + name.size() + 2;
    const std::size_t end = element.find('"', begin);
    if (end == std::string_view::npos) return std::nullopt;
    return Found{begin, end, at - 1, end + 1};
  }
  return std::nullopt;
}

// The numbers of a value such as "0 0 24 32" or "1536" or "1536px".
std::vector<double> Numbers(std::string_view value) {
  std::vector<double> numbers;
  const char* p = value.data();
  const char* end = p + value.size();
  while (p < end) {
    if (*p == ' ' || *p == ',') {
      ++p;
      continue;
    }
    double n = 0;
    auto [next, ec] = std::from_chars(p, end, n);
    if (ec != std::errc{}) return {};
    numbers.push_back(n);
    p = next;
    if (std::string_view(p, static_cast<std::size_t>(end - p)).starts_with("px")) p += 2;
  }
  return numbers;
}

}  // namespace

std::string SvgRegion(std::string_view svg, int drawnWidth, int drawnHeight, SDL_Rect part) {
  const std::size_t root = svg.find("<svg");
  const std::size_t close = root == std::string_view::npos ? root : svg.find('>', root);
  if (close == std::string_view::npos || drawnWidth <= 0 || drawnHeight <= 0 || part.w <= 0 || part.h <= 0)
    return {};
  std::string element(svg.substr(root, close - root));
  const auto width = FindAttribute(element, "width"), height = FindAttribute(element, "height");
  if (!width || !height) return {};
  const std::vector<double> w =
      Numbers(std::string_view(element).substr(width->begin, width->end - width->begin));
  const std::vector<double> h =
      Numbers(std::string_view(element).substr(height->begin, height->end - height->begin));
  if (w.size() != 1 || h.size() != 1 || w[0] <= 0 || h[0] <= 0) return {};
  std::vector<double> box = {0, 0, w[0], h[0]};
  if (const auto viewBox = FindAttribute(element, "viewBox")) {
    box = Numbers(std::string_view(element).substr(viewBox->begin, viewBox->end - viewBox->begin));
    // A box of another shape than the declared size sits inside it with margins; such a picture is not
    // cut up.
    if (box.size() != 4 || box[2] <= 0 || box[3] <= 0 ||
        std::abs(box[2] / box[3] - w[0] / h[0]) > 1e-3 * (w[0] / h[0]))
      return {};
  }
  for (const char* name : {"width", "height", "viewBox", "preserveAspectRatio"}) {
    while (const auto found = FindAttribute(element, name))
      element.erase(found->from, found->to - found->from);
  }
  const double sx = box[2] / drawnWidth, sy = box[3] / drawnHeight;
  char attributes[256];
  std::snprintf(attributes, sizeof attributes,
                " width=\"%d\" height=\"%d\" viewBox=\"%.9g %.9g %.9g %.9g\" preserveAspectRatio=\"none\"",
                part.w, part.h, box[0] + part.x * sx, box[1] + part.y * sy, part.w * sx, part.h * sy);
  return std::string(svg.substr(0, root)) + element + attributes + std::string(svg.substr(close));
}

SurfacePtr FitPart(const SDL_Surface& raster, SDL_Rect at, SDL_Rect part, double kx, double ky) {
  if (raster.format->BytesPerPixel != 4 || raster.w != at.w || raster.h != at.h) return nullptr;
  SurfacePtr fitted(SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, raster.format->format));
  if (!fitted) return nullptr;
  // Each pixel's centre mapped to the raster and the four pixels round it weighed, channel by channel.
  auto source = [&](int i, double k, int origin, int size, int& first, int& second, double& weight) {
    const double at = std::clamp((i + 0.5) * k - 0.5 - origin, 0.0, static_cast<double>(size - 1));
    first = static_cast<int>(at);
    second = std::min(first + 1, size - 1);
    weight = at - first;
  };
  const auto* in = static_cast<const Uint8*>(raster.pixels);
  auto* out = static_cast<Uint8*>(fitted->pixels);
  for (int j = 0; j < part.h; ++j) {
    int ya = 0, yb = 0;
    double fy = 0;
    source(part.y + j, ky, at.y, at.h, ya, yb, fy);
    const Uint8* rowA = in + static_cast<std::ptrdiff_t>(ya) * raster.pitch;
    const Uint8* rowB = in + static_cast<std::ptrdiff_t>(yb) * raster.pitch;
    Uint8* line = out + static_cast<std::ptrdiff_t>(j) * fitted->pitch;
    for (int i = 0; i < part.w; ++i) {
      int xa = 0, xb = 0;
      double fx = 0;
      source(part.x + i, kx, at.x, at.w, xa, xb, fx);
      for (int c = 0; c < 4; ++c) {
        const double top = rowA[xa * 4 + c] + (rowA[xb * 4 + c] - rowA[xa * 4 + c]) * fx;
        const double bottom = rowB[xa * 4 + c] + (rowB[xb * 4 + c] - rowB[xa * 4 + c]) * fx;
        line[i * 4 + c] = static_cast<Uint8>(std::lround(top + (bottom - top) * fy));
      }
    }
  }
  return fitted;
}

SurfacePtr LoadSvgText(const std::string& svg, int width, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, width, height));
  SDL_RWclose(rw);
  return surface;
}

SurfacePtr TextureCache::RasterPart(const Source& source, SDL_Rect pixels, SDL_Rect part) {
  // As a whole picture is made (Make): uniformly at the larger of the two scales, then fitted, so a
  // picture drawn in another shape than its own looks the same in tiles as whole, strokes and all.
  const double scale =
      std::max(static_cast<double>(pixels.w) / source.width, static_cast<double>(pixels.h) / source.height);
  const int uniformW = std::max(1, static_cast<int>(std::ceil(source.width * scale - 1e-3)));
  const int uniformH = std::max(1, static_cast<int>(std::ceil(source.height * scale - 1e-3)));
  if (uniformW == pixels.w && uniformH == pixels.h) {
    const std::string region = SvgRegion(source.text, pixels.w, pixels.h, part);
    return region.empty() ? nullptr : LoadSvgText(region, part.w, part.h);
  }
  const double kx = static_cast<double>(uniformW) / pixels.w, ky = static_cast<double>(uniformH) / pixels.h;
  // The part of the uniform raster the part is fitted from, a pixel wider all round for the smoothing.
  const int x0 = std::max(0, static_cast<int>(std::floor(part.x * kx)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(part.y * ky)) - 1);
  const SDL_Rect from{x0, y0,
                      std::min(uniformW, static_cast<int>(std::ceil((part.x + part.w) * kx)) + 1) - x0,
                      std::min(uniformH, static_cast<int>(std::ceil((part.y + part.h) * ky)) + 1) - y0};
  const std::string region = SvgRegion(source.text, uniformW, uniformH, from);
  SurfacePtr raster = region.empty() ? nullptr : LoadSvgText(region, from.w, from.h);
  return raster ? FitPart(*raster, from, part, kx, ky) : nullptr;
}

bool TextureCache::MakeTiles(Source& source, const std::filesystem::path& path, SDL_Rect pixels,
                             SDL_Rect area, host::Log& log) {
  if (source.text.empty()) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    source.text = text.str();
  }
  // One raster for all the tiles wanted at once (a screen's worth when a picture first shows), cut up:
  // the picture is read and its shapes laid out once rather than once a tile. It is made in bands of
  // tile rows on threads of their own, so a screen's first frame waits for the slowest band only.
  const int rows = (area.h + kTileSide - 1) / kTileSide;
  // A row or column of tiles that scrolls into view is made at once: each band reads the picture anew.
  const int columns = (area.w + kTileSide - 1) / kTileSide;
  const int bands = rows * columns >= 2 * kRasterThreads ? std::min(rows, kRasterThreads) : 1;
  std::vector<SDL_Rect> bandAreas;
  std::vector<std::future<SurfacePtr>> rasters;
  for (int b = 0; b < bands; ++b) {
    const int top = area.y + rows * b / bands * kTileSide;
    const int bottom = std::min(area.y + area.h, area.y + rows * (b + 1) / bands * kTileSide);
    bandAreas.push_back({area.x, top, area.w, bottom - top});
    rasters.push_back(std::async(
        bands > 1 ? std::launch::async : std::launch::deferred,
        [this, &source, pixels, band = bandAreas.back()] { return RasterPart(source, pixels, band); }));
  }
  bool made = true;
  for (int b = 0; b < bands; ++b) {
    SurfacePtr raster = rasters[static_cast<std::size_t>(b)].get();
    const SDL_Rect band = bandAreas[static_cast<std::size_t>(b)];
    made = made && raster != nullptr;
    if (raster) SDL_SetSurfaceBlendMode(raster.get(), SDL_BLENDMODE_NONE);
    for (int y = band.y; made && y < band.y + band.h; y += kTileSide) {
      for (int x = band.x; made && x < band.x + band.w; x += kTileSide) {
        if (FindTile(source, pixels, x, y)) continue;
        SDL_Rect part{x - band.x, y - band.y, std::min(kTileSide, pixels.w - x),
                      std::min(kTileSide, pixels.h - y)};
        SurfacePtr piece(SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, raster->format->format));
        bool opaque = false;
        TexturePtr texture;
        if (piece && SDL_BlitSurface(raster.get(), &part, piece.get(), nullptr) == 0)
          texture = Upload(std::move(piece), nullptr, {part.w, part.h}, true, opaque);
        made = texture != nullptr;
        if (made) source.tiles.push_back({pixels.w, pixels.h, x, y, std::move(texture), frame_, opaque});
      }
    }
  }
  if (made) return true;
  // Drawn whole from now on, as any other picture.
  const bool cut = !SvgRegion(source.text, pixels.w, pixels.h, {0, 0, 1, 1}).empty();
  source.untiled = true;
  source.tiles.clear();
  source.text.clear();
  if (cut) log.Error("Renderer: cannot cut picture " + path.string() + " (" + SDL_GetError() + ")");
  return false;
}

TextureCache::Tile* TextureCache::FindTile(Source& source, SDL_Rect pixels, int x, int y) {
  for (Tile& t : source.tiles) {
    if (t.x == x && t.y == y && t.drawnWidth == pixels.w && t.drawnHeight == pixels.h) return &t;
  }
  return nullptr;
}

bool TextureCache::DrawTiled(const std::string& file, SDL_FRect rect, SDL_Color color, host::Log& log) {
  // Placed on whole pixels from its corner, at its size rounded: a picture moving by fractions of a
  // pixel covers one more or one fewer now and then, which is no new size to make tiles for.
  const SDL_Rect corner = Snap(rect);
  const SDL_Rect pixels{corner.x, corner.y, static_cast<int>(std::lround(rect.w)),
                        static_cast<int>(std::lround(rect.h))};
  if (file.empty() || static_cast<long>(pixels.w) * pixels.h <= kTiledPixels) return false;
  const std::filesystem::path path = assets_ / file;
  auto [it, fresh] = sources_.try_emplace(file);
  Source& source = it->second;
  if (fresh && !Open(source, path)) {
    source.failed = true;
    log.Error("Renderer: cannot show picture " + path.string() + " (" + SDL_GetError() + ")");
  }
  if (source.failed || !source.svg || source.untiled) return false;
  // A size that keeps changing (a pinch, a window being dragged) would want a screen of new tiles each
  // frame: until it holds still it is drawn whole, from the few size steps that serve it.
  const bool known = std::any_of(source.tiles.begin(), source.tiles.end(), [&](const Tile& t) {
    return t.drawnWidth == pixels.w && t.drawnHeight == pixels.h;
  });
  if (!known && !(source.tiles.empty() && source.rasters.empty()) &&
      FramesAsked(source, {pixels.w, pixels.h}) < kSteadyFrames)
    return false;

  SDL_Rect shown{0, 0, 0, 0};
  SDL_GetRendererOutputSize(renderer_, &shown.w, &shown.h);
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_IntersectRect(&shown, &clip, &shown);
  }
  SDL_Rect visible;
  if (!SDL_IntersectRect(&pixels, &shown, &visible)) return true;
  const int firstX = (visible.x - pixels.x) / kTileSide * kTileSide;
  const int firstY = (visible.y - pixels.y) / kTileSide * kTileSide;
  const int endX = visible.x + visible.w - pixels.x, endY = visible.y + visible.h - pixels.y;
  // The tiles to make, as the rect of tiles that holds them all.
  SDL_Rect missing{0, 0, 0, 0};
  for (int y = firstY; y < endY; y += kTileSide) {
    for (int x = firstX; x < endX; x += kTileSide) {
      if (FindTile(source, pixels, x, y)) continue;
      const SDL_Rect tile{x, y, std::min(kTileSide, pixels.w - x), std::min(kTileSide, pixels.h - y)};
      if (missing.w == 0)
        missing = tile;
      else
        SDL_UnionRect(&missing, &tile, &missing);
    }
  }
  if (missing.w > 0 && !MakeTiles(source, path, pixels, missing, log)) return false;
  for (int y = firstY; y < endY; y += kTileSide) {
    for (int x = firstX; x < endX; x += kTileSide) {
      Tile* tile = FindTile(source, pixels, x, y);
      if (!tile) return false;
      tile->lastDrawn = frame_;
      int w = 0, h = 0;
      SDL_QueryTexture(tile->texture.get(), nullptr, nullptr, &w, &h);
      DrawRect(*renderer_, {tile->texture.get(), tile->opaque},
               {static_cast<float>(pixels.x + x), static_cast<float>(pixels.y + y), static_cast<float>(w),
                static_cast<float>(h)},
               {0, 0, 1, 1}, color);
    }
  }
  return true;
}

bool TextureCache::DrawFlat(SDL_Rect pixels, SDL_Color color) {
  if (smooth_ || color.a == 255 || color.a == 0 ||
      static_cast<long>(pixels.w) * pixels.h < kTileSide * kTileSide)
    return false;
  const bool recolour =
      !flat_ || flatColor_.r != color.r || flatColor_.g != color.g || flatColor_.b != color.b;
  if (!flat_)
    flat_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kTileSide,
                                  kTileSide));
  if (!flat_) return false;
  if (recolour) {
    void* bytes = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(flat_.get(), nullptr, &bytes, &pitch) != 0) return false;
    const Uint32 value = (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
    for (int y = 0; y < kTileSide; ++y)
      std::fill_n(
          reinterpret_cast<Uint32*>(static_cast<Uint8*>(bytes) + static_cast<std::ptrdiff_t>(y) * pitch),
          kTileSide, value);
    SDL_UnlockTexture(flat_.get());
    flatColor_ = color;
  }
  // No colour to modulate: only the alpha fades the copy, which keeps SDL on its quick blend.
  SDL_SetTextureBlendMode(flat_.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(flat_.get(), 255, 255, 255);
  SDL_SetTextureAlphaMod(flat_.get(), color.a);
  for (int y = pixels.y; y < pixels.y + pixels.h; y += kTileSide) {
    for (int x = pixels.x; x < pixels.x + pixels.w; x += kTileSide) {
      const SDL_Rect to{x, y, std::min(kTileSide, pixels.x + pixels.w - x),
                        std::min(kTileSide, pixels.y + pixels.h - y)};
      const SDL_Rect from{0, 0, to.w, to.h};
      SDL_RenderCopy(renderer_, flat_.get(), &from, &to);
    }
  }
  return true;
}

}  // namespace Tidewell::Platform
