#include "game/flow/boost_hint_controller.h"

#include "game/arena/hero.h"

namespace Tidewell::Snake {

namespace {

// The hint waits a moment first: a player who boosts at once has found the boost already.
constexpr float kHintDelay = 0.5f;
constexpr float kHintSeconds = 2;

}  // namespace

void BoostHintController::SetHero(Hero* newHero) {
  hero = newHero;
}

void BoostHintController::ShowHint() {
  if (showing) return;
  StartSequence(HintSequence());
}

// Deactivating this object (the level interface giving way to the results screen) destroys the sequence
// mid-way. The guard's destructor runs then too, so the hint is never left on screen and a later ShowHint
// is not refused for a sequence that no longer runs.
struct BoostHintController::HintGuard {
  BoostHintController& owner;
  bool shown = false;
  ~HintGuard() {
    if (shown) {
      if (auto* picture = owner.hint.Get()) picture->SetActive(false);
    }
    owner.showing = false;
  }
};

host::Sequence BoostHintController::HintSequence() {
  showing = true;
  HintGuard guard{*this};
  co_await host::WaitSeconds(kHintDelay);
  const Hero* target = hero.Get();
  if (target && !target->IsBoosted()) {
    if (auto* picture = hint.Get()) picture->SetActive(true);
    guard.shown = true;
    co_await host::WaitSeconds(kHintSeconds);
  }
}

}  // namespace Tidewell::Snake
