/*
 * Measures the main camera's view and works out scroll positions. World conversion and the in-view
 * test fetch the camera through MainCamera, which keeps one shared cached reference; the view
 * sizes take theirs from the caller, and the scroll computation uses none.
 */
#include "game/behaviours/utility_extensions.h"

#include <array>

#include "host/engine.h"

namespace Tidewell::Snake {

host::Ref<host::Camera> UtilityExtensions::mainCamera;

host::Camera* UtilityExtensions::MainCamera() {
  host::Camera* cached = mainCamera.Get();
  // A camera marked for destruction can still be reached through the reference, so it needs its
  // own test.
  if (cached && !cached->IsPendingDestroy()) return cached;
  host::Engine* engine = host::Engine::Current();
  mainCamera = engine ? engine->GetScreen().MainCamera() : nullptr;
  return mainCamera.Get();
}

host::Vec3 UtilityExtensions::ToWorldPosition(host::Vec3 screenPosition) {
  host::Camera* camera = MainCamera();
  return camera ? camera->ScreenToWorld(screenPosition) : screenPosition;
}

float UtilityExtensions::ViewWidth(const host::Camera& camera) {
  const host::Screen& screen = camera.GetEngine().GetScreen();
  return 2 * camera.OrthographicSize() * static_cast<float>(screen.Width()) /
         static_cast<float>(screen.Height());
}

float UtilityExtensions::ViewHeight(const host::Camera& camera) {
  return 2 * camera.OrthographicSize();
}

bool UtilityExtensions::IsInCameraFrame(host::Vec3 v) {
  const host::Camera* camera = MainCamera();
  if (!camera) return false;
  const host::Vec3 c = camera->GetObject().Position();
  const float h = ViewWidth(*camera) / 2;
  const float g = ViewHeight(*camera) / 2;
  const float mh = h + h / 20;
  const float mg = g + g / 20;
  return c.x - mh < v.x && v.x < c.x + mh && c.y - mg < v.y && v.y < c.y + mg;
}

host::Vec2 UtilityExtensions::GetCenteredContentPosition(const host::ScrollView& scrollView,
                                                         const host::UIRect& child) {
  const host::UIRect* content = scrollView.content.Get();
  if (!content) return {};
  const host::UIRect* viewport = scrollView.viewport.Get();
  // Without an assigned viewport the scroll view's own rectangle is measured; lacking that too,
  // the content stays where it is.
  if (!viewport) viewport = scrollView.GetObject().GetComponent<host::UIRect>();
  if (!viewport) return content->WorldPivot();

  // Corners run bottom-left, top-left, top-right, bottom-right.
  const std::array<host::Vec2, 4> view = viewport->WorldCorners();
  const host::Vec2 centre = (view[0] + view[2]) * 0.5f;
  host::Vec2 off = centre - child.WorldPivot();
  const std::array<host::Vec2, 4> area = content->WorldCorners();

  // Limits the shift so that no gap opens above or below the content. With the view from 0 to 100,
  // content from -300 to 100 and the child's pivot at 80, off.y starts at -30; the top would drop
  // to 70, so off.y becomes 0.
  if (area[2].y + off.y < view[2].y)
    off.y = view[2].y - area[2].y;
  else if (area[0].y + off.y > view[0].y)
    off.y = view[0].y - area[0].y;

  if (area[2].x + off.x < view[2].x)
    off.x = view[2].x - area[2].x;
  else if (area[0].x + off.x > view[0].x)
    off.x = view[0].x - area[0].x;

  return content->WorldPivot() + off;
}

}  // namespace Tidewell::Snake
