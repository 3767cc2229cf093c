#pragma once

#include <SDL.h>

#include <array>
#include <optional>

#include "host/color.h"

namespace Tidewell::Platform {

SDL_Color ToSdlColor(host::Color c);

// A texture to draw, or none for a flat colour; one without a single see-through pixel is copied without
// blending when it is drawn unfaded.
struct Picture {
  SDL_Texture* texture = nullptr;
  bool opaque = false;
};

// Draws a picture (or, without a texture, a flat colour) over four corners given in target pixels in the
// order bottom-left, bottom-right, top-right, top-left; `uv` is the part of the texture to show, in
// 0..1 with v down the picture. An upright quad that is not mirrored is a plain copy (DrawRect); a turned
// or mirrored one goes through SDL's triangles. Sprites, interface images, text and particles all end
// here, so the window and headless pictures tint and blend alike.
void DrawQuad(SDL_Renderer& renderer, Picture picture, const std::array<SDL_FPoint, 4>& corners, SDL_FRect uv,
              SDL_Color color);

// A line around the corners in a darker shade of `color`.
void DrawOutline(SDL_Renderer& renderer, const std::array<SDL_FPoint, 4>& corners, host::Color color);

// The same for an upright rect in target pixels (y down), as one copy of the texture (or one filled
// rect) over the pixels whose centres lie inside it: the pixels the triangles would cover. A texture of
// the rect's pixel size (Snap) is copied without resampling; a stretched one is cut to what the target
// shows first, since SDL's software renderer stretches a copy that overhangs the target through a
// temporary picture of its whole size.
void DrawRect(SDL_Renderer& renderer, Picture picture, SDL_FRect rect, SDL_FRect uv, SDL_Color color);

// The whole pixels a rect in target pixels covers.
SDL_Rect Snap(SDL_FRect rect);

// The upright rect four corners (in DrawQuad's order) span, and whether the picture is mirrored across
// it; none when the quad is turned.
struct UprightQuad {
  SDL_FRect rect;
  bool mirrorX = false, mirrorY = false;
};
std::optional<UprightQuad> Upright(const std::array<SDL_FPoint, 4>& corners);

}  // namespace Tidewell::Platform
