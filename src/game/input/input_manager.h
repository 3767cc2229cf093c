#pragma once

#include <optional>
#include <vector>

#include "game/common/instance_slot.h"
#include "game/input/arrow_indicator.h"
#include "game/input/boost_indicator.h"
#include "game/input/double_tap_detector.h"
#include "game/input/input_style.h"
#include "game/input/joystick.h"
#include "game/progress/saved_progress.h"
#include "host/camera.h"
#include "host/component.h"
#include "host/math.h"
#include "host/object.h"
#include "host/ref.h"

namespace Tidewell::Snake {

// Turns the player's touches into one steering direction for the hero and a one-frame double-tap
// flag. Positions are screen pixels from the bottom left. The style's own name is taken by the
// property below, so the type is spelled out in full inside the class.
class InputManager : public host::Component {
 public:
  static constexpr const char* PrefsKey = kInputStyleKey;
  static constexpr float ScreenDistanceThreshold = 0.01f;
  static constexpr float MaxArrowLength = 0.07f;
  static constexpr ::Tidewell::Snake::InputStyle DefaultInputStyle = ::Tidewell::Snake::InputStyle::Arrow;

  host::Ref<Joystick> joystick;
  host::Ref<ArrowIndicator> arrowIndicator;
  host::Ref<BoostIndicator> boostIndicator;
  host::Ref<host::Camera> camera;

  static InputManager* Instance() { return instance_.Get(); }

  bool DoubleTapActivated() const { return doubleTapActivated; }
  bool DoubleTapCanceled() const { return doubleTapCanceled; }
  // The diagonal in pixels of the screen as it is now.
  static float ScreenSize();
  host::Vec3 Direction() const { return direction; }
  host::Vec2 Target() const { return target; }
  static host::Vec2 ScreenCenter();
  host::Vec2 NormalizedTarget() const;
  // Degrees from up to Direction, counter-clockwise positive; 0 without a direction.
  float Angle() const;
  ::Tidewell::Snake::InputStyle InputStyle() const { return inputStyle; }
  // Persists the choice before taking it, so a crash right after still keeps what the player picked.
  void SetInputStyle(::Tidewell::Snake::InputStyle style);

  // The hero reports itself every frame; its screen position steers the target style.
  void SetTarget(host::Object& t);

  void OnCreated() override;
  void OnDestroyed() override;
  void OnFrameTick() override;

 private:
  void StartTracking(int id, host::Vec2 touchPosition);
  void StopTracking();
  void UpdateTracking(host::Vec2 touchPosition);
  void TrackTouches();

  ::Tidewell::Snake::InputStyle inputStyle = DefaultInputStyle;
  std::optional<int> trackedFingerId;
  host::Vec2 arrowOrigin{0, 0};
  std::vector<DoubleTapDetector> doubleTapDetectors;
  bool doubleTapActive = false;
  host::Ref<host::Object> targetObject;
  bool doubleTapActivated = false;
  bool doubleTapCanceled = false;
  host::Vec3 direction;
  host::Vec2 target;

  static InstanceSlot<InputManager> instance_;
};

}  // namespace Tidewell::Snake
