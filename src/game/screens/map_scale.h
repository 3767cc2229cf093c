#pragma once

#include <memory>
#include <vector>

#include "host/audio.h"
#include "host/component.h"
#include "host/event.h"
#include "host/ref.h"
#include "host/sequence.h"
#include "host/ui_rect.h"

namespace host {
class ScrollView;
}

namespace Tidewell::Snake {

class Unlockable;

// The zoom of the level map. It sits on the scroll view's content: the content grows to `Scale` times
// the viewport, and the picture inside it (the scale pivot) keeps the viewport's size and is scaled up
// to fill it, so everything placed on the picture zooms with it.
class MapScale : public host::Component {
 public:
  // The scale pivot's x scale; 1 with no pivot.
  float Scale() const;
  // The entry of zoomLevels nearest to Scale, the lower one on a tie; -1 with no entries.
  int CurrentZoomLevelIndex() const;

  void OnCreated() override;
  // A viewport of another size (the phone turned, the window resized) leaves the scroll where it was in
  // pixels, which may now show past the map's end: the map is put back over the view.
  void OnLateTick() override;

  // Clamped to the first and last zoom level. The spot of the map in the middle of the viewport stays
  // there, or at `pixel` with the second form, as far as the scroll limits allow: a zoom never shows
  // what lies beyond the map.
  void SetScale(float scale);
  void SetScale(float scale, host::Vec2 pixel);
  // Scrolls the map so `spot` (a pixel on the map) is in the middle of the viewport's height, and
  // sideways from the map's middle only as far as it takes to have `area` (around the spot) inside the
  // viewport's width: the path's turns to either side stay in sight. Kept inside the scroll limits.
  void CentreOn(host::Vec2 spot, const host::PixelRect& area);
  void ZoomIn();
  void ZoomOut();
  // Raised by ZoomIn and ZoomOut, the steps the zoom controls take, after the new scale is set.
  host::Event<> onZoomStep;
  // Raised when the viewport has taken another size, after the map is put back over it.
  host::Event<> onViewResized;

  // Flies to the unlock item's preview anchor on the map and blinks the item's views, then puts the map
  // back as it was. Run it on the app shell's component: it switches the shell's canvas off and on.
  host::Sequence Highlighting(std::shared_ptr<Unlockable> item);

  // Authored, in declaration order.
  host::Ref<host::UIRect> content;
  host::Ref<host::UIRect> scalePivot;
  std::vector<float> zoomLevels;
  int defaultLevel = 2;
  host::Ref<host::AudioSource> unlockSound;

 private:
  void SetZoomLevel(int index);
  host::ScrollView* Scroll() const;
  const host::UIRect* Viewport() const;

  host::Vec2 viewSize_;
};

}  // namespace Tidewell::Snake
