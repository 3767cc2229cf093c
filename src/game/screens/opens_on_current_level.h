#pragma once

#include "host/component.h"
#include "host/event.h"
#include "host/math.h"
#include "host/object.h"
#include "host/ref.h"

namespace Tidewell::Snake {

class LevelView;
class MapScale;

// Each time the map screen is shown, scrolls the map to the level the map marks to play next (with every
// level completed, the last one open), so a player never opens the map on levels they cannot play. Until
// the player moves the map, the zoom controls' steps and a turn of the screen keep it there too.
//
// It waits for the late tick: the views are laid out along the map's path in the frame they are made, and
// their titles take their size in the late tick too, so it centres in that frame and once more in the
// next, unless the player has moved or zoomed the map in between.
class OpensOnCurrentLevel : public host::Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateTick() override;

  // The view the map opens on, among the children of `levelsContainer`; none without views.
  const LevelView* CurrentView() const;

  // Authored.
  host::Ref<MapScale> map;
  host::Ref<host::Object> levelsContainer;

 private:
  void Centre();

  int pending_ = 0;
  // The map is as the last centring left it, or only the zoom controls have changed it since.
  bool following_ = false;
  bool zoomStepped_ = false;
  bool viewResized_ = false;
  host::Ref<MapScale> subscribed_;
  host::Event<>::Id subscription_ = 0, resizeSubscription_ = 0;
  // Where the first centring left the map.
  host::Vec2 placed_;
  float placedScale_ = 0;
};

}  // namespace Tidewell::Snake
