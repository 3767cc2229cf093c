#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "host/math.h"
#include "host/object.h"

namespace Tidewell::Snake {
class PlayArea;
}

namespace Tidewell::Sim {

// Something the hero's head must keep clear of: a snake's link, a monster's head, toxic trash it may
// not eat. `touch` is how near the head may come to `point` before the two touch; `reach` adds the
// margin the bot keeps while it can.
struct BotHazard {
  host::Vec2 point;
  float reach = 1;
  float touch = 0.5f;
};

// What the bot sees of the arena on one frame, as a player reads it off the screen.
struct BotView {
  host::Vec2 head;
  float heading = host::kPi;  // radians clockwise from +y, like a snake's own heading
  float speed = 3;            // top speed, world units per second
  float boostedSpeed = 6;
  float turnRate = 9;  // radians per second
  bool boostAvailable = false;
  bool moving = false;
  // The hero blinks: for now nothing kills it (after a continue).
  bool shielded = false;
  // Links behind the head: a longer body needs more open room ahead to turn round in.
  int length = 0;
  std::vector<BotHazard> hazards;
  std::vector<host::Vec2> food;
};

struct BotDecision {
  // A unit vector in the world plane.
  host::Vec2 direction{0, -1};
  bool boost = false;
};

// The bot's judgement, without any of the game's objects: it heads for the trash that is cheapest to
// reach counting the turn it needs, follows the path the head would take toward each heading it could
// wish for, and keeps to headings whose path stays clear of the edge, the obstacles and every hazard
// and leads into room enough to turn round in. It boosts only on a long clear stretch straight ahead.
//
// It reads the ground off a raster a quarter of a cell fine: the obstacles once per area, the hazards
// once per frame, so looking ahead along dozens of paths costs a lookup per step.
class BotSteering {
 public:
  // How far ahead the head must see open ground before a heading counts as safe.
  static constexpr float kLookAheadSeconds = 1.2f;
  // Half the width of the hero's body plus a margin, for the edge and the obstacles; and the least
  // margin, kept when the head is already closer than the full one to something.
  static constexpr float kClearance = 0.6f;
  static constexpr float kTightClearance = 0.42f;
  static constexpr float kTightMargin = 0.07f;
  static constexpr int kHeadings = 32;
  // The raster's pitch, in the area's units.
  static constexpr float kPitch = 0.25f;

  // Keeps to the trash it chose on an earlier frame unless another is clearly cheaper, so the hero does
  // not dither between two items.
  BotDecision Decide(const Snake::PlayArea& area, const BotView& view);

  // Takes in the area (its obstacles only when it is a new area) and the view's hazards. The queries
  // below answer for the last view prepared.
  void Prepare(const Snake::PlayArea& area, const BotView& view);
  // How far the head can go, turning from its heading toward `direction` (a unit vector) as fast as it
  // turns and then on straight, before it would come within reach of the edge, an obstacle or a hazard;
  // `limit` when nothing is in the way that far. The turn matters: a snake turns on a tight circle, and
  // the sweep of that circle is what clips a corner or its own body.
  // With `tight`, only the least margins count: how the head gets out of a squeeze it is already in.
  float ClearDistance(const BotView& view, host::Vec2 direction, float limit, host::Vec2* end = nullptr,
                      bool tight = false) const;
  // How many open cells can be reached from `from` without crossing an obstacle or a hazard's cell,
  // counted up to `limit`: a heading into a pocket smaller than the body is a trap however clear it
  // looks.
  int Room(host::Vec2 from, int limit) const;
  // The room a heading needs for a body of `length` links.
  static int RoomNeeded(int length);
  // Whether the head at `p` would touch the edge, an obstacle or a hazard.
  bool Blocked(host::Vec2 p, bool tight = false) const;

  float LookAhead(const BotView& view) const { return view.speed * kLookAheadSeconds + 1; }
  // For a head already touching the edge, an obstacle or a hazard, or within reach of one while nothing
  // can kill it (after Prepare): the heading whose straight way to open ground with room enough is
  // shortest, its turn counted; zero when the head is clear or no way out is in sight.
  host::Vec2 WayOut(const BotView& view) const;

