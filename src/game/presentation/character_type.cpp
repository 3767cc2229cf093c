/*
 * Answers whether a group has an available character and builds a figure from the one it prefers.
 */
#include "game/presentation/character_type.h"

#include <algorithm>

#include "game/progress/decorator.h"
#include "host/engine.h"

namespace Tidewell::Snake {

bool CharacterTemplate::Unlocked() const {
  return !UnlockedBy || UnlockedBy->Unlocked();
}

bool CharacterType::Unlocked() const {
  // An empty group counts as locked.
  return std::any_of(Characters.begin(), Characters.end(),
                     [](const CharacterTemplate& c) { return c.Unlocked(); });
}

Character* CharacterType::Instantiate(host::Object* parent) const {
  host::Engine* engine = host::Engine::Current();
  if (!engine) return nullptr;
  // Searching from the back finds the last listed match first: with entries 0 and 1 of three
  // unlocked, entry 1 is built.
  auto chosen = std::find_if(Characters.rbegin(), Characters.rend(),
                             [](const CharacterTemplate& c) { return c.Unlocked(); });
  if (chosen == Characters.rend()) return nullptr;
  Character* copy = engine->Instantiate(chosen->figure, parent);
  if (copy) copy->UnlockedBy = chosen->UnlockedBy;
  return copy;
}

}  // namespace Tidewell::Snake
