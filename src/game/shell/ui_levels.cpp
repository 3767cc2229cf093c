// The shell's part in starting and leaving levels, and its development controls.
#include <ctime>

#include "game/behaviours/excluder.h"
#include "game/progress/economy.h"
#include "game/shell/level_player.h"
#include "game/shell/ui.h"
#include "game/sound/sounds_system.h"
#include "host/capture.h"
#include "host/engine.h"
#include "host/format.h"
#include "host/input.h"
#include "host/log.h"
#include "host/prefs.h"

namespace Tidewell::Snake {

namespace {

constexpr int kDevelopmentTrash = 100;

LevelPlayer* FirstActiveController(const std::vector<host::Ref<LevelPlayer>>& controllers) {
  for (const auto& ref : controllers) {
    if (auto* c = ref.Get(); c && c->GetObject().ActiveInScene()) return c;
  }
  return nullptr;
}

}  // namespace

void UI::OnFirstActive() {
  // Excludable elements start out shown; an active excluder hides its own again when it is enabled.
  for (Excludee* excludee : GetObject().GetComponentsInChildren<Excludee>(true))
    excludee->GetObject().SetActive(true);
  ShowScreen(startScreen.Get(), true);
  if (auto* sounds = SoundsSystem::Instance()) sounds->FadeInMusic(sounds->menuMusic);
}

void UI::OnFrameTick() {
  if (!GetEngine().GetInput().KeyPressed("space")) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::filesystem::path folder = screenshotFolder;
  // An empty screenshotFolder falls back to a folder beside the preferences file. The error_code
  // overload below reports a failure in ec instead of throwing out of the frame tick.
  if (folder.empty()) folder = GetPrefs().File().parent_path() / "screenshots";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  GetEngine().GetCapture().Capture(folder / ScreenshotName(local.tm_hour, local.tm_min, local.tm_sec));
}

// 14, 25 and 36 give "iPad14.25.36.png".
std::string UI::ScreenshotName(int hour, int minute, int second) {
  return host::Format("iPad{0}.{1}.{2}.png", hour, minute, second);
}

void UI::PlayLevel(const std::shared_ptr<Level>& level) {
  // A level already running keeps the history it started with.
  if (!FirstActiveController(levelControllers)) beforeLevel_ = History{currentScreen, screenStack};
  for (const auto& ref : levelControllers) {
    LevelPlayer* controller = ref.Get();
    if (controller && controller->CanPlay(level)) {
      controller->PlayLevel(level);
      return;
    }
  }
  beforeLevel_.reset();
}

void UI::PlayAgain() {
  // Stored before ShowAds so that the choice is in place when LevelComplete reads it; ExitToMenu
  // stores the opposite the same way.
  replay = true;
  ShowAds();
}

void UI::ExitToMenu() {
  replay = false;
  ShowAds();
}

void UI::LevelComplete() {
  GetLog().Info("Ads OnAdsOpened");
  LoadRewardedAds();
  LoadAds();
  // Only the controller that is running a level is asked, whatever the order of the list.
  LevelPlayer* controller = FirstActiveController(levelControllers);
  if (!controller) return;
  if (replay) {
    GetLog().Info("Ads ReplayCurrentLevel");
    controller->ReplayCurrentLevel();
  } else {
    GetLog().Info("Ads ExitToMenu");
    controller->ExitToMenu();
  }
}

void UI::ContinueByAds() {
  LevelPlayer* controller = FirstActiveController(levelControllers);
  if (!controller) return;
  GetLog().Info("Ads ContinueLevelByAds");
  LoadRewardedAds();
  controller->ContinueLevelByAds();
}

void UI::AddTrash() {
  for (int k = 0; k < kTrashKinds; ++k)
    Economy::AddTrash(TrashFromIndex(k), kDevelopmentTrash);
}

}  // namespace Tidewell::Snake
