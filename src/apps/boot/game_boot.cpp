#include "apps/boot/game_boot.h"

#include "content/load_content.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/sprite_catalog.h"
#include "game/shell/ui.h"
#include "host/ads.h"
#include "host/camera.h"

namespace Tidewell::Boot {

bool LoadShippedContent(Content::ContentData& data, const std::filesystem::path& assets, host::Log& log) {
  // The programs draw what the content names, so a picture it names must be there too.
  return Content::LoadGameContent(TIDEWELL_CONTENT_DIR, data, log) &&
         Content::CheckPictures(data, assets, log);
}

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

std::function<bool(host::Engine&, std::string& error)> ScreenOf(int width, int height) {
  return [width, height](host::Engine& engine, std::string&) {
    engine.GetScreen().SetSize(width, height);
    return true;
  };
}

std::optional<BootedGame> BootGame(const BootSettings& settings,
                                   std::shared_ptr<const Content::ContentData> data, std::string& error) {
  BootedGame game;
  game.engine = std::make_unique<host::Engine>(settings.engine);
  host::Engine& engine = *game.engine;
  if (settings.prepare && !settings.prepare(engine, error)) return std::nullopt;
  // Read before the main scene is built: the shell takes its ad units from the service when it is.
  host::AdsConfig ads = host::LoadAdsConfig(std::string(TIDEWELL_CONTENT_DIR) + "/ads.json", engine.GetLog());
  if (settings.ads) settings.ads(ads);
  engine.GetAds().SetConfig(ads);
  Content::RegisterGameScenes(engine, data, {.devControls = settings.devControls});
  game.boot = std::make_unique<GameBoot>(engine, std::move(data));
  if (!game.boot->Start(settings.level, error)) return std::nullopt;
  return game;
}

}  // namespace Tidewell::Boot
