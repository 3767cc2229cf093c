/*
 * Converts between screen pixels and world positions, and finds the main camera. Both conversions
 * go through a fraction of the view measured from its centre, -0.5 to 0.5 across the screen,
 * scaled by the view's size on one side and the screen's on the other. The width follows from the
 * camera's height and the screen's aspect, so resizing the screen changes how much world is
 * visible sideways.
 */
#include "host/camera.h"

#include <algorithm>

#include "host/engine.h"

namespace host {

float Camera::ViewWidth() const {
  return 2 * size_ * GetEngine().GetScreen().Aspect();
}

Vec3 Camera::ScreenToWorld(Vec3 pixels) const {
  const Screen& screen = GetEngine().GetScreen();
  const Vec3 centre = GetObject().Position();
  // On a 1080 by 1920 screen with size 5 the view is 5.625 wide, so pixel x 1080 gives u = 0.5 and
  // lands 2.8125 right of the centre.
  const float u = pixels.x / static_cast<float>(screen.Width()) - 0.5f;
  const float v = pixels.y / static_cast<float>(screen.Height()) - 0.5f;
  return {centre.x + u * ViewWidth(), centre.y + v * ViewHeight(), centre.z + pixels.z};
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  const Screen& screen = GetEngine().GetScreen();
  const Vec3 centre = GetObject().Position();
  // A zero size would divide by zero; such a camera shows a single point, mapped to the centre.
  const float w = ViewWidth(), h = ViewHeight();
  const float u = w != 0 ? (world.x - centre.x) / w : 0;
  const float v = h != 0 ? (world.y - centre.y) / h : 0;
  return {(u + 0.5f) * static_cast<float>(screen.Width()), (v + 0.5f) * static_cast<float>(screen.Height()),
          world.z - centre.z};
}

Camera* Camera::Main(Engine& engine) {
  return engine.GetScreen().MainCamera();
}

void Screen::SetSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

Camera* Screen::MainCamera() {
  Camera* cached = main_.Get();
  // A cached camera that still qualifies is kept, even when one earlier in the hierarchy has
  // become main since.
  if (cached && cached->IsMain() && cached->IsActiveAndEnabled() && !cached->GetObject().IsPendingDestroy())
    return cached;
  main_.Reset();
  // Hierarchy order, not the engine's object store order, which shuffles as objects are freed.
  for (Scene* scene : engine_->LoadedScenes()) {
    for (Object* root : scene->Roots()) {
      for (Camera* c : root->GetComponentsInChildren<Camera>()) {
        if (c->IsMain() && c->IsEnabled() && !c->GetObject().IsPendingDestroy()) {
          main_ = c;
          return c;
        }
      }
    }
  }
  return nullptr;
}

}  // namespace host
