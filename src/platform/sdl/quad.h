#pragma once

#include <SDL.h>

#include <array>

#include "host/color.h"

namespace Tidewell::Platform {

SDL_Color ToSdlColor(host::Color c);

// Draws a picture (or, without a texture, a flat colour) over four corners given in target pixels in the
// order bottom-left, bottom-right, top-right, top-left; `uv` is the part of the texture to show, in
// 0..1 with v down the picture. Turned and mirrored sprites, interface images and text all go through
// here, so the window and headless pictures tint and blend alike.
void DrawQuad(SDL_Renderer& renderer, SDL_Texture* texture, const std::array<SDL_FPoint, 4>& corners,
              SDL_FRect uv, SDL_Color color);

// A line around the corners in a darker shade of `color`.
void DrawOutline(SDL_Renderer& renderer, const std::array<SDL_FPoint, 4>& corners, host::Color color);

// The same for an upright rect in target pixels (y down).
void DrawRect(SDL_Renderer& renderer, SDL_Texture* texture, SDL_FRect rect, SDL_FRect uv, SDL_Color color);

}  // namespace Tidewell::Platform
