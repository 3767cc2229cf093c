#pragma once

#include "host/component.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/scene.h"

namespace Tidewell::Snake {

class LevelView;

// Builds one level view per level of the economy each time the map is shown and drops them when it is
// hidden, so the views always show what the store holds.
class LevelSelection : public host::Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;

  // Authored.
  host::TemplateOf<LevelView> levelTemplate;
  host::Ref<host::Object> levelsContainer;
};

}  // namespace Tidewell::Snake
