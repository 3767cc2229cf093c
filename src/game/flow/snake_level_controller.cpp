#include "game/flow/snake_level_controller.h"

#include "game/arena/camera_shaker.h"
#include "game/arena/hero.h"
#include "game/common/popup_wait.h"
#include "game/flow/boost_hint_controller.h"
#include "game/progress/saved_progress.h"
#include "game/screens/snake_game_over.h"
#include "host/engine.h"

namespace Tidewell::Snake {

namespace {

constexpr float kDeathShake = 1;
constexpr float kDeathPause = 0.5f;

bool Never() {
  return false;
}

}  // namespace

bool SnakeLevelController::CanPlay(const std::shared_ptr<Level>& level) const {
  return std::dynamic_pointer_cast<SnakeLevel>(level) != nullptr;
}

host::Object* SnakeLevelController::BaseGameOver() const {
  SnakeGameOver* screen = gameOver.Get();
  return screen ? &screen->GetObject() : nullptr;
}

// The player may leave from a pause panel while this runs; the scenes, the hero with them, are then
// unloaded under it. Without a hero there is nothing to rate, and ending would put the results screen up
// over the way out, so the logic stays parked until leaving stops it.
host::Sequence SnakeLevelController::LevelLogic() {
  host::Ref<Hero> hero = GetEngine().FindFirst<Hero>();
  if (auto* hints = hintController.Get()) hints->SetHero(hero.Get());

  auto stuck = [&hero] { return hero && hero->IsStuck(); };
  co_await host::WaitUntil(stuck);

  CameraShaker::Shake(kDeathShake);
  co_await host::WaitSeconds(kDeathPause);
  if (!hero) co_await host::WaitUntil(Never);

  if (hero->KilledByToxic()) {
    co_await ShowPopup(killedByToxic);
    if (!hero) co_await host::WaitUntil(Never);
  }

  const std::shared_ptr<SnakeLevel> level = Config();
  const Snake::TrashCounts counts = hero->Trash();
  if (level) {
    level->RecordStars(counts);
    if (level->RecordTotalTrash(RunTotal(counts))) {
      co_await ShowPopup(bestScorePopup);
      if (!hero) co_await host::WaitUntil(Never);
    }
  }

  if (auto* screen = gameOver.Get()) screen->SetData(hero.Get(), Config());
}

}  // namespace Tidewell::Snake
