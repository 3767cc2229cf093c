#pragma once

#include "game/arena/hero.h"
#include "host/component.h"
#include "host/object.h"
#include "host/ref.h"

namespace Tidewell::Snake {

// After a continue the hero stands where it died until the player steers again; nothing on screen said
// so. This shows `prompt` from the continue until the hero moves off.
class ContinuePrompt : public host::Component {
 public:
  host::Ref<host::Object> prompt;

  void OnLateTick() override;
  void OnDisabled() override;

 private:
  host::Ref<Hero> hero;
};

}  // namespace Tidewell::Snake
