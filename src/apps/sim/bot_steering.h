#pragma once

#include <vector>

#include "host/math.h"

namespace Tidewell::Snake {
class PlayArea;
}

namespace Tidewell::Sim {

// Something the hero's head must keep clear of: a snake's link, a monster's head, toxic trash it may
// not eat. `reach` is how near the head may come to `point` before the two touch, plus a margin.
struct BotHazard {
  host::Vec2 point;
  float reach = 1;
};

// What the bot sees of the arena on one frame, as a player reads it off the screen.
struct BotView {
  host::Vec2 head;
  float heading = host::kPi;  // radians clockwise from +y, like a snake's own heading
  float speed = 3;            // top speed, world units per second
  float boostedSpeed = 6;
  bool boostAvailable = false;
  bool moving = false;
  std::vector<BotHazard> hazards;
  std::vector<host::Vec2> food;
};

struct BotDecision {
  // A unit vector in the world plane.
  host::Vec2 direction{0, -1};
  bool boost = false;
};

// The bot's judgement, without any of the game's objects: it heads for the trash that is cheapest to
// reach counting the turn it needs, looks a little way ahead along every heading it could take, and
// keeps to headings that stay clear of the edge, the obstacles and every hazard. It boosts only on a
// long clear stretch straight ahead.
class BotSteering {
 public:
  // How far ahead the head must see open ground before a heading counts as safe.
  static constexpr float kLookAheadSeconds = 1.2f;
  // Half the width of the hero's body plus a margin, for the edge and the obstacles.
  static constexpr float kClearance = 0.6f;
  static constexpr int kHeadings = 36;

  BotDecision Decide(const Snake::PlayArea& area, const BotView& view) const;

  // How far the head can go straight along `direction` (a unit vector) before it would come within
  // reach of the edge, an obstacle or a hazard; `limit` when nothing is in the way that far.
  float ClearDistance(const Snake::PlayArea& area, const BotView& view, host::Vec2 direction,
                      float limit) const;
  // Whether the head at `p` would touch the edge, an obstacle or a hazard.
  bool Blocked(const Snake::PlayArea& area, const BotView& view, host::Vec2 p) const;

  float LookAhead(const BotView& view) const { return view.speed * kLookAheadSeconds + 1; }
};

}  // namespace Tidewell::Sim
