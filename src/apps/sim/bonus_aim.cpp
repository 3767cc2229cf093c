#include "apps/sim/bonus_aim.h"

#include <algorithm>
#include <cmath>

#include "game/bonus/bonus_trash.h"

namespace Tidewell::Sim {

namespace {

using Item = Snake::BonusTrash;

// Strokes stay inside the range between putting the item back and throwing it while still held.
constexpr float kShortest = Item::MinDetachRange + 0.01f;
constexpr float kLongest = Item::MaxDetachRange - 0.1f;
constexpr int kScanSteps = 64;
constexpr int kBisections = 32;
// How much of a throw's power comes from the drag's length rather than its speed.
constexpr float kReachWeight = 0.8f;

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// How far short the flick of `length` falls of `target` (negative) or overshoots it (positive), along the
// line from the item; and the direction that line takes.
float Reach(float length, host::Vec3 item, host::Vec3 target, float frameTime, float maxSpeed,
            host::Vec2& direction) {
  const Flick probe{{0, 1}, length, StrokeFrames(length, frameTime)};
  const FlickFlight flight = FlightOf(probe, item, frameTime, maxSpeed);
  const float t = target.z / flight.velocity.z;
  // Aimed above the target by what gravity takes off on the way.
  const host::Vec2 lifted{target.x, target.y + 0.5f * Item::Gravity * t * (t + frameTime)};
  const host::Vec2 line = lifted - item.xy();
  const float across = flight.velocity.xy().Length();
  direction = line.Normalized();
  return length + across * t - line.Length();
}

}  // namespace

int StrokeFrames(float length, float frameTime) {
  return std::max(1, static_cast<int>(std::floor(length / (Item::MaxDragSpeed * frameTime))));
}

FlickFlight FlightOf(const Flick& flick, host::Vec3 item, float frameTime, float maxSpeed) {
  const float dragSpeed = flick.length / (static_cast<float>(flick.frames) * frameTime);
  const float fromSpeed =
      Clamp01((dragSpeed - Item::MinDragSpeed) / (Item::MaxDragSpeed - Item::MinDragSpeed));
  const float fromReach =
      Clamp01((flick.length - Item::MinDetachRange) / (Item::MaxDetachRange - Item::MinDetachRange));
  const float power = fromSpeed + (fromReach - fromSpeed) * kReachWeight;
  const host::Vec2 across = flick.direction * std::min(maxSpeed, dragSpeed);
  FlickFlight f;
  f.release = item + host::Vec3{flick.direction.x, flick.direction.y, 0} * flick.length;
  f.velocity = {across.x, across.y, Item::MinSpeed + (Item::MaxSpeed - Item::MinSpeed) * power};
  return f;
}

host::Vec3 FlightAt(const FlickFlight& flight, float t, float frameTime) {
  const host::Vec3 v = flight.velocity;
  return flight.release + host::Vec3{v.x * t, v.y * t - 0.5f * Item::Gravity * t * (t + frameTime), v.z * t};
}

std::optional<Flick> AimFlick(host::Vec3 item, host::Vec3 target, float frameTime, float maxSpeed) {
  if (!(frameTime > 0) || !(target.z > 0)) return std::nullopt;
  host::Vec2 direction;
  float lo = kShortest;
  float reachLo = Reach(lo, item, target, frameTime, maxSpeed, direction);
  if (reachLo >= 0) return Flick{direction, lo, StrokeFrames(lo, frameTime)};
  for (int i = 1; i <= kScanSteps; ++i) {
    const float hi = kShortest + (kLongest - kShortest) * static_cast<float>(i) / kScanSteps;
    if (Reach(hi, item, target, frameTime, maxSpeed, direction) < 0) {
      lo = hi;
      continue;
    }
    float a = lo, b = hi;
    for (int k = 0; k < kBisections; ++k) {
      const float mid = (a + b) / 2;
      (Reach(mid, item, target, frameTime, maxSpeed, direction) < 0 ? a : b) = mid;
    }
    Reach(b, item, target, frameTime, maxSpeed, direction);
    return Flick{direction, b, StrokeFrames(b, frameTime)};
  }
  return std::nullopt;
}

}  // namespace Tidewell::Sim
