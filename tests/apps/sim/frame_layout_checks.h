// Pixel and layout checks of a drawn frame beyond its texts: controls apart and large enough to tap,
// pictures in their own proportions, and a level's world covering the whole screen, shaken or not.
// frame_checks.h includes it after the pieces both share (boxes, what a later image hides).
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "apps/sim/menu_screens.h"
#include "game/flow/level_controller.h"
#include "game/screens/level_view.h"
#include "host/camera.h"
#include "host/engine.h"
#include "host/render.h"
#include "host/ui.h"
#include "host/ui_controls.h"
#include "host/ui_rect.h"
#include "host/ui_scroll.h"
#include "platform/sdl/texture_cache.h"

namespace frame_checks {

// The smallest side of a control a fingertip hits without trying twice, on a 720-pixel-wide phone.
inline constexpr float kMinTouchTarget = 44;
// How far a picture's proportions may drift from its file's before the eye sees it squashed.
inline constexpr double kAspectSlack = 0.03;
// The farthest a camera shake moves the view, in world units: the shake's full power.
inline constexpr float kShakeReach = 1;

// Lengths given for a 720-pixel-wide phone grow with the screen's shorter side, as the layout's do.
inline float PhoneScale(int width, int height) {
  return static_cast<float>(std::min(width, height)) / 720.0f;
}

// The width over the height of the picture file, as it declares; 0 when it cannot be read.
inline double SourceAspect(const std::string& file) {
  static std::map<std::string, double> known;
  if (const auto it = known.find(file); it != known.end()) return it->second;
  const std::filesystem::path path = std::filesystem::path(TIDEWELL_ASSETS_DIR) / file;
  int w = 0, h = 0;
  if (!Tidewell::Platform::DeclaredSize(path, w, h)) {
    const Tidewell::Platform::SurfacePtr pixels = Tidewell::Platform::LoadPicture(path);
    if (pixels) w = pixels->w, h = pixels->h;
  }
  return known[file] = w > 0 && h > 0 ? static_cast<double>(w) / h : 0;
}

inline bool SquashedFrom(double drawn, double source) {
  return source > 0 && drawn > 0 && std::abs(drawn / source - 1) > kAspectSlack;
}

// Controls (and the map's pins, which are tapped like them) that a player sees: each must be large
// enough to hit, and none may lie over another, as the trophy once lay over the settings gear.
inline void CheckControls(host::Engine& engine, const std::vector<host::Graphic*>& order, const Box& screen,
                          std::vector<std::string>& faults) {
  const float h = screen.y1;
  const float minSide = kMinTouchTarget * PhoneScale(static_cast<int>(screen.x1), static_cast<int>(h));
  struct Placed {
    const host::Object* object;
    std::string name;
    Box box;
  };
  std::vector<Placed> placed;
  auto seen = [&](const host::Object& o, const host::Graphic* look, Box& box) {
    const auto* rect = o.GetComponent<host::UIRect>();
    if (!rect || !look || !o.ActiveInScene() || !look->IsEnabled()) return false;
    box = ShownPart(o, ToBox(rect->WorldRect(), h), h);
    box = {std::max(box.x0, 0.0f), std::max(box.y0, 0.0f), std::min(box.x1, screen.x1), std::min(box.y1, h)};
    if (Empty(box)) return false;
    // Under another screen or a popup's veil it is not there to be tapped.
    const host::Image* by = nullptr;
    return !HiddenLater(order, *look, {box}, h, nullptr, &by) || !CoversScreen(*by, screen);
  };
  for (host::Selectable* control : engine.FindAll<host::Selectable>()) {
    const host::Object& o = control->GetObject();
    Box box{};
    if (!seen(o, o.GetComponent<host::Graphic>(), box)) continue;
    const auto* rect = o.GetComponent<host::UIRect>();
    const host::PixelRect whole = rect->WorldRect();
    // Only what lies wholly on the screen is measured: a row half scrolled away is scrolled back first.
    if (control->Interactable() && ToBox(whole, h).Inside(box, 1) &&
        std::min(whole.Width(), whole.Height()) + 0.5f < minSide) {
      faults.push_back(
          NameOf(o) + " is " + std::to_string(static_cast<int>(std::min(whole.Width(), whole.Height()))) +
          " px across, too small to tap (at least " + std::to_string(std::lround(minSide)) + ")");
    }
    placed.push_back({&o, NameOf(o), box});
  }
  for (const Tidewell::Snake::LevelView* view : engine.FindAll<Tidewell::Snake::LevelView>()) {
    const host::Image* pin = view->preview.Get();
    Box box{};
    if (pin && seen(pin->GetObject(), pin, box))
      placed.push_back({&pin->GetObject(), NameOf(pin->GetObject()), box});
  }
  auto related = [](const host::Object* a, const host::Object* b) {
    for (const host::Object* p = a; p; p = p->Parent())
      if (p == b) return true;
    for (const host::Object* p = b; p; p = p->Parent())
      if (p == a) return true;
    return false;
  };
  for (std::size_t i = 0; i < placed.size(); ++i) {
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      if (!related(placed[i].object, placed[j].object) && placed[i].box.Overlaps(placed[j].box, 2))
        faults.push_back(placed[i].name + " and " + placed[j].name + " lie on top of each other");
    }
  }
}

