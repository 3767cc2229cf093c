#pragma once

#include <memory>
#include <vector>

#include "host/component.h"
#include "host/event.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {

class Level;

// One level on the map: its title, its stars, a play button while it is unlocked and the highlight on
// the level to play next.
class LevelView : public host::Component {
 public:
  ~LevelView() override { Unsubscribe(); }

  void SetData(std::shared_ptr<Level> data);
  void UpdateState();
  void OnClickPlayLevel();

  void OnEnabled() override;
  void OnFirstActive() override;
  void OnDestroyed() override;

  // Authored in the template, in declaration order; `level` is set by SetData.
  std::shared_ptr<Level> level;
  host::Ref<host::Image> preview;
  host::Ref<host::Text> title;
  host::Ref<host::Object> locked;
  host::Ref<host::Button> playButton;
  // One per star, in order, all children of the star row.
  std::vector<host::Ref<host::Object>> stars;
  host::Ref<host::Object> currentLevelHighlight;
  host::Ref<host::Button> button;

 private:
  // SetData runs again whenever the view is enabled, so each subscription is held once: repeating them
  // would start a level once per repeat on a single click, and the level's event outlives the view.
  void Unsubscribe();

  std::shared_ptr<Level> subscribedLevel_;
  host::Event<>::Id stateSubscription_ = 0;
  host::Ref<host::Button> subscribedButton_;
  host::Event<>::Id clickSubscription_ = 0;
};

}  // namespace Tidewell::Snake
