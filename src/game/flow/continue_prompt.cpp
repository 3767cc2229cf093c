#include "game/flow/continue_prompt.h"

#include "host/engine.h"

namespace Tidewell::Snake {

void ContinuePrompt::OnLateTick() {
  // The hero comes and goes with the level's scenes.
  if (!hero) hero = GetEngine().FindFirst<Hero>();
  const Hero* h = hero.Get();
  // Protected and still: continued, and waiting for the first steer.
  const bool waiting = h && h->Protected() && !h->IsMoving();
  if (host::Object* o = prompt.Get(); o && o->ActiveSelf() != waiting) o->SetActive(waiting);
}

void ContinuePrompt::OnDisabled() {
  if (host::Object* o = prompt.Get()) o->SetActive(false);
}

}  // namespace Tidewell::Snake
