/*
 * Fills the map's container with level views when enabled and empties it when disabled, so showing
 * the map again does not pile up duplicates.
 */
#include "game/screens/level_selection.h"

#include "game/progress/economy.h"
#include "game/screens/level_view.h"
#include "host/engine.h"

namespace Tidewell::Snake {

void LevelSelection::OnEnabled() {
  const Economy* economy = Economy::Instance();
  host::Object* container = levelsContainer.Get();
  if (!economy || !container || !levelTemplate) return;
  for (const auto& level : economy->Levels) {
    if (LevelView* view = GetEngine().Instantiate(levelTemplate, container)) view->SetData(level);
  }
}

void LevelSelection::OnDisabled() {
  host::Object* container = levelsContainer.Get();
  if (!container) return;
  // Iterates over a copy, so destroying children cannot disturb the loop. Every child goes,
  // whoever put it there.
  const std::vector<host::Object*> children = container->Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    (*it)->Destroy();
}

}  // namespace Tidewell::Snake
