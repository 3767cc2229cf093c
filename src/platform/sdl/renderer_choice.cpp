/*
 * Creates the SDL renderer that draws a window and records in words why it was taken and how it
 * presents. MakeRenderer follows a named choice directly. For Auto it reads the cheap signs first,
 * an environment variable and on Linux the device nodes, and only then creates an accelerated
 * renderer and asks its OpenGL context for a name. If that name belongs to a software rasteriser,
 * the renderer is dropped and Software makes SDL's own instead. The name has to be read right
 * after creation, while the new context is still current.
 */
#include "platform/sdl/renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace Tidewell::Platform {

namespace {

// SDL's index of the renderer driver called `name`, or -1.
int DriverIndex(const char* name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

std::string RendererName(SDL_Renderer& renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(&renderer, &info) == 0 && info.name ? info.name : "";
}

// The GL_RENDERER string of the current OpenGL context (the one an OpenGL renderer just made), or empty.
std::string CurrentGlRenderer() {
  if (!SDL_GL_GetCurrentContext()) return {};
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  // Looked up through SDL at run time, so this code needs no OpenGL library to link against. Both
  // the lookup and the call may give null, and either ends as an empty name.
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// Matches by prefix, so "opengles2" counts as well as "opengl".
bool UsesOpenGl(const std::string& rendererName) {
  return rendererName.starts_with("opengl");
}

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && std::strcmp(v, "0") != 0 && std::strcmp(v, "false") != 0;
}

ChosenRenderer Software(SDL_Window& window, std::string reason) {
  // Read once, when the window's surface is first made; a user's own setting of it in the environment
  // is kept.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  ChosenRenderer chosen;
  // If the driver is not listed, DriverIndex gives -1, which leaves SDL to take the first driver
  // that fits the flags.
  chosen.renderer.reset(SDL_CreateRenderer(&window, DriverIndex("software"), SDL_RENDERER_SOFTWARE));
  // Set even when creation failed, so a caller has to test `renderer` itself.
  chosen.software = true;
  chosen.reason = std::move(reason);
  // SDL keeps the texture it presents through, when it takes that way, under this name.
  chosen.presentation = SDL_GetWindowData(&window, "_SDL_WindowTextureData")
                            ? "through an accelerated renderer of SDL's own"
                            : "to the window's surface, without OpenGL";
  return chosen;
}

void DescribeAccelerated(ChosenRenderer& chosen, const std::string& glRenderer) {
  const std::string name = RendererName(*chosen.renderer);
  if (!UsesOpenGl(name)) {
    chosen.presentation = "by " + name;
    return;
  }
  chosen.presentation = "through OpenGL (" + (glRenderer.empty() ? "unnamed" : glRenderer) + ")";
  // Only a renderer asked for by name can get this ending, as Auto turns a rasteriser away before
  // it comes here.
  if (SoftwareRasteriser(glRenderer)) chosen.presentation += ", a software rasteriser";
}

}  // namespace

// The match is exact and case-sensitive; `choice` keeps its value when the text is unknown.
bool ParseRendererChoice(const std::string& text, RendererChoice& choice) {
  if (text == "auto") {
    choice = RendererChoice::Auto;
  } else if (text == "software") {
    choice = RendererChoice::Software;
  } else if (text == "opengl") {
    choice = RendererChoice::OpenGL;
  } else {
    return false;
  }
  return true;
}

bool SoftwareRasteriser(std::string_view glRenderer) {
  std::string lower(glRenderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader",
                          "basic render driver", "lavapipe"}) {
    if (lower.find(cpu) != std::string::npos) return true;
  }
  return false;
}

bool HasGpuDevice(const std::filesystem::path& dev) {
  std::error_code ec;
  // With `ec`, a missing dri directory gives an empty range rather than an exception, and the
  // search goes on to the nodes below.
  for (const auto& entry : std::filesystem::directory_iterator(dev / "dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("card") || name.starts_with("renderD")) return true;
  }
  // NVIDIA's own driver, and WSL's window onto the host's GPU.
  for (const char* node : {"nvidia0", "nvidiactl", "dxg"}) {
    if (std::filesystem::exists(dev / node, ec)) return true;
  }
  return false;
}

ChosenRenderer MakeRenderer(SDL_Window& window, RendererChoice choice, const std::filesystem::path& dev) {
  if (choice == RendererChoice::Software) return Software(window, "asked for");
  if (choice == RendererChoice::OpenGL) {
    ChosenRenderer chosen;
    chosen.reason = "asked for";
    const int index = DriverIndex("opengl");
    // Stops here because SDL_CreateRenderer would read -1 as "any driver". No SDL call has failed
    // yet, so the error text is set by hand.
    if (index < 0) {
      SDL_SetError("this SDL has no opengl renderer");
      return chosen;
    }
    chosen.renderer.reset(
        SDL_CreateRenderer(&window, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (chosen.renderer) DescribeAccelerated(chosen, CurrentGlRenderer());
    return chosen;
  }

  if (EnvSet("LIBGL_ALWAYS_SOFTWARE")) return Software(window, "auto: LIBGL_ALWAYS_SOFTWARE is set");
#if defined(__linux__)
  if (!HasGpuDevice(dev)) return Software(window, "auto: no GPU device in " + (dev / "dri").string());
#else
  (void)dev;
#endif
  ChosenRenderer chosen;
  chosen.renderer.reset(
      SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  // The error text is copied into the reason before Software runs, as its own SDL calls could
  // replace it.
  if (!chosen.renderer)
    return Software(window, std::string("auto: no accelerated renderer (") + SDL_GetError() + ")");
  const std::string name = RendererName(*chosen.renderer);
  const std::string gl = UsesOpenGl(name) ? CurrentGlRenderer() : "";
  if (SoftwareRasteriser(gl)) {
    // Destroyed first, since SDL allows a window only one renderer at a time.
    chosen.renderer.reset();
    return Software(window, "auto: OpenGL here is " + gl + ", a software rasteriser");
  }
  chosen.reason = "auto: accelerated";
  DescribeAccelerated(chosen, gl);
  return chosen;
}

}  // namespace Tidewell::Platform
