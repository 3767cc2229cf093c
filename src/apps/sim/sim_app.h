#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "apps/sim/sim_options.h"
#include "content/content_data.h"
#include "game/common/trash_type.h"
#include "game/flow/level_controller.h"
#include "game/progress/level.h"
#include "host/engine.h"

namespace Tidewell::Sim {

// Scene loads complete at the end of a later frame; this many is far more than two unloads and two loads
// take.
inline constexpr int kMaxLoadFrames = 30;
// The end of a game, the popups and the results' arrival together take well under this.
inline constexpr int kMaxFlowFrames = 1200;

// The app started headless for a run: an engine on the run's store and seed, the ads set up from the
// shipped configuration (every video loaded and watched to its reward when `videosPay`), the progress
// that opens every level stored first when asked, and the main scene loaded. None, with `error` set,
// when another program holds the preferences folder.
std::unique_ptr<host::Engine> StartApp(const SimOptions& options,
                                       std::shared_ptr<const Content::ContentData> data, bool videosPay,
                                       std::string& error);

// The app as the runner drives it: through its controls, as a player's taps would, and by waiting for
// what the screens show. Both kinds of session go to their level and back this way.
class AppControls {
 public:
  explicit AppControls(host::Engine& engine) : engine_(&engine) {}

  // The object at `path` under the shell is active in the scene.
  bool Shown(const std::string& path) const;
  // Clicks the control at `path` under the shell, as a tap of the mouse; false when it is not on screen.
  bool Press(const std::string& path);
  bool PressOn(host::Object& control);
  // Frames without the bot until `done`, at most `limit`; whether it came to hold.
  bool Wait(const std::function<bool()>& done, int limit);
  // Until the screen at `results` shows: each frame closes the first of `popups` that is up, as a player
  // would, or else waits. Whether the screen came.
  bool CloseUntil(const std::string& results, std::initializer_list<const char*> popups);
  // From the app's start to the level's play control on the map, typing a name on a first launch: false,
  // with `error` set, for a level the map keeps locked or a control that is not there.
  bool ToLevel(const Snake::Level& level, std::string& error);

 private:
  host::Engine* engine_;
};

// The level controller whose level is loaded, if any.
Snake::LevelController* RunningController();
// The wallet as the store holds it, per kind.
std::array<int, Snake::kTrashKinds> StoredWallet();
// The ads flow's lines of the engine's log, in order.
std::vector<std::string> AdsLog(host::Engine& engine);

}  // namespace Tidewell::Sim
