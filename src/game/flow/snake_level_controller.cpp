#include "game/flow/snake_level_controller.h"

#include <numeric>

#include "game/arena/camera_shaker.h"
#include "game/arena/hero.h"
#include "game/flow/boost_hint_controller.h"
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
    if (host::Ref<host::Object> notice = killedByToxic; notice) {
      notice->SetActive(true);
      auto shown = [&notice] { return notice && notice->ActiveInScene(); };
      co_await host::WaitWhile(shown);
    }
    if (!hero) co_await host::WaitUntil(Never);
  }

  const std::shared_ptr<SnakeLevel> level = Config();
  const Snake::TrashCounts counts = hero->Trash();
  if (level) {
    level->RecordStars(counts);
    if (level->RecordTotalTrash(std::accumulate(counts.begin(), counts.end(), 0))) {
      if (host::Ref<host::Object> popup = bestScorePopup; popup) {
        popup->SetActive(true);
        auto shown = [&popup] { return popup && popup->ActiveInScene(); };
        co_await host::WaitWhile(shown);
      }
      if (!hero) co_await host::WaitUntil(Never);
    }
  }

  if (auto* screen = gameOver.Get()) screen->SetData(hero.Get(), Config());
}

}  // namespace Tidewell::Snake
