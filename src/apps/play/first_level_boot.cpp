/*
 * Plays one snake level without the menus, by loading the main scene, the level's own scene and
 * the shared snake scene. Start picks the level and makes the first load; BeforeFrame then watches
 * the hero between frames and repeats the whole load some time after it gets stuck.
 */
#include "apps/play/first_level_boot.h"

#include "content/scenes/game_scenes.h"
#include "game/flow/level_controller.h"

namespace Tidewell::Play {

namespace {

// Only a level controller may name the level being played; there is none to do it yet.
class BootLevelStart : public Snake::LevelController {
 public:
  using LevelController::SetConfig;
};

}  // namespace

FirstLevelBoot::FirstLevelBoot(host::Engine& engine, std::shared_ptr<const Content::ContentData> data)
    : engine_(&engine), data_(std::move(data)) {}

FirstLevelBoot::~FirstLevelBoot() {
  // The config is cleared only when Start had found a level.
  if (level_) BootLevelStart::SetConfig(nullptr);
}

bool FirstLevelBoot::Start(const std::string& levelName, std::string& error) {
  for (const auto& l : data_->levels) {
    auto snake = std::dynamic_pointer_cast<Snake::SnakeLevel>(l);
    // A level without a layout is passed over even when it is asked for by name.
    if (!snake || !data_->FindLayout(l->Name())) continue;
    if (levelName.empty() || l->Name() == levelName) {
      level_ = snake;
      break;
    }
  }
  if (!level_) {
    error = "there is no snake level \"" + levelName + "\" to start";
    return false;
  }
  Load();
  return true;
}

void FirstLevelBoot::Load() {
  hero_.Reset();
  diedAt_ = -1;
  engine_->LoadScene(Content::kMainScene);
  BootLevelStart::SetConfig(level_);
  engine_->LoadSceneAsync(level_->SceneName);
  engine_->LoadSceneAsync(Content::kSnakeSharedScene);
}

void FirstLevelBoot::BeforeFrame() {
  if (!hero_.Get()) hero_ = engine_->FindFirst<Snake::Hero>();
  const Snake::Hero* hero = hero_.Get();
  if (!hero || !hero->IsStuck()) return;
  const double now = engine_->GetTime().UnscaledTime();
  // Only the first stuck frame stamps the time: stuck at 12.0, it reloads on the first frame at
  // 15.0 or later.
  if (diedAt_ < 0) diedAt_ = now;
  if (now - diedAt_ >= kRestartSeconds) Load();
}

}  // namespace Tidewell::Play
