#pragma once

#include <array>
#include <utility>
#include <vector>

#include "host/component.h"
#include "host/math.h"
#include "host/ref.h"

namespace host {
class Image;
class ScrollView;
}  // namespace host

namespace Tidewell::Snake {

class MapScale;

// Two fingers on the map zoom it: the scale follows the fingers' distance relative to where the pinch
// began. While a pinch runs, the scroll view is off and a blocker over the map takes the touches. In a
// window the mouse wheel over the map zooms it too, about the pointer.
class PinchZoom : public host::Component {
 public:
  // Fingers by id with their latest position, in the order they went down: the first two still down
  // are the ones a new pinch takes.
  class TouchMap {
   public:
    void Set(int fingerId, host::Vec2 position);
    void Remove(int fingerId);
    const host::Vec2* Find(int fingerId) const;
    std::size_t size() const { return entries_.size(); }
    const std::vector<std::pair<int, host::Vec2>>& Entries() const { return entries_; }

   private:
    std::vector<std::pair<int, host::Vec2>> entries_;
  };

  void OnFrameTick() override;

  bool Scaling() const { return scaling; }

  // How much one notch of the wheel zooms: in by this factor, out by its inverse, so a turn and its
  // return leave the scale as it was.
  static constexpr float kWheelStep = 1.15f;

  // Authored, in declaration order.
  host::Ref<host::Image> blocker;
  host::Ref<host::ScrollView> scrollRect;
  host::Ref<MapScale> map;

 private:
  void TouchBegan(int fingerId, host::Vec2 position);
  void TouchMoved(int fingerId, host::Vec2 position);
  void TouchEnded(int fingerId);
  float PinchDistance() const;
  void SetScrolling(bool on);
  void WheelZoom();

  TouchMap touches;
  bool scaling = false;
  float originalDistance = 0;
  float originalScale = 1;
  std::array<int, 2> scalingTouches{};
};

}  // namespace Tidewell::Snake
