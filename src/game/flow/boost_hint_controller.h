#pragma once

#include "host/component.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/sequence.h"

namespace Tidewell::Snake {

class Hero;

// Shows a short hint about the boost, unless the hero is boosting already.
class BoostHintController : public host::Component {
 public:
  void SetHero(Hero* hero);
  void ShowHint();

  host::Ref<host::Object> hint;
  bool showing = false;
  host::Ref<Hero> hero;

 private:
  struct HintGuard;
  host::Sequence HintSequence();
};

}  // namespace Tidewell::Snake
