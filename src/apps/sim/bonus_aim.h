#pragma once

#include <optional>

#include "host/math.h"

namespace Tidewell::Sim {

// A flick as the bonus bot makes it. From where the finger holds the item, it may first carry the item
// `carry` along the belt in `carryFrames` equal steps and rest a moment (`kAimPause` frames) to aim; then
// a straight stroke of `length` world units along `direction` (in the screen plane) in `frames` equal
// steps, and the lift where it ended.
struct Flick {
  host::Vec2 direction;
  float length = 0;
  int frames = 1;
  host::Vec2 carry{};
  int carryFrames = 0;
};

// Frames the finger rests between a carry and the stroke: enough for the item's ring of finger speeds to
// hold only still frames, so the throw's speed across the screen is the stroke's alone.
inline constexpr int kAimPause = 4;

// What an item's flight rules make of a flick: the drag's length from the grab point and its speed give
// the depth speed, the stroke's speed capped at `maxSpeed` the speed across the screen, and the item
// leaves from where the flick put it.
struct FlickFlight {
  host::Vec3 release;
  host::Vec3 velocity;
};
FlickFlight FlightOf(const Flick& flick, host::Vec3 item, float frameTime, float maxSpeed);
// Where the item is `t` seconds after the frame of the lift began, for a whole number of frames `t`:
// each frame takes gravity off the upward speed before it moves the item.
host::Vec3 FlightAt(const FlickFlight& flight, float t, float frameTime);

// The frames the bot spends moving the item `length` units: as many as keep every step at least as fast
// as full drag speed, so the drag's speed always counts whole.
int StrokeFrames(float length, float frameTime);

// The flick that carries an item held at `item` (depth 0) through `target` at the target's depth, after
// a carry of `carry` along the belt (none by default); the shortest such stroke, or none when no stroke
// within the drag limits gets there.
std::optional<Flick> AimFlick(host::Vec3 item, host::Vec3 target, float frameTime, float maxSpeed,
                              host::Vec2 carry = {});

}  // namespace Tidewell::Sim
