#include "apps/sim/bot_steering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/arena/play_area.h"

namespace Tidewell::Sim {

namespace {

constexpr float kStep = 0.25f;
// Seconds of boosted running that must lie open ahead before the bot double-taps.
constexpr float kBoostSeconds = 1.5f;
// The boost goes straight: a wish this far off the heading is a turn, not a sprint.
constexpr float kBoostAngle = 0.26f;
// Radians of turn that cost as much as one unit of travel when choosing which trash to go for.
constexpr float kTurnCost = 1.5f;
// How far from an item's centre the head already takes it in.
constexpr float kEatReach = 0.8f;

host::Vec2 HeadingVector(float heading) {
  return {std::sin(heading), std::cos(heading)};
}

float AngleBetween(host::Vec2 a, host::Vec2 b) {
  const float dot = host::mathf::Clamp(host::Vec2::Dot(a, b), -1.0f, 1.0f);
  return std::acos(dot);
}

}  // namespace

bool BotSteering::Blocked(const Snake::PlayArea& area, const BotView& view, host::Vec2 p) const {
  const host::Vec3 at{p.x, p.y, 0};
  if (area.EdgeDistanceFrom(at) < kClearance) return true;
  // The head is round: test its centre and eight points on its rim against the obstacle cells.
  static const host::Vec2 rim[] = {{0, 0},
                                   {1, 0},
                                   {-1, 0},
                                   {0, 1},
                                   {0, -1},
                                   {0.707f, 0.707f},
                                   {0.707f, -0.707f},
                                   {-0.707f, 0.707f},
                                   {-0.707f, -0.707f}};
  for (host::Vec2 r : rim) {
    const host::Vec2 q = p + r * kClearance;
    if (!area.IsCellFree(host::Vec3{q.x, q.y, 0})) return true;
  }
  for (const BotHazard& h : view.hazards) {
    if ((h.point - p).SqrLength() < h.reach * h.reach) return true;
  }
  return false;
}

float BotSteering::ClearDistance(const Snake::PlayArea& area, const BotView& view, host::Vec2 direction,
                                 float limit) const {
  for (float s = kStep; s <= limit; s += kStep) {
    if (Blocked(area, view, view.head + direction * s)) return s - kStep;
  }
  return limit;
}

BotDecision BotSteering::Decide(const Snake::PlayArea& area, const BotView& view) const {
  const host::Vec2 heading = HeadingVector(view.heading);
  const float lookAhead = LookAhead(view);

  // The trash that is cheapest to reach, its turn counted as extra travel.
  host::Vec2 wish = heading;
  float wishDistance = lookAhead;
  float best = std::numeric_limits<float>::max();
  for (host::Vec2 f : view.food) {
    const host::Vec2 to = f - view.head;
    const float d = to.Length();
    if (d < 1e-3f) continue;
    const float cost = d + kTurnCost * AngleBetween(heading, to / d);
    if (cost < best) {
      best = cost;
      wish = to / d;
      wishDistance = d;
    }
  }
  if (best == std::numeric_limits<float>::max()) {
    // Nothing to eat in sight: drift back toward the middle, where there is room to turn.
    const host::Vec3 centre = area.GetObject().Position();
    const host::Vec2 home = centre.xy() - view.head;
    if (home.Length() > 3) wish = (heading + home.Normalized() * 0.5f).Normalized();
  }

  // Every heading of the compass rose, and the wish itself, scored by how open it is and how far it is
  // from the wish. A safe heading always beats an unsafe one; among unsafe ones the most open wins.
  BotDecision decision;
  decision.direction = wish;
  float bestAngle = std::numeric_limits<float>::max();
  float bestClear = -1;
  bool bestSafe = false;
  auto consider = [&](host::Vec2 dir, float needed) {
    const float clear = ClearDistance(area, view, dir, lookAhead);
    const bool safe = clear >= needed;
    const float angle = AngleBetween(dir, wish);
    const bool better = safe != bestSafe ? safe
                        : safe           ? angle < bestAngle
                                         : clear > bestClear || (clear == bestClear && angle < bestAngle);
    if (better) {
      bestSafe = safe;
      bestAngle = angle;
      bestClear = clear;
      decision.direction = dir;
    }
  };
  // Trash nearer than the look-ahead only needs the way up to where the head can reach it to be open:
  // an item by a wall is eaten from a little way off.
  consider(wish, std::max(0.0f, std::min(lookAhead, wishDistance - kEatReach)));
  for (int i = 0; i < kHeadings; ++i) {
    const float a = static_cast<float>(i) * (2 * host::kPi / kHeadings);
    consider(HeadingVector(a), lookAhead);
  }

  if (view.boostAvailable && view.moving && bestSafe &&
      AngleBetween(decision.direction, heading) < kBoostAngle) {
    const float sprint = view.boostedSpeed * kBoostSeconds + 1;
    decision.boost = ClearDistance(area, view, decision.direction, sprint) >= sprint;
  }
  return decision;
}

}  // namespace Tidewell::Sim
