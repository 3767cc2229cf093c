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

// The flick of `length` after `carry`, aimed along the line to where `target` must be aimed at for
// gravity to bring the item down onto it; `fallsShort` says by how far the flick falls short of it
// (negative) or overshoots it (positive) along that line.
Flick Probe(float length, host::Vec3 item, host::Vec3 target, float frameTime, float maxSpeed,
            host::Vec2 carry, float& fallsShort) {
  Flick flick{{0, 1}, length, StrokeFrames(length, frameTime), carry, 0};
  if (carry.Length() > 0) flick.carryFrames = StrokeFrames(carry.Length(), frameTime);
  const host::Vec2 from = item.xy() + carry;
  // After a carry the drag's length depends on the stroke's direction, which depends on the flight: a few
  // rounds settle it. Without one, the first round is exact.
  const int rounds = carry.Length() > 0 ? 4 : 1;
  for (int i = 0; i < rounds; ++i) {
    const FlickFlight flight = FlightOf(flick, item, frameTime, maxSpeed);
    const float t = target.z / flight.velocity.z;
    const host::Vec2 lifted{target.x, target.y + 0.5f * Item::Gravity * t * (t + frameTime)};
    const host::Vec2 line = lifted - from;
    flick.direction = line.Normalized();
    fallsShort = length + flight.velocity.xy().Length() * t - line.Length();
  }
  return flick;
}

}  // namespace

int StrokeFrames(float length, float frameTime) {
  return std::max(1, static_cast<int>(std::floor(length / (Item::MaxDragSpeed * frameTime))));
}

FlickFlight FlightOf(const Flick& flick, host::Vec3 item, float frameTime, float maxSpeed) {
  const float moved = flick.carry.Length() + flick.length;
  const float dragSpeed = moved / (static_cast<float>(flick.carryFrames + flick.frames) * frameTime);
  const float strokeSpeed = flick.length / (static_cast<float>(flick.frames) * frameTime);
  const host::Vec2 reach = flick.carry + flick.direction * flick.length;
  const float fromSpeed =
      Clamp01((dragSpeed - Item::MinDragSpeed) / (Item::MaxDragSpeed - Item::MinDragSpeed));
  const float fromReach =
      Clamp01((reach.Length() - Item::MinDetachRange) / (Item::MaxDetachRange - Item::MinDetachRange));
  const float power = fromSpeed + (fromReach - fromSpeed) * kReachWeight;
  const host::Vec2 across = flick.direction * std::min(maxSpeed, strokeSpeed);
  FlickFlight f;
  f.release = item + host::Vec3{reach.x, reach.y, 0};
  f.velocity = {across.x, across.y, Item::MinSpeed + (Item::MaxSpeed - Item::MinSpeed) * power};
  return f;
}

host::Vec3 FlightAt(const FlickFlight& flight, float t, float frameTime) {
  const host::Vec3 v = flight.velocity;
  return flight.release + host::Vec3{v.x * t, v.y * t - 0.5f * Item::Gravity * t * (t + frameTime), v.z * t};
}

std::optional<Flick> AimFlick(host::Vec3 item, host::Vec3 target, float frameTime, float maxSpeed,
                              host::Vec2 carry) {
  if (!(frameTime > 0) || !(target.z > 0)) return std::nullopt;
  // The drag never reaches the distance that throws the item while it is still held.
  const float longest = kLongest - carry.Length();
  if (!(longest > kShortest)) return std::nullopt;
  float fallsShort = 0;
  auto probe = [&](float length) {
    return Probe(length, item, target, frameTime, maxSpeed, carry, fallsShort);
  };
  float lo = kShortest;
  Flick flick = probe(lo);
  if (fallsShort >= 0) return flick;
  for (int i = 1; i <= kScanSteps; ++i) {
    const float hi = kShortest + (longest - kShortest) * static_cast<float>(i) / kScanSteps;
    probe(hi);
    if (fallsShort < 0) {
      lo = hi;
      continue;
    }
    float a = lo, b = hi;
    for (int k = 0; k < kBisections; ++k) {
      const float mid = (a + b) / 2;
      probe(mid);
      (fallsShort < 0 ? a : b) = mid;
    }
    return probe(b);
  }
  return std::nullopt;
}

}  // namespace Tidewell::Sim
