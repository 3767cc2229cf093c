#pragma once

#include "host/camera.h"
#include "host/component.h"
#include "host/math.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/ui_rect.h"
#include "host/ui_scroll.h"

namespace Tidewell::Snake {

// What the one orthographic game camera shows. Every answer goes through the running engine's main
// camera; with no engine or no camera, nothing is in view.
class UtilityExtensions {
 public:
  UtilityExtensions() = delete;

  // Looked up again whenever the cached camera is gone or going, so a level reload never hands out a
  // freed camera.
  static host::Camera* MainCamera();
  static host::Camera* GetMainCamera(const host::Component& /*any*/) { return MainCamera(); }

  // A screen point in pixels, its z the distance in front of the camera. With no camera the point comes
  // back unchanged, as there is no view to convert through.
  static host::Vec3 ToWorldPosition(host::Vec3 screenPosition);

  static float ViewWidth(const host::Camera& camera);
  static float ViewHeight(const host::Camera& camera);

  // The view enlarged by 5 % on each side, edges excluded, z ignored. The margin lets things begin and
  // end just out of sight rather than popping at the edge.
  static bool IsInCameraFrame(host::Vec3 v);
  static bool IsInCameraFrame(const host::Object& t) { return IsInCameraFrame(t.Position()); }

  static host::Vec3 WithZ(host::Vec3 v, float z) { return {v.x, v.y, z}; }

  // The world pivot (canvas pixels) to give the scroll view's content so that `child` sits in the middle
  // of the viewport, without pulling the content's edges inside the viewport's. With no content there is
  // nothing to place and the answer is the origin.
  static host::Vec2 GetCenteredContentPosition(const host::ScrollView& scrollView, const host::UIRect& child);

 private:
  static host::Ref<host::Camera> mainCamera;
};

}  // namespace Tidewell::Snake
