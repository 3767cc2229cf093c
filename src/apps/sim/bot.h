#pragma once

#include "apps/sim/bot_fingers.h"
#include "apps/sim/bot_monster_lookup.h"
#include "apps/sim/bot_steering.h"
#include "game/arena/hero.h"
#include "host/engine.h"
#include "host/input.h"

namespace Tidewell::Sim {

// A player for the headless runner. Before each frame it looks at the arena as the last frame left it,
// decides where the hero should go and whether to boost, and answers with the touches a player of the
// target style would make. It holds no randomness of its own: the same seed replays the same run.
class Bot {
 public:
  // Hazard reach beyond the touching distance: a little for what stands still, more for a monster's
  // head, which comes toward the hero as fast as it flees.
  static constexpr float kStillMargin = 0.25f;
  static constexpr float kHeadMargin = 1.0f;

  // The touches of the next frame.
  host::FrameInput NextInput(host::Engine& engine, const Snake::Hero& hero);

  // What the hero's player sees: its own body beyond the neck, the monsters and the trash in the camera's
  // view, with locked toxic trash counted as a hazard rather than food. Fills `view` in place, so its
  // lists keep their room from one frame to the next.
  void Look(host::Engine& engine, const Snake::Hero& hero, BotView& view) const;

 private:
  BotSteering steering_;
  BotFingers fingers_;
  BotDecision decision_;
  BotView view_;
  MonsterLookup monsters_;
};

}  // namespace Tidewell::Sim
