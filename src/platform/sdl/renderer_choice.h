#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/sdl/sdl_handles.h"

namespace Tidewell::Platform {

// Which of SDL's renderers draws the window: an accelerated one when there really is one (else the
// software one), or the one named.
enum class RendererChoice { Auto, Software, OpenGL };

// "auto", "software" or "opengl"; false for anything else.
bool ParseRendererChoice(const std::string& text, RendererChoice& choice);

// Whether an OpenGL implementation that names itself so (GL_RENDERER) draws on the CPU: Mesa's llvmpipe,
// softpipe and swrast, and the like. Such an "accelerated" renderer costs several times the CPU of SDL's
// own software renderer, on threads of its own.
bool SoftwareRasteriser(std::string_view glRenderer);

// Whether the machine has a device a GPU driver draws through, looked for under `dev` (/dev): a DRM node
// (dri/card*, dri/renderD*), NVIDIA's or WSL's (dxg). Without one every OpenGL is a software rasteriser, so
// asking one for its name would only load it (tens of megabytes, a dozen threads) to be told so.
bool HasGpuDevice(const std::filesystem::path& dev);

// What the window got: the renderer, and in words how it presents its frames and why it was taken.
struct ChosenRenderer {
  RendererPtr renderer;
  bool software = false;
  // "to the window's surface, without OpenGL", "through OpenGL (llvmpipe ...)", ...
  std::string presentation;
  // "asked for", "no GPU device", "OpenGL here is llvmpipe (...), a software rasteriser", ...
  std::string reason;
};

// Makes the window's renderer. `dev` is where HasGpuDevice looks. A software renderer presents straight
// to the window's surface: SDL would otherwise hand each frame to an OpenGL renderer of its own, which
// without a GPU is the rasteriser this is meant to avoid. No renderer, with SDL's error set, when the one
// asked for cannot draw.
ChosenRenderer MakeRenderer(SDL_Window& window, RendererChoice choice,
                            const std::filesystem::path& dev = "/dev");

}  // namespace Tidewell::Platform
