#include "apps/play/game_boot.h"

#include "content/scenes/game_scenes.h"
#include "game/shell/ui.h"

namespace Tidewell::Play {

GameBoot::GameBoot(host::Engine& engine, std::shared_ptr<const Content::ContentData> data)
    : engine_(&engine), data_(std::move(data)) {}

bool GameBoot::Start(const std::string& levelName, std::string& error) {
  if (!levelName.empty()) {
    pending_ = data_->FindLevel(levelName);
    if (!pending_) {
      error = "there is no level \"" + levelName + "\"";
      return false;
    }
  }
  engine_->LoadScene(Content::kMainScene);
  return true;
}

void GameBoot::BeforeFrame() {
  // The shell shows its start screen when it first becomes active, on the first frame; a level started
  // before that would have its loading screen replaced.
  if (!pending_ || engine_->GetTime().FrameCount() < 1) return;
  if (Snake::UI* ui = Snake::UI::Instance()) ui->PlayLevel(pending_);
  pending_.reset();
}

}  // namespace Tidewell::Play
