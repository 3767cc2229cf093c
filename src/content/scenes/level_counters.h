#pragma once

#include "host/component.h"
#include "host/ref.h"

namespace Tidewell::Snake {
class EconomyView;
}

namespace Tidewell::Content {

// On a results screen's row of counters: only the cells of the kinds the level deals in (its trash
// kinds, and any kind the run brought back all the same) are shown, side by side in the middle of the
// row, so a level of three kinds does not show four empty boxes. With no level current every cell shows.
class ShowsLevelKinds : public host::Component {
 public:
  // Also as the screen appears: the counters are filled before it is shown, and its first frame is drawn
  // before any late tick of a component that came up in that frame.
  void OnEnabled() override { LayOut(); }
  void OnLateTick() override { LayOut(); }

  // Authored: the view whose counters' cells (each label's parent) are laid out.
  host::Ref<Snake::EconomyView> view;

 private:
  void LayOut();
};

}  // namespace Tidewell::Content
