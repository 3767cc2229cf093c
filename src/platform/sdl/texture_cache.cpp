#include "platform/sdl/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string_view>

#include "host/log.h"

namespace Tidewell::Platform {

namespace {

// Steps per octave of the sizes a picture whose size keeps changing is rasterised at: a quarter octave
// scales it down by at most a sixth.
constexpr float kStepsPerOctave = 4;

SurfacePtr ToArgb(SurfacePtr surface) {
  if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  return SurfacePtr(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// nanosvg's RGBA bytes as SDL's ARGB words, in place.
void SwapRedAndBlue(SDL_Surface& s) {
  for (int row = 0; row < s.h; ++row) {
    Uint8* p = static_cast<Uint8*>(s.pixels) + static_cast<std::ptrdiff_t>(row) * s.pitch;
    for (int x = 0; x < s.w; ++x, p += 4)
      std::swap(p[0], p[2]);
  }
}

// A surface over `owner`'s pixels read as `format`; `owner` must outlive it.
SurfacePtr View(SDL_Surface& owner, Uint32 format) {
  return SurfacePtr(
      SDL_CreateRGBSurfaceWithFormatFrom(owner.pixels, owner.w, owner.h, 32, owner.pitch, format));
}

void Mirror(SDL_Surface& s, bool x, bool y) {
  auto* pixels = static_cast<Uint8*>(s.pixels);
  for (int row = 0; x && row < s.h; ++row) {
    auto* line = reinterpret_cast<Uint32*>(pixels + static_cast<std::ptrdiff_t>(row) * s.pitch);
    std::reverse(line, line + s.w);
  }
  for (int top = 0, bottom = s.h - 1; y && top < bottom; ++top, --bottom)
    std::swap_ranges(pixels + static_cast<std::ptrdiff_t>(top) * s.pitch,
                     pixels + static_cast<std::ptrdiff_t>(top) * s.pitch + s.w * 4,
                     pixels + static_cast<std::ptrdiff_t>(bottom) * s.pitch);
}

bool Opaque(const SDL_Surface& s) {
  for (int row = 0; row < s.h; ++row) {
    const auto* line = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) +
                                                       static_cast<std::ptrdiff_t>(row) * s.pitch);
    for (int x = 0; x < s.w; ++x) {
      if ((line[x] >> 24) != 0xff) return false;
    }
  }
  return true;
}

template <typename T>
T* Asking(std::vector<T>& list, PictureSize size) {
  auto it = std::find_if(list.begin(), list.end(), [&](const T& a) { return a.size == size; });
  return it == list.end() ? nullptr : &*it;
}

// The number of an attribute of the root element written as name="123" or name="123px".
bool Attribute(std::string_view head, std::string_view name, int& value) {
  for (std::size_t at = head.find(name); at != std::string_view::npos; at = head.find(name, at + 1)) {
    // Only a whole attribute name, not the tail of another (stroke-width).
    if (at == 0 || head[at - 1] != ' ' || head.substr(at + name.size(), 2) != "=\"") continue;
    const char* first = head.data() + at + name.size() + 2;
    const char* end = head.data() + head.size();
    double number = 0;
    auto [ptr, ec] = std::from_chars(first, end, number);
    const std::string_view rest(ptr, static_cast<std::size_t>(end - ptr));
    if (ec != std::errc{} || !(rest.starts_with("\"") || rest.starts_with("px\"")) || number < 1 ||
        number > 1e5)
      return false;
    value = static_cast<int>(std::ceil(number));
    return true;
  }
  return false;
}

}  // namespace

bool DeclaredSize(const std::filesystem::path& svg, int& width, int& height) {
  std::ifstream in(svg, std::ios::binary);
  std::string head(1024, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  const std::size_t root = head.find("<svg");
  if (root == std::string::npos) return false;
  const std::size_t close = head.find('>', root);
  if (close == std::string::npos) return false;
  const std::string_view element = std::string_view(head).substr(root, close - root);
  int w = 0, h = 0;
  if (!Attribute(element, "width", w) || !Attribute(element, "height", h)) return false;
  width = w;
  height = h;
  return true;
}

SurfacePtr LoadPicture(const std::filesystem::path& path, int width, int height) {
  if (path.extension() == ".svg") {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SurfacePtr surface(width > 0 || height > 0 ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_LoadSVG_RW(rw));
    SDL_RWclose(rw);
    return surface;
  }
  return SurfacePtr(IMG_Load(path.c_str()));
}

TextureCache::TextureCache(SDL_Renderer& renderer, std::filesystem::path assets)
    : renderer_(&renderer), assets_(std::move(assets)) {
  // A scaled blit with blending on the software renderer goes through temporary surfaces when it is
  // smoothed; the few pictures it scales (those between size steps) look the same either way.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0)
    smooth_ = false;
  // A window's surface is often without alpha (xRGB); an off-screen canvas's is ours, ARGB.
  if (SDL_Window* window = SDL_RenderGetWindow(renderer_); window && !smooth_) {
    const Uint32 format = SDL_GetWindowPixelFormat(window);
    if (SDL_BITSPERPIXEL(format) >= 24 && SDL_BYTESPERPIXEL(format) == 4 &&
        !SDL_ISPIXELFORMAT_ALPHA(format) && !SDL_ISPIXELFORMAT_INDEXED(format))
      opaqueFormat_ = format;
  }
}

bool TextureCache::Open(Source& source, const std::filesystem::path& path) {
  source.svg = path.extension() == ".svg";
  // A ground's picture at its declared size is tens of megabytes; the size is read from the file's
  // head when it says it plainly, and only otherwise from the picture, let go at once.
  if (source.svg && DeclaredSize(path, source.width, source.height)) return true;
  SurfacePtr natural = LoadPicture(path);
  if (!natural || natural->w <= 0 || natural->h <= 0) return false;
  source.width = natural->w;
  source.height = natural->h;
  if (!source.svg) {
    source.pixels = ToArgb(std::move(natural));
    if (!source.pixels) return false;
  }
  return true;
}

TexturePtr TextureCache::Make(Source& source, const std::filesystem::path& path, PictureSize size,
                              bool& opaque) {
  if (!source.svg) {
    // A PNG's pixels are read again for another size rather than kept beside its textures.
    SurfacePtr pixels = source.pixels ? std::move(source.pixels) : ToArgb(LoadPicture(path));
    return Upload(std::move(pixels), nullptr, size, false, opaque);
  }
  // Uniformly at the larger of the two scales, so fitting it to the size only ever shrinks it.
  const float scale = std::max(static_cast<float>(size.width) / static_cast<float>(source.width),
                               static_cast<float>(size.height) / static_cast<float>(source.height));
  return Upload(LoadPicture(path, std::max(1, static_cast<int>(std::ceil(source.width * scale - 1e-3f))),
                            std::max(1, static_cast<int>(std::ceil(source.height * scale - 1e-3f)))),
                nullptr, size, true, opaque);
}

TexturePtr TextureCache::Upload(SurfacePtr own, SDL_Surface* from, PictureSize size, bool smoothFit,
                                bool& opaque) {
  // A ground's raster is megabytes: its pixels are turned into the layouts needed where they lie
  // (`view` shows `own`'s pixels in another layout) rather than copied for each.
  SurfacePtr view;
  if (own && own->format->format == SDL_PIXELFORMAT_ABGR8888) {
    SwapRedAndBlue(*own);
    view = View(*own, SDL_PIXELFORMAT_ARGB8888);
    from = view.get();
  } else if (own) {
    own = ToArgb(std::move(own));
    from = own.get();
  }
  if (!from) return nullptr;
  if (from->w != size.width || from->h != size.height || size.mirrorX || size.mirrorY) {
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SurfacePtr fitted(
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!fitted) return nullptr;
    // An SVG is only fitted by a pixel or two and is smoothed; a PNG keeps its pixels crisp, as the
    // triangles showed it.
    int copied = 0;
    if (from->w == size.width && from->h == size.height)
      copied = SDL_BlitSurface(from, nullptr, fitted.get(), nullptr);
    else if (smoothFit)
      copied = SDL_SoftStretchLinear(from, nullptr, fitted.get(), nullptr);
    else
      copied = SDL_SoftStretch(from, nullptr, fitted.get(), nullptr);
    if (copied != 0) return nullptr;
    Mirror(*fitted, size.mirrorX, size.mirrorY);
    view.reset();
    own = std::move(fitted);
    from = own.get();
  }
  opaque = Opaque(*from);
  if (opaque && opaqueFormat_ != from->format->format) {
    // xRGB is ARGB with the alpha byte left unread.
    SurfacePtr changed = opaqueFormat_ == SDL_PIXELFORMAT_RGB888
                             ? View(*from, opaqueFormat_)
                             : SurfacePtr(SDL_ConvertSurfaceFormat(from, opaqueFormat_, 0));
    if (!changed) return nullptr;
    if (opaqueFormat_ == SDL_PIXELFORMAT_RGB888) {
      view = std::move(changed);
      from = view.get();
    } else {
      view.reset();
      own = std::move(changed);
      from = own.get();
    }
  }
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, from));
  if (texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  return texture;
}

PictureSize TextureCache::Bounded(const Source& source, PictureSize size) {
  // Every size past the bounds is served by one raster, the largest the bounds allow.
  if (size.width <= kMaxSide && size.height <= kMaxSide &&
      static_cast<double>(size.width) * size.height <= static_cast<double>(kMaxPixels))
    return size;
  const double w = source.width, h = source.height;
  const double scale =
      std::min({std::sqrt(static_cast<double>(kMaxPixels) / (w * h)), kMaxSide / w, kMaxSide / h});
  size.width = std::max(1, static_cast<int>(w * scale));
  size.height = std::max(1, static_cast<int>(h * scale));
  return size;
}

int TextureCache::FramesAsked(Source& source, PictureSize size) {
  Asked* asked = Asking(source.askedThisFrame, size);
  if (!asked) {
    const Asked* before = Asking(source.askedLastFrame, size);
    source.askedThisFrame.push_back({size, before ? before->frames + 1 : 1});
    asked = &source.askedThisFrame.back();
  }
  return asked->frames;
}

TextureCache::Raster* TextureCache::Find(Source& source, PictureSize size) {
  for (Raster& r : source.rasters) {
    if (r.size == size) return &r;
  }
  return nullptr;
}

Picture TextureCache::Get(const std::string& file, PictureSize size, host::Log& log) {
  if (file.empty()) return {};
  size.width = std::max(size.width, 1);
  size.height = std::max(size.height, 1);
  const std::filesystem::path path = assets_ / file;
  auto [it, fresh] = sources_.try_emplace(file);
  Source& source = it->second;
  if (fresh && !Open(source, path)) source.failed = true;
  if (source.failed) {
    if (fresh) log.Error("Renderer: cannot show picture " + path.string() + " (" + SDL_GetError() + ")");
    return {};
  }
  const bool steady =
      (source.rasters.empty() && source.tiles.empty()) || FramesAsked(source, size) >= kSteadyFrames;
  const PictureSize exact = Bounded(source, size);
  PictureSize want = exact;
  if (!steady) {
    const float scale = std::max(static_cast<float>(size.width) / static_cast<float>(source.width),
                                 static_cast<float>(size.height) / static_cast<float>(source.height));
    const float step = std::exp2(std::ceil(std::log2(scale) * kStepsPerOctave - 1e-3f) / kStepsPerOctave);
    want.width = std::max(static_cast<int>(std::ceil(static_cast<float>(source.width) * step)), size.width);
    want.height =
        std::max(static_cast<int>(std::ceil(static_cast<float>(source.height) * step)), size.height);
    want = Bounded(source, want);
  }
  Raster* raster = Find(source, exact);
  if (!raster) raster = Find(source, want);
  if (!raster) {
    bool opaque = false;
    TexturePtr texture = Make(source, path, want, opaque);
    if (!texture) {
      source.failed = true;
      source.rasters.clear();
      log.Error("Renderer: cannot show picture " + path.string() + " (" + SDL_GetError() + ")");
      return {};
    }
    source.rasters.push_back({want, std::move(texture), frame_, opaque});
    raster = &source.rasters.back();
  }
  raster->lastDrawn = frame_;
  return {raster->texture.get(), raster->opaque};
}

void TextureCache::EndFrame() {
  ++frame_;
  for (auto& [file, source] : sources_) {
    source.askedLastFrame.swap(source.askedThisFrame);
    source.askedThisFrame.clear();
    std::erase_if(source.rasters, [this](const Raster& r) {
      const bool large = static_cast<long>(r.size.width) * r.size.height > kLargePixels;
      return frame_ - r.lastDrawn > (large ? kKeepLargeFrames : kKeepFrames);
    });
    std::erase_if(source.tiles, [this](const Tile& t) { return frame_ - t.lastDrawn > kKeepTileFrames; });
  }
}

std::size_t TextureCache::RasterCount() const {
  std::size_t n = 0;
  for (const auto& [file, source] : sources_)
    n += source.rasters.size() + source.tiles.size();
  return n;
}

std::size_t TextureCache::RasterBytes() const {
  std::size_t bytes = 0;
  for (const auto& [file, source] : sources_) {
    for (const Raster& r : source.rasters)
      bytes += static_cast<std::size_t>(r.size.width) * static_cast<std::size_t>(r.size.height) * 4;
    for (const Tile& t : source.tiles) {
      int w = 0, h = 0;
      SDL_QueryTexture(t.texture.get(), nullptr, nullptr, &w, &h);
      bytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    }
  }
  return bytes;
}

}  // namespace Tidewell::Platform
