#pragma once

#include "host/color.h"
#include "host/component.h"
#include "host/math.h"
#include "host/ref.h"

namespace host {

class Engine;

// An orthographic camera looking down -z at the x–y plane. Its object's world position is the centre
// of the view; rotation is not taken into account, since the game never turns its cameras.
class Camera : public Component {
 public:
  // Half the view height in world units.
  float OrthographicSize() const { return size_; }
  void SetOrthographicSize(float size) { size_ = size; }
  bool IsMain() const { return main_; }
  void SetMain(bool main) { main_ = main; }

  float ViewHeight() const { return 2 * size_; }
  float ViewWidth() const;

  // Pixels have their origin at the bottom left of the screen. The z of a screen point is a depth in
  // front of the camera: ScreenToWorld puts the result at camera z + that depth, and WorldToScreen
  // hands back world z − camera z, so the two are exact inverses.
  Vec3 ScreenToWorld(Vec3 pixels) const;
  Vec3 WorldToScreen(Vec3 world) const;

  // The main camera of the engine, or none.
  static Camera* Main(Engine& engine);

  Color background = Color::Black();

 private:
  float size_ = 5;
  bool main_ = true;
};

// The window's drawable size in pixels; the runner sets it, the game reads it.
class Screen {
 public:
  explicit Screen(Engine& engine) : engine_(&engine) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Sizes below one pixel are raised to one, so the aspect and every conversion stay finite.
  void SetSize(int width, int height);
  float Aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

  // The first enabled camera marked main on an active object. The answer is cached weakly and looked
  // up again once it is destroyed, disabled or no longer main.
  Camera* MainCamera();

 private:
  Engine* engine_;
  int width_ = 1080;
  int height_ = 1920;
  Ref<Camera> main_;
};

}  // namespace host