// Every picture of the interface and of the world drawn in its file's proportions.
inline void CheckProportions(host::Engine& engine, const std::vector<host::Graphic*>& order,
                             std::vector<std::string>& faults) {
  for (const host::Graphic* g : order) {
    const auto* image = dynamic_cast<const host::Image*>(g);
    // A sliced frame keeps its corners whole at any shape; only its middle stretches.
    if (!image || image->sprite.empty() || image->color.a <= 0 || image->slicedBorder > 0) continue;
    const host::SpriteInfo* info = engine.GetSprites().Find(image->sprite);
    const auto* rect = image->GetObject().GetComponent<host::UIRect>();
    if (!info || !rect) continue;
    const host::PixelRect drawn = image->DrawnRect(*rect, engine.GetSprites());
    if (drawn.Width() < 1 || drawn.Height() < 1) continue;
    const double source = SourceAspect(info->file);
    if (SquashedFrom(drawn.Width() / drawn.Height(), source))
      faults.push_back(NameOf(image->GetObject()) + " draws \"" + image->sprite + "\" at " +
                       std::to_string(drawn.Width() / drawn.Height()) + " : 1 against its own " +
                       std::to_string(source) + " : 1");
  }
  const host::Camera* camera = host::Camera::Main(engine);
  if (!camera) return;
  for (const host::SpriteRenderer* r : engine.GetSprites().DrawList()) {
    const host::SpriteInfo* info = r->Info();
    if (!info || info->file.empty()) continue;
    const host::Vec3 s = r->GetObject().LossyScale();
    const host::Vec3 a = camera->WorldToScreen(r->GetObject().Position());
    const host::Vec3 b = camera->WorldToScreen(r->GetObject().Position() +
                                               host::Vec3{info->size.x * s.x, info->size.y * s.y, 0});
    const double w = std::abs(b.x - a.x), hh = std::abs(b.y - a.y);
    if (w < 1 || hh < 1) continue;
    if (SquashedFrom(w / hh, SourceAspect(info->file)))
      faults.push_back(NameOf(r->GetObject()) + " draws \"" + info->name + "\" squashed, at " +
                       std::to_string(w / hh) + " : 1");
  }
}

// While a level runs, its world covers the whole screen: drawn with no interface over a colour no
// picture has, not one pixel of that colour shows, as the camera rests and as a shake throws it about.
inline void CheckLevelCoverage(Tidewell::Sim::MenuDriver& d, std::vector<std::string>& faults) {
  host::Engine& engine = d.GetEngine();
  host::Camera* camera = host::Camera::Main(engine);
  if (!Tidewell::Snake::LevelController::Config() || !camera) return;
  std::vector<host::Canvas*> off;
  for (host::Canvas* c : engine.FindAll<host::Canvas>()) {
    if (c->IsEnabled()) {
      c->SetEnabled(false);
      off.push_back(c);
    }
  }
  const host::Color background = camera->background;
  camera->background = {1, 0, 1, 1};
  host::Object* rig = camera->GetObject().Parent();
  // The frame as it is (a shake may be under way), then the rig thrown from where it rests, its parent's
  // origin, as far as a shake throws it.
  const host::Vec3 now = rig ? rig->LocalPosition() : host::Vec3{};
  constexpr int kDirections = 8;
  for (int k = -1; k < kDirections; ++k) {
    const float turn = 6.2831853f * static_cast<float>(k) / kDirections;
    if (k >= 0 && !rig) break;
    if (rig)
      rig->SetLocalPosition(
          k < 0 ? now : host::Vec3{kShakeReach * std::cos(turn), kShakeReach * std::sin(turn), now.z});
    const Pixels p = Grab(d);
    int bare = 0;
    for (std::uint32_t v : p.argb)
      bare += (v & 0xffffff) == 0xff00ff;
    if (bare > 0) {
      faults.push_back(
          std::to_string(bare) + " pixels of the screen show no picture of the level" +
          (k < 0 ? std::string() : " with the camera shaken " + std::to_string(45 * k) + " degrees"));
      break;
    }
  }
  if (rig) rig->SetLocalPosition(now);
  camera->background = background;
  for (host::Canvas* c : off)
    c->SetEnabled(true);
}

}  // namespace frame_checks