 private:
  // One full step of turn either way, for a given turn per step, and the cosine below which the head is
  // surely more than that step off its wish, so the step needs no exact angle.
  struct FullTurn {
    float perStep = std::numeric_limits<float>::quiet_NaN();
    float cosLeft = 1, sinLeft = 0, cosRight = 1, sinRight = 0;
    float surelyFarther = -2;
  };
  const FullTurn& TurnFor(float perStep) const;

  // The path of a head that turns a full step every step, one way, from where the last path asked for
  // started. Every heading more than a step off the head's takes that path until it comes within a step,
  // the same to the last bit, so the paths of a frame walk it once rather than once each.
  struct TurnPath {
    std::vector<host::Vec2> heading;  // after each step
    std::vector<host::Vec2> point;    // where each step ends
    std::vector<int> sample;          // Sample(point)
  };
  // The path one way from `head` and `heading`, emptied when the start, the turn or the ground differ
  // from those it was made for; and one more step on it.
  TurnPath& TurnPathFrom(host::Vec2 head, host::Vec2 heading, const FullTurn& full, bool left) const;
  void Extend(TurnPath& path, host::Vec2 head, host::Vec2 heading, const FullTurn& full, bool left) const;
  bool BlockedAt(int sample, bool tight) const;

  struct Candidate {
    host::Vec2 dir;
    float angle;
    float needed;
  };

  // A world point in the area's own frame, measured from its lower left corner. Turning by no rotation
  // and dividing by a unit scale leave the offset as it is, to the last bit but for the sign of a zero,
  // which the half size added next wipes out.
  host::Vec2 FromCorner(host::Vec2 p) const {
    if (plainFrame_)
      return {(p.x - frame_.position.x) + halfSize_.x, (p.y - frame_.position.y) + halfSize_.y};
    const host::Vec3 local = frame_.InverseTransformPoint({p.x, p.y, 0});
    return {local.x + halfSize_.x, local.y + halfSize_.y};
  }
  // Raster index of a world point; -1 outside the area. Inline: every step of every path asks it.
  int Sample(host::Vec2 p) const {
    const auto [x, y] = FromCorner(p);
    if (x < 0 || y < 0) return -1;
    const int sx = static_cast<int>(x / kPitch), sy = static_cast<int>(y / kPitch);
    if (sx >= sampleColumns_ || sy >= sampleRows_) return -1;
    return sx + sampleColumns_ * sy;
  }
  void PrepareGround(const Snake::PlayArea& area);

  // The area the ground raster was made for, and its frame (areas do not move while a level runs).
  const Snake::PlayArea* area_ = nullptr;
  host::Vec2 areaSize_;
  host::WorldFrame frame_;
  bool plainFrame_ = false;  // neither turned nor scaled
  host::Vec2 halfSize_;
  int sampleColumns_ = 0, sampleRows_ = 0;
  int cellColumns_ = 0, cellRows_ = 0;
  // Bit 1 where the head would come within the full margin of the edge or an obstacle, bit 2 within
  // the least one.
  std::vector<std::uint8_t> ground_;
  // The centre of sample i along either axis, (i + 0.5) * kPitch, worked out once.
  std::vector<float> centres_;
  // == stamp_ where the head would come within a hazard's reach; hazardTight_ within its touch.
  std::vector<std::uint32_t> hazard_;
  std::vector<std::uint32_t> hazardTight_;
  std::vector<std::uint32_t> hazardCell_;  // == stamp_ for the cells holding a hazard's centre
  std::vector<std::uint8_t> cellFree_;
  std::uint32_t stamp_ = 0;
  mutable std::vector<std::uint32_t> seen_;
  mutable std::vector<int> queue_;
  mutable std::uint32_t seenStamp_ = 0;

  // The speed and turn rate stay the same for long stretches, so the full turn is worked out once for
  // each pair rather than on every step of every path.
  mutable FullTurn fullTurn_;
  mutable TurnPath turnPaths_[2];  // left, right
  // What the turn paths start from, bit for bit, and the ground they were sampled on.
  mutable std::array<std::uint32_t, 5> turnPathStart_{};
  mutable std::uint32_t turnPathGround_ = 0;
  std::uint32_t groundMade_ = 0;

  // The compass rose's headings, worked out once, and the frame's candidates, whose room is kept.
  std::vector<host::Vec2> compass_;
  std::vector<Candidate> candidates_;

  bool hasTarget_ = false;
  host::Vec2 target_;
};

}  // namespace Tidewell::Sim
