// An off-screen picture of a small camera view, with pictures written into the test's own folder.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/camera.h"
#include "host/render.h"
#include "host/ui.h"
#include "platform/sdl/headless_canvas.h"
#include "support/world.h"

namespace render_testing {

using host::Color;
using host::Object;
using host::Vec2;
using host::Vec3;

// A 200 x 400 off-screen picture of an engine whose main camera looks at the origin with a view 5 units
// wide and 10 tall, 40 pixels to the unit, over a black background. Pictures for the sprites are written
// into a folder of the test's own.
class RenderTest : public testing_support::World {
 public:
  static constexpr int kWidth = 200, kHeight = 400;

 protected:
  RenderTest() {
    engine().GetScreen().SetSize(kWidth, kHeight);
    std::string error;
    canvas = Tidewell::Platform::HeadlessCanvas::Create(kWidth, kHeight, assets.Path(), error);
    EXPECT_TRUE(canvas) << error;
    cameraObject = &engine().CreateObject("Camera");
    camera = &cameraObject->AddComponent<host::Camera>();
    camera->SetOrthographicSize(5);
  }
  void TearDown() override {
    canvas.reset();
    World::TearDown();
  }

  void Draw() { canvas->Renderer().Draw(engine()); }
  SDL_Color At(int x, int y) const { return canvas->PixelAt(x, y); }
  // The pixel a world point lands on, counted from the top left.
  static SDL_Point PixelOf(Vec2 world) {
    return {static_cast<int>(kWidth / 2 + world.x * 40), static_cast<int>(kHeight / 2 - world.y * 40)};
  }

  void Register(const std::string& name, Vec2 size, const std::string& file = "", Vec2 pivot = {0.5f, 0.5f}) {
    engine().GetSprites().Register({name, size, pivot, file});
  }
  host::SpriteRenderer& SpriteAt(const std::string& sprite, Vec3 position, Color color = Color::White()) {
    Object& o = engine().CreateObject(sprite);
    o.SetPosition(position);
    auto& r = o.AddComponent<host::SpriteRenderer>(sprite);
    r.SetColor(color);
    return r;
  }

  // A PNG of `columns` equal vertical stripes, left to right.
  void WritePng(const std::string& file, std::initializer_list<SDL_Color> columns, int stripe = 4) {
    const int w = stripe * static_cast<int>(columns.size());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, stripe, 32, SDL_PIXELFORMAT_RGBA32);
    int x = 0;
    for (SDL_Color c : columns) {
      SDL_Rect r{x, 0, stripe, stripe};
      SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
      x += stripe;
    }
    IMG_SavePNG(s, (assets.Path() / file).c_str());
    SDL_FreeSurface(s);
  }
  void WriteFile(const std::string& file, const std::string& contents) {
    std::ofstream(assets.Path() / file) << contents;
  }

  // An interface canvas covering the screen; elements are placed in pixels from its bottom left.
  Object& MakeCanvas() {
    Object& o = engine().CreateObject("Canvas");
    o.AddComponent<host::Canvas>();
    o.AddComponent<host::UIRect>();
    return o;
  }
  Object& Element(Object& parent, Vec2 at, Vec2 size) {
    Object& o = parent.CreateChild("Element");
    auto& r = o.AddComponent<host::UIRect>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.sizeDelta = size;
    r.anchoredPosition = at;
    return o;
  }

  testing_support::TempFolder assets;
  std::unique_ptr<Tidewell::Platform::HeadlessCanvas> canvas;
  Object* cameraObject = nullptr;
  host::Camera* camera = nullptr;
};

inline bool Near(SDL_Color a, SDL_Color b, int tolerance = 8) {
  auto close = [&](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

constexpr SDL_Color kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255},
    kWhite{255, 255, 255, 255};

}  // namespace render_testing

inline std::ostream& operator<<(std::ostream& os, const SDL_Color& c) {
  return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
