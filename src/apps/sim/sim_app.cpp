#include "apps/sim/sim_app.h"

#include "apps/boot/game_boot.h"
#include "apps/sim/shell_taps.h"
#include "apps/sim/unlock_all.h"
#include "content/scenes/interface_kit.h"
#include "content/scenes/main_interface.h"
#include "game/behaviours/utility_extensions.h"
#include "game/progress/economy.h"
#include "game/screens/level_view.h"
#include "game/screens/map_scale.h"
#include "game/shell/ui.h"
#include "host/ads.h"
#include "host/camera.h"
#include "host/input.h"
#include "host/prefs.h"
#include "host/ui.h"
#include "host/ui_rect.h"
#include "host/ui_scroll.h"

namespace Tidewell::Sim {

namespace {

namespace Paths = Content::MainPaths;

// The name the runner gives on a first launch, where the start screen waits for one.
constexpr const char* kBotName = "Bot";
// The zoom buttons step through a handful of scales; this is more than the way out takes.
constexpr int kMaxZoomSteps = 8;

}  // namespace

std::unique_ptr<host::Engine> StartApp(const SimOptions& options,
                                       std::shared_ptr<const Content::ContentData> data, bool videosPay,
                                       std::string& error) {
  Boot::BootSettings settings;
  settings.engine.seed = options.seed;
  settings.engine.dataFolder = host::Prefs::ResolveFolder(options.prefs);
  settings.engine.echoLog = false;
  settings.devControls = options.dev;
  const Content::ContentData& records = *data;
  settings.prepare = [&options, &records](host::Engine& engine, std::string& error) {
    // Two programs on one folder would each save over the other's progress: the second one stops here.
    if (!engine.GetPrefs().Claim()) {
      error = "the preferences folder " + engine.GetPrefs().Folder().string() +
              " is in use by another program (the game or another tidewell-sim); give this run a folder of "
              "its own with --prefs";
      return false;
    }
    // Before the scenes are built: the camera's first place depends on the view's width.
    if (options.screenWidth > 0) engine.GetScreen().SetSize(options.screenWidth, options.screenHeight);
    if (options.unlockAll) StoreUnlockAll(records, engine.GetPrefs());
    return true;
  };
  if (videosPay) {
    settings.ads = [](host::AdsConfig& ads) {
      ads.loadFails = false;
      ads.showOutcome = host::ShowOutcome::WatchedToReward;
    };
  }
  std::optional<Boot::BootedGame> game = Boot::BootGame(settings, std::move(data), error);
  if (!game) return nullptr;
  // The runner goes to its level through the menus itself: the boot has no level to start.
  game->engine->Step();
  return std::move(game->engine);
}

bool AppControls::Shown(const std::string& path) const {
  const host::Object* o = UnderShell(path);
  return o && o->ActiveInScene();
}

bool AppControls::Press(const std::string& path) {
  host::Object* o = UnderShell(path);
  return o && PressOn(*o);
}

bool AppControls::PressOn(host::Object& o) {
  return TapOn(*engine_, o);
}

bool AppControls::Wait(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit && !done(); ++i)
    engine_->Step();
  return done();
}

bool AppControls::CloseUntil(const std::string& results, std::initializer_list<const char*> popups) {
  for (int i = 0; i < kMaxFlowFrames && !Shown(results); ++i) {
    bool closed = false;
    for (const char* popup : popups) {
      if ((closed = Press(popup))) break;
    }
    if (!closed) engine_->Step();
  }
  return Shown(results);
}

bool AppControls::ToLevel(const Snake::Level& level, std::string& error) {
  const std::string& name = level.Name();
  auto missing = [&](const std::string& what) {
    error = "the control \"" + what + "\" is not on screen on the way to level \"" + name + "\"";
    return false;
  };
  if (const std::string absent = PastTheStartScreen(*engine_, kBotName); !absent.empty())
    return missing(absent);
  // Zoomed out, the views are closest together.
  const Snake::UI* ui = Snake::UI::Instance();
  const Snake::MapScale* map = ui ? ui->Map() : nullptr;
  if (!map) return missing(Paths::kMapScreen);
  for (int i = 0; i < kMaxZoomSteps && map->CurrentZoomLevelIndex() > 0; ++i) {
    if (!Press(Paths::kMapZoomOut)) return missing(Paths::kMapZoomOut);
  }
  // The zoom lays the views out anew at the frame's end.
  engine_->Step();
  Snake::LevelView* view = Content::FindLevelView(*ui, level);
  if (!view) return missing("the map's view of " + name);
  if (!view->playButton || !view->playButton->GetObject().ActiveInScene()) {
    error = "level \"" + name + "\" is locked: it opens when " + WhatUnlocks(level) +
            "; --unlock-all stores the progress that opens every level";
    return false;
  }
  // Zoomed out the map may still be taller than the screen: the view is brought into the middle as a
  // player's drag would bring it.
  if (auto* scroll = view->GetObject().GetComponentInParent<host::ScrollView>(); scroll && scroll->content) {
    scroll->StopMovement();
    scroll->content->SetWorldPivot(Snake::UtilityExtensions::GetCenteredContentPosition(
        *scroll, *view->GetObject().GetComponent<host::UIRect>()));
  }
  if (!PressOn(view->playButton->GetObject())) return missing(name + "'s play control");
  return true;
}

Snake::LevelController* RunningController() {
  const Snake::UI* ui = Snake::UI::Instance();
  if (!ui) return nullptr;
  for (const auto& c : ui->levelControllers) {
    if (c && c->GetObject().ActiveInScene()) return dynamic_cast<Snake::LevelController*>(c.Get());
  }
  return nullptr;
}

std::array<int, Snake::kTrashKinds> StoredWallet() {
  std::array<int, Snake::kTrashKinds> wallet{};
  for (int k = 0; k < Snake::kTrashKinds; ++k)
    wallet[static_cast<std::size_t>(k)] = Snake::Economy::GetTrash(Snake::TrashFromIndex(k));
  return wallet;
}

std::vector<std::string> AdsLog(host::Engine& engine) {
  std::vector<std::string> lines;
  for (const auto& line : engine.GetLog().Lines()) {
    if (line.text.rfind("Ads ", 0) == 0) lines.push_back(line.text);
  }
  return lines;
}

}  // namespace Tidewell::Sim
