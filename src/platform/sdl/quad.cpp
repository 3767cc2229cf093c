#include "platform/sdl/quad.h"

#include <algorithm>
#include <cmath>

namespace Tidewell::Platform {

namespace {

// Corners this close (in target pixels) to a line of pixels count as upright.
constexpr float kUprightSlack = 0.01f;

Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The first pixel whose centre is at or past `edge`, the rule SDL's triangles fill by.
int FirstPixel(float edge) {
  // An edge at 10.5 gives pixel 10, whose centre lies right on it; 10.6 gives 11.
  return static_cast<int>(std::ceil(edge - 0.5f));
}

// Every edge runs along a line of pixels: upright, mirrored or turned by a quarter.
bool AxisAligned(const std::array<SDL_FPoint, 4>& c) {
  auto same = [](float a, float b) { return std::abs(a - b) <= kUprightSlack; };
  for (std::size_t i = 0; i < 4; ++i) {
    const SDL_FPoint a = c[i], b = c[(i + 1) % 4];
    if (!same(a.x, b.x) && !same(a.y, b.y)) return false;
  }
  return true;
}

}  // namespace

SDL_Color ToSdlColor(host::Color c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

SDL_Rect Snap(SDL_FRect rect) {
  // Both edges round by the same rule and the size is their difference, so rects meeting at one
  // edge neither overlap nor leave a gap. With x 1.2 and w 2.5, the edges 1.2 and 3.7 become 1 and
  // 4: three pixels. A rect that reaches no pixel centre gets size 0.
  const int x0 = FirstPixel(rect.x), y0 = FirstPixel(rect.y);
  return {x0, y0, std::max(0, FirstPixel(rect.x + rect.w) - x0),
          std::max(0, FirstPixel(rect.y + rect.h) - y0)};
}

std::optional<UprightQuad> Upright(const std::array<SDL_FPoint, 4>& c) {
  auto same = [](float a, float b) { return std::abs(a - b) <= kUprightSlack; };
  if (!same(c[0].y, c[1].y) || !same(c[2].y, c[3].y) || !same(c[0].x, c[3].x) || !same(c[1].x, c[2].x))
    return std::nullopt;
  UprightQuad q;
  q.rect = {std::min(c[0].x, c[1].x), std::min(c[0].y, c[3].y), std::abs(c[1].x - c[0].x),
            std::abs(c[0].y - c[3].y)};
  q.mirrorX = c[1].x < c[0].x;
  // y grows downwards, so in an unmirrored quad the top-left corner has the smaller y.
  q.mirrorY = c[3].y > c[0].y;
  return q;
}

void DrawQuad(SDL_Renderer& renderer, Picture picture, const std::array<SDL_FPoint, 4>& corners, SDL_FRect uv,
              SDL_Color color) {
  if (color.a == 0) return;
  SDL_Texture* texture = picture.texture;
  if (const auto upright = Upright(corners);
      upright && (!texture || (!upright->mirrorX && !upright->mirrorY)))
    return DrawRect(renderer, picture, upright->rect, uv, color);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const SDL_FPoint tex[4] = {
      {uv.x, uv.y + uv.h}, {uv.x + uv.w, uv.y + uv.h}, {uv.x + uv.w, uv.y}, {uv.x, uv.y}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i)
    vertices[i] = {corners[static_cast<std::size_t>(i)], color, tex[i]};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
  if (texture && AxisAligned(corners)) {
    // SDL's software renderer may take two triangles that make an axis-aligned rect for a copy of that
    // rect, and a copy cannot turn a picture by a quarter: the steering arrow came out unturned when it
    // pointed right or left. One triangle at a time is never taken for a rect.
    SDL_RenderGeometry(&renderer, texture, vertices, 4, kIndices, 3);
    SDL_RenderGeometry(&renderer, texture, vertices, 4, kIndices + 3, 3);
    return;
  }
  SDL_RenderGeometry(&renderer, texture, vertices, 4, kIndices, 6);
}

void DrawOutline(SDL_Renderer& renderer, const std::array<SDL_FPoint, 4>& corners, host::Color color) {
  const SDL_Color c = ToSdlColor({color.r * 0.45f, color.g * 0.45f, color.b * 0.45f, color.a});
  if (c.a == 0) return;
  // SDL joins successive points but does not close the loop, so the first corner comes again.
  const SDL_FPoint loop[5] = {corners[0], corners[1], corners[2], corners[3], corners[0]};
  SDL_SetRenderDrawColor(&renderer, c.r, c.g, c.b, c.a);
  SDL_RenderDrawLinesF(&renderer, loop, 5);
}

void DrawRect(SDL_Renderer& renderer, Picture picture, SDL_FRect rect, SDL_FRect uv, SDL_Color color) {
  if (color.a == 0) return;
  SDL_Rect target = Snap(rect);
  // Also keeps the scale factors below from dividing by zero.
  if (target.w <= 0 || target.h <= 0) return;
  SDL_Texture* texture = picture.texture;
  if (!texture) {
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(&renderer, &target);
    return;
  }
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  // The part of the texture in texture pixels, as fractions so a cut below keeps its proportions.
  float sx = uv.x * static_cast<float>(w), sy = uv.y * static_cast<float>(h);
  float sw = uv.w * static_cast<float>(w), sh = uv.h * static_cast<float>(h);
  if (std::lround(sw) != target.w || std::lround(sh) != target.h) {
    SDL_Rect shown{0, 0, 0, 0};
    SDL_GetRendererOutputSize(&renderer, &shown.w, &shown.h);
    if (SDL_RenderIsClipEnabled(&renderer)) {
      SDL_Rect clip;
      SDL_RenderGetClipRect(&renderer, &clip);
      SDL_IntersectRect(&shown, &clip, &shown);
    }
    SDL_Rect cut;
    if (!SDL_IntersectRect(&target, &shown, &cut)) return;
    // Texture pixels per target pixel. A texture 100 wide on a target from -50 to 150 has kx 0.5;
    // cut at 0, it starts at 25 and keeps 75.
    const float kx = sw / static_cast<float>(target.w), ky = sh / static_cast<float>(target.h);
    sx += static_cast<float>(cut.x - target.x) * kx;
    sy += static_cast<float>(cut.y - target.y) * ky;
    sw = static_cast<float>(cut.w) * kx;
    sh = static_cast<float>(cut.h) * ky;
    target = cut;
  }
  // Under strong magnification both ends can round to the same pixel, as 3.2 and 3.4 do, hence the
  // minimum size of 1.
  const int x0 = static_cast<int>(std::lround(sx)), y0 = static_cast<int>(std::lround(sy));
  const SDL_Rect source{x0, y0, std::max(1, static_cast<int>(std::lround(sx + sw)) - x0),
                        std::max(1, static_cast<int>(std::lround(sy + sh)) - y0)};
  const bool plain = picture.opaque && color.a == 255;
  SDL_SetTextureBlendMode(texture, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  SDL_RenderCopy(&renderer, texture, &source, &target);
}

}  // namespace Tidewell::Platform
