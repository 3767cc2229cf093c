// Which renderer a window takes by itself, how it presents its frames, and the words the log gives for it.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/sdl/game_window.h"
#include "platform/sdl/renderer_choice.h"
#include "support/scoped_env.h"
#include "support/world.h"

namespace {

using Tidewell::Platform::RendererChoice;

// The rasterisers' own names have to decide: LLVM by itself proves nothing, since the AMD string
// carries "LLVM 15.0.6" and is a GPU, while llvmpipe counts even inside zink's name. An empty name
// gives false.
TEST(SoftwareRasteriser, TellsCpuOpenGlFromAGpusByItsName) {
  struct Case {
    const char* glRenderer;
    bool cpu;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},  // Mesa's old swrast
      {"Mesa X11 (swrast)", true},
      {"Google SwiftShader", true},
      {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},  // zink on lavapipe is the CPU all the same
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},  // LLVM compiles shaders
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"virgl (Mesa Intel(R) Xe Graphics)", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Tidewell::Platform::SoftwareRasteriser(c.glRenderer), c.cpu) << c.glRenderer;
}

// The folder to search is an argument, so a temporary one filled with ordinary files plays the
// part of /dev; names alone have to decide, as none of these files is a device node.
TEST(HasGpuDevice, LooksForADrmNodeOrNvidias) {
  struct Case {
    std::vector<const char*> files;
    bool gpu;
  };
  const Case cases[] = {
      {{}, false},
      {{"dri/by-path/pci-0000:00:02.0-card"}, false},  // a link's folder alone is no node
      {{"dri/card0"}, true},
      {{"dri/renderD128"}, true},
      {{"nvidia0"}, true},
      {{"dxg"}, true},
      {{"null", "zero", "shm/x"}, false},
  };
  for (const Case& c : cases) {
    testing_support::TempFolder dev;
    for (const char* file : c.files) {
      // An ofstream creates no folders, so dri/card0 needs dri made first; for nvidia0 the parent
      // is the temporary folder itself, and one that exists is no error.
      std::filesystem::create_directories((dev.Path() / file).parent_path());
      std::ofstream(dev.Path() / file).put('\n');
    }
    EXPECT_EQ(Tidewell::Platform::HasGpuDevice(dev.Path()), c.gpu) << (c.files.empty() ? "" : c.files[0]);
  }
}

// Auto on SDL's dummy video driver, which has no OpenGL, with a machine that has a GPU device and one
// that has none.
TEST(MakeRenderer, AutoTakesTheSoftwareRendererPresentingWithoutOpenGlAndSaysWhy) {
  Tidewell::Platform::SdlLibrary sdl(Tidewell::Platform::SdlLibrary::Video::Yes);
  ASSERT_TRUE(sdl.Ok()) << sdl.Error();
  testing_support::TempFolder withGpu, without;
  std::filesystem::create_directories(withGpu.Path() / "dri");
  std::ofstream(withGpu.Path() / "dri/renderD128").put('\n');
  struct Case {
    const char* name;
    RendererChoice choice;
    std::filesystem::path dev;
    const char* libglSoftware;
    // Compared as a prefix, so whatever follows the bracket in "no accelerated renderer (" is left
    // open.
    std::string reason;
  };
  // Each case must end in the software renderer; the reason is what differs. LIBGL_ALWAYS_SOFTWARE
  // at "1" is the reason given even with a GPU device present, while "0" does not count as set and
  // the missing device is named instead.
  const Case cases[] = {
      {"no GPU device", RendererChoice::Auto, without.Path(), nullptr,
       "auto: no GPU device in " + (without.Path() / "dri").string()},
      {"a GPU device, and no accelerated renderer", RendererChoice::Auto, withGpu.Path(), nullptr,
       "auto: no accelerated renderer ("},
      {"Mesa told to draw on the CPU", RendererChoice::Auto, withGpu.Path(), "1",
       "auto: LIBGL_ALWAYS_SOFTWARE is set"},
      {"told to draw on the GPU", RendererChoice::Auto, without.Path(), "0",
       "auto: no GPU device in " + (without.Path() / "dri").string()},
      {"asked for", RendererChoice::Software, withGpu.Path(), nullptr, "asked for"},
  };
  for (const Case& c : cases) {
    testing_support::ScopedEnv libgl("LIBGL_ALWAYS_SOFTWARE", c.libglSoftware);
    // SDL ties one renderer to a window, so each case gets a fresh one. The renderer is declared
    // after it and so is destroyed before its window.
    Tidewell::Platform::WindowPtr window(SDL_CreateWindow("t", 0, 0, 40, 30, 0));
    ASSERT_TRUE(window) << SDL_GetError();
    const Tidewell::Platform::ChosenRenderer chosen =
        Tidewell::Platform::MakeRenderer(*window, c.choice, c.dev);
    ASSERT_TRUE(chosen.renderer) << c.name << ": " << SDL_GetError();
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(chosen.renderer.get(), &info), 0);
    EXPECT_STREQ(info.name, "software") << c.name;
    EXPECT_TRUE(chosen.software) << c.name;
    EXPECT_EQ(chosen.presentation, "to the window's surface, without OpenGL") << c.name;
    EXPECT_TRUE(chosen.reason.starts_with(c.reason)) << c.name << ": " << chosen.reason;
    // At 0 this hint keeps SDL from showing the window's surface through an accelerated renderer,
    // which could bring OpenGL back in underneath the software one.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0") << c.name;
  }
}

TEST(MakeRenderer, OpenGlAskedForWhereThereIsNoneIsRefused) {
  Tidewell::Platform::SdlLibrary sdl(Tidewell::Platform::SdlLibrary::Video::Yes);
  ASSERT_TRUE(sdl.Ok()) << sdl.Error();
  Tidewell::Platform::WindowPtr window(SDL_CreateWindow("t", 0, 0, 40, 30, 0));
  ASSERT_TRUE(window) << SDL_GetError();
  // The window did open, so a null renderer here is the refusal itself: an explicit OpenGL must
  // not fall back to software as Auto does.
  const auto chosen = Tidewell::Platform::MakeRenderer(*window, RendererChoice::OpenGL);
  EXPECT_FALSE(chosen.renderer) << "not drawn another way instead";
}

TEST(GameWindowDescription, NamesTheRendererItsPresentationAndWhy) {
  Tidewell::Platform::WindowOptions options;
  options.width = 90;
  options.height = 160;
  // The description ends with the reason for the choice. Auto's reason depends on the machine, so
  // the exact comparison below needs an explicit choice.
  options.renderer = RendererChoice::Software;
  std::string error;
  auto window = Tidewell::Platform::GameWindow::Open(options, error);
  ASSERT_TRUE(window) << error;
  EXPECT_EQ(window->Description(),
            "SDL's software renderer, vsync, presented to the window's surface, without OpenGL; asked for");
}

}  // namespace
