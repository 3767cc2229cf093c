#include "platform/sdl/quad.h"

#include <algorithm>
#include <cmath>

namespace Tidewell::Platform {

namespace {
Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

SDL_Color ToSdlColor(host::Color c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

void DrawQuad(SDL_Renderer& renderer, SDL_Texture* texture, const std::array<SDL_FPoint, 4>& corners,
              SDL_FRect uv, SDL_Color color) {
  if (color.a == 0) return;
  const SDL_FPoint tex[4] = {
      {uv.x, uv.y + uv.h}, {uv.x + uv.w, uv.y + uv.h}, {uv.x + uv.w, uv.y}, {uv.x, uv.y}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i)
    vertices[i] = {corners[static_cast<std::size_t>(i)], color, tex[i]};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(&renderer, texture, vertices, 4, kIndices, 6);
}

void DrawOutline(SDL_Renderer& renderer, const std::array<SDL_FPoint, 4>& corners, host::Color color) {
  const SDL_Color c = ToSdlColor({color.r * 0.45f, color.g * 0.45f, color.b * 0.45f, color.a});
  if (c.a == 0) return;
  const SDL_FPoint loop[5] = {corners[0], corners[1], corners[2], corners[3], corners[0]};
  SDL_SetRenderDrawColor(&renderer, c.r, c.g, c.b, c.a);
  SDL_RenderDrawLinesF(&renderer, loop, 5);
}

void DrawRect(SDL_Renderer& renderer, SDL_Texture* texture, SDL_FRect rect, SDL_FRect uv, SDL_Color color) {
  const float l = rect.x, r = rect.x + rect.w, t = rect.y, b = rect.y + rect.h;
  DrawQuad(renderer, texture, {SDL_FPoint{l, b}, SDL_FPoint{r, b}, SDL_FPoint{r, t}, SDL_FPoint{l, t}}, uv,
           color);
}

}  // namespace Tidewell::Platform
