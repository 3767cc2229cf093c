#include "apps/sim/bot_steering.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "game/arena/play_area.h"

namespace Tidewell::Sim {

namespace {

// The length of one step of the simulated path: short enough to follow the tightest turn.
constexpr float kStep = 0.15f;
// Seconds of boosted running that must lie open ahead before the bot double-taps.
constexpr float kBoostSeconds = 1.5f;
// The boost goes straight: a wish this far off the heading is a turn, not a sprint.
constexpr float kBoostAngle = 0.26f;
// Radians of turn that cost as much as one unit of travel when choosing which trash to go for.
constexpr float kTurnCost = 1.5f;
// How far from an item's centre the head already takes it in.
constexpr float kEatReach = 0.8f;
// The item chosen before is kept while it costs no more than this times the cheapest.
constexpr float kKeepTarget = 1.3f;
// How far a head in a squeeze looks for open ground straight ahead of each heading.
constexpr float kMaxWayOut = 6;

host::Vec2 HeadingVector(float heading) {
  return {host::mathf::Sin(heading), host::mathf::Cos(heading)};
}

// A heading turned by the angle of cosine `c` and sine `sn`, kept a unit vector.
host::Vec2 Turned(host::Vec2 h, float c, float sn) {
  return host::Vec2{h.x * c - h.y * sn, h.x * sn + h.y * c}.Normalized();
}

float AngleBetween(host::Vec2 a, host::Vec2 b) {
  const float dot = host::mathf::Clamp(host::Vec2::Dot(a, b), -1.0f, 1.0f);
  return host::mathf::Acos(dot);
}

// Distance from a point to an axis-aligned box.
float BoxDistance(host::Vec2 p, host::Vec2 lo, host::Vec2 hi) {
  const float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
  const float dy = std::max({lo.y - p.y, 0.0f, p.y - hi.y});
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void BotSteering::PrepareGround(const Snake::PlayArea& area) {
  area_ = &area;
  areaSize_ = area.size;
  frame_ = area.GetObject().GetWorldFrame();
  plainFrame_ = frame_.rotation == host::Quat{} && frame_.scale == host::Vec3{1, 1, 1};
  halfSize_ = {area.size.x / 2, area.size.y / 2};
  cellColumns_ = std::max(1, static_cast<int>(std::nearbyint(area.size.x)));
  cellRows_ = std::max(1, static_cast<int>(std::nearbyint(area.size.y)));
  sampleColumns_ = std::max(1, static_cast<int>(std::ceil(area.size.x / kPitch)));
  sampleRows_ = std::max(1, static_cast<int>(std::ceil(area.size.y / kPitch)));
  const float cellW = area.size.x / static_cast<float>(cellColumns_);
  const float cellH = area.size.y / static_cast<float>(cellRows_);
  cellFree_.assign(static_cast<std::size_t>(cellColumns_ * cellRows_), 0);
  for (int key = 0; key < cellColumns_ * cellRows_; ++key)
    cellFree_[static_cast<std::size_t>(key)] = area.IsCellFree(key) ? 1 : 0;

  // Each sample is tested against the blocked cells around it, exactly, box by box.
  ground_.assign(static_cast<std::size_t>(sampleColumns_ * sampleRows_), 0);
  const int reachCells = static_cast<int>(std::ceil(kClearance / std::min(cellW, cellH))) + 1;
  for (int sy = 0; sy < sampleRows_; ++sy) {
    for (int sx = 0; sx < sampleColumns_; ++sx) {
      const host::Vec2 q{(static_cast<float>(sx) + 0.5f) * kPitch, (static_cast<float>(sy) + 0.5f) * kPitch};
      float nearest = std::min({q.x, q.y, area.size.x - q.x, area.size.y - q.y});
      const int c0 = static_cast<int>(q.x / cellW), r0 = static_cast<int>(q.y / cellH);
      for (int r = r0 - reachCells; r <= r0 + reachCells; ++r) {
        for (int c = c0 - reachCells; c <= c0 + reachCells; ++c) {
          if (c < 0 || r < 0 || c >= cellColumns_ || r >= cellRows_) continue;
          if (cellFree_[static_cast<std::size_t>(c + cellColumns_ * r)]) continue;
          const host::Vec2 lo{static_cast<float>(c) * cellW, static_cast<float>(r) * cellH};
          nearest = std::min(nearest, BoxDistance(q, lo, lo + host::Vec2{cellW, cellH}));
        }
      }
      ground_[static_cast<std::size_t>(sx + sampleColumns_ * sy)] =
          static_cast<std::uint8_t>((nearest < kClearance ? 1 : 0) | (nearest < kTightClearance ? 2 : 0));
    }
  }
  centres_.resize(static_cast<std::size_t>(std::max(sampleColumns_, sampleRows_)));
  for (std::size_t i = 0; i < centres_.size(); ++i)
    centres_[i] = (static_cast<float>(i) + 0.5f) * kPitch;
  hazard_.assign(ground_.size(), 0);
  hazardTight_.assign(ground_.size(), 0);
  hazardCell_.assign(cellFree_.size(), 0);
  seen_.assign(cellFree_.size(), 0);
  stamp_ = 0;
  seenStamp_ = 0;
  ++groundMade_;
}

void BotSteering::Prepare(const Snake::PlayArea& area, const BotView& view) {
  if (area_ != &area || areaSize_ != area.size) PrepareGround(area);
  ++stamp_;
  // Held in locals: stores into the marks could otherwise be the stamp itself, for all the compiler
  // knows, and it would read it back after every one.
  const std::uint32_t stamp = stamp_;
  const float* centres = centres_.data();
  // Each hazard marks the samples whose centres lie within its reach.
  for (const BotHazard& h : view.hazards) {
    const auto [x, y] = FromCorner(h.point);
    const int x0 = std::max(0, static_cast<int>((x - h.reach) / kPitch));
    const int x1 = std::min(sampleColumns_ - 1, static_cast<int>((x + h.reach) / kPitch));
    const int y0 = std::max(0, static_cast<int>((y - h.reach) / kPitch));
    const int y1 = std::min(sampleRows_ - 1, static_cast<int>((y + h.reach) / kPitch));
    const float reach2 = h.reach * h.reach;
    const float tight = h.touch + kTightMargin;
    const float tight2 = tight * tight;
    // The touch is the smaller disc: only its own rows and columns are tested for it, within the reach's.
    const int tx0 = std::max(x0, static_cast<int>((x - tight) / kPitch));
    const int tx1 = std::min(x1, static_cast<int>((x + tight) / kPitch));
    for (int sy = y0; sy <= y1; ++sy) {
      const float dy = centres[sy] - y;
      const float dy2 = dy * dy;
      // Adding dx * dx never takes the sum below dy * dy, so a row that far off marks nothing.
      // Every sample of a row is written, its old mark or the stamp: the edge of a disc falls anywhere
      // in a row, so a branch on it would guess wrong twice a row, and without one the row goes four
      // samples at a time.
      if (dy2 < reach2) {
        std::uint32_t* near = &hazard_[static_cast<std::size_t>(sampleColumns_ * sy)];
        for (int sx = x0; sx <= x1; ++sx) {
          const float dx = centres[sx] - x;
          near[sx] = dx * dx + dy2 < reach2 ? stamp : near[sx];
        }
      }
      if (dy2 < tight2) {
        std::uint32_t* touching = &hazardTight_[static_cast<std::size_t>(sampleColumns_ * sy)];
        for (int sx = tx0; sx <= tx1; ++sx) {
          const float dx = centres[sx] - x;
          touching[sx] = dx * dx + dy2 < tight2 ? stamp : touching[sx];
        }
      }
    }
    const int c = static_cast<int>(x * static_cast<float>(cellColumns_) / areaSize_.x);
    const int r = static_cast<int>(y * static_cast<float>(cellRows_) / areaSize_.y);
    if (c >= 0 && r >= 0 && c < cellColumns_ && r < cellRows_)
      hazardCell_[static_cast<std::size_t>(c + cellColumns_ * r)] = stamp;
  }
}

bool BotSteering::Blocked(host::Vec2 p, bool tight) const {
  return BlockedAt(Sample(p), tight);
}

bool BotSteering::BlockedAt(int sample, bool tight) const {
  if (sample < 0) return true;
  const auto k = static_cast<std::size_t>(sample);
  if (tight) return (ground_[k] & 2) || hazardTight_[k] == stamp_;
  return (ground_[k] & 1) || hazard_[k] == stamp_;
}

BotSteering::TurnPath& BotSteering::TurnPathFrom(host::Vec2 head, host::Vec2 heading, const FullTurn& full,
                                                 bool left) const {
  const std::array<std::uint32_t, 5> start{
      std::bit_cast<std::uint32_t>(head.x), std::bit_cast<std::uint32_t>(head.y),
      std::bit_cast<std::uint32_t>(heading.x), std::bit_cast<std::uint32_t>(heading.y),
      std::bit_cast<std::uint32_t>(full.perStep)};
  if (start != turnPathStart_ || turnPathGround_ != groundMade_) {
    turnPathStart_ = start;
    turnPathGround_ = groundMade_;
    for (TurnPath& path : turnPaths_) {
      path.heading.clear();
      path.point.clear();
      path.sample.clear();
    }
  }
  return turnPaths_[left ? 0 : 1];
}

void BotSteering::Extend(TurnPath& path, host::Vec2 head, host::Vec2 heading, const FullTurn& full,
                         bool left) const {
  const float c = left ? full.cosLeft : full.cosRight, sn = left ? full.sinLeft : full.sinRight;
  const host::Vec2 h0 = path.heading.empty() ? heading : path.heading.back();
  const host::Vec2 p0 = path.point.empty() ? head : path.point.back();
  const host::Vec2 h = Turned(h0, c, sn);
  const host::Vec2 p = p0 + h * kStep;
  path.heading.push_back(h);
  path.point.push_back(p);
  path.sample.push_back(Sample(p));
}

float BotSteering::ClearDistance(const BotView& view, host::Vec2 direction, float limit, host::Vec2* end,
                                 bool tight) const {
  host::Vec2 p = view.head;
  host::Vec2 h = HeadingVector(view.heading);
  const float turnPerStep = view.speed > 0 ? view.turnRate * kStep / view.speed : host::kPi;
  const FullTurn& full = TurnFor(turnPerStep);
  const host::Vec2 start = h;
  float s = kStep;
  // A heading more than a step off turns a full step each step, on the path every such heading shares,
  // for as long as it stays that far off on the same side.
  const bool side = host::Vec2::Cross(h, direction) >= 0;
  TurnPath* path = nullptr;
  for (std::size_t k = 0; s <= limit && host::Vec2::Dot(h, direction) < full.surelyFarther &&
                          (host::Vec2::Cross(h, direction) >= 0) == side;
       ++k, s += kStep) {
    if (!path) path = &TurnPathFrom(view.head, start, full, side);
    if (k == path->heading.size()) Extend(*path, view.head, start, full, side);
    h = path->heading[k];
    if (BlockedAt(path->sample[k], tight)) {
      if (end) *end = p;
      return s - kStep;
    }
    p = path->point[k];
  }
  for (; s <= limit; s += kStep) {
    if (host::Vec2::Dot(h, direction) < full.surelyFarther) {
      const bool left = host::Vec2::Cross(h, direction) >= 0;
      const float c = left ? full.cosLeft : full.cosRight, sn = left ? full.sinLeft : full.sinRight;
      h = Turned(h, c, sn);
    } else {
      const float off = AngleBetween(h, direction);
      // Once the heading is the direction exactly it never turns again: the rest, this step on, is
      // straight.
      if (!(off > 0)) break;
      const float turn = std::min(off, turnPerStep) * (host::Vec2::Cross(h, direction) >= 0 ? 1.0f : -1.0f);
      const float c = host::mathf::Cos(turn), sn = host::mathf::Sin(turn);
      h = Turned(h, c, sn);
    }
    if (Blocked(p + h * kStep, tight)) {
      if (end) *end = p;
      return s - kStep;
    }
    p += h * kStep;
  }
  const host::Vec2 step = h * kStep;
  for (; s <= limit; s += kStep) {
    const host::Vec2 next = p + step;
    if (BlockedAt(Sample(next), tight)) {
      if (end) *end = p;
      return s - kStep;
    }
    p = next;
  }
  if (end) *end = p;
  return limit;
}

const BotSteering::FullTurn& BotSteering::TurnFor(float perStep) const {
  if (fullTurn_.perStep == perStep) return fullTurn_;
  fullTurn_.perStep = perStep;
  for (float sign : {1.0f, -1.0f}) {
    const float turn = perStep * sign;
    const float c = host::mathf::Cos(turn), sn = host::mathf::Sin(turn);
    (sign > 0 ? fullTurn_.cosLeft : fullTurn_.cosRight) = c;
    (sign > 0 ? fullTurn_.sinLeft : fullTurn_.sinRight) = sn;
  }
  // The margin dwarfs the rounding of the cosine and of the arc cosine it stands in for, so below it the
  // exact angle would come out at least a full step too. A step near half a turn or more is taken whole
  // only when the angle says so: the cosine no longer orders such angles.
  fullTurn_.surelyFarther = perStep > 0 && perStep < 3 ? host::mathf::Cos(perStep) - 1e-4f : -2.0f;
  return fullTurn_;
}

int BotSteering::RoomNeeded(int length) {
  return std::clamp(length / 2 + 10, 10, 150);
}

int BotSteering::Room(host::Vec2 from, int limit) const {
  const host::Vec2 local = FromCorner(from);
  const int c0 = std::clamp(static_cast<int>(local.x * static_cast<float>(cellColumns_) / areaSize_.x), 0,
                            cellColumns_ - 1);
  const int r0 =
      std::clamp(static_cast<int>(local.y * static_cast<float>(cellRows_) / areaSize_.y), 0, cellRows_ - 1);
  ++seenStamp_;
  queue_.clear();
  const int start = c0 + cellColumns_ * r0;
  queue_.push_back(start);
  seen_[static_cast<std::size_t>(start)] = seenStamp_;
  for (std::size_t i = 0; i < queue_.size() && static_cast<int>(queue_.size()) < limit; ++i) {
    const int key = queue_[i];
    const int c = key % cellColumns_, r = key / cellColumns_;
    const int next[4][2] = {{c + 1, r}, {c - 1, r}, {c, r + 1}, {c, r - 1}};
    for (const auto& n : next) {
      if (n[0] < 0 || n[1] < 0 || n[0] >= cellColumns_ || n[1] >= cellRows_) continue;
      const auto k = static_cast<std::size_t>(n[0] + cellColumns_ * n[1]);
      if (!cellFree_[k] || hazardCell_[k] == stamp_ || seen_[k] == seenStamp_) continue;
      seen_[k] = seenStamp_;
      queue_.push_back(static_cast<int>(k));
    }
  }
  return static_cast<int>(queue_.size());
}

host::Vec2 BotSteering::WayOut(const BotView& view) const {
  const bool squeezed = Blocked(view.head, true) || (view.shielded && Blocked(view.head));
  if (!squeezed) return {};
  // The straight way out that is shortest, its turn counted, to open ground with room to go on from:
  // through what the head is inside of, rather than deeper into it.
  const host::Vec2 heading = HeadingVector(view.heading);
  const int needed = RoomNeeded(view.length);
  float best = std::numeric_limits<float>::max();
  host::Vec2 out{};
  for (const host::Vec2 dir : compass_) {
    for (float s = kStep; s <= kMaxWayOut; s += kStep) {
      const host::Vec2 p = view.head + dir * s;
      if (Sample(p) < 0) break;
      if (Blocked(p)) continue;
      const float cost = s + kTurnCost * AngleBetween(heading, dir);
      if (cost < best && Room(p, needed) >= needed) {
        best = cost;
        out = dir;
      }
      break;
    }
  }
  return out;
}

BotDecision BotSteering::Decide(const Snake::PlayArea& area, const BotView& view) {
  Prepare(area, view);
  const host::Vec2 heading = HeadingVector(view.heading);
  if (compass_.empty()) {
    for (int i = 0; i < kHeadings; ++i)
      compass_.push_back(HeadingVector(static_cast<float>(i) * (2 * host::kPi / kHeadings)));
  }
  // A head already touching something, as it stands after a continue where it died, gets out the way a
  // player gets it out, before any trash counts: every path from there starts blocked, so the paths
  // cannot tell one heading from another.
  if (const host::Vec2 out = WayOut(view); out.SqrLength() > 0) {
    hasTarget_ = false;
    return {out, false};
  }
  const float lookAhead = LookAhead(view);

  // The trash that is cheapest to reach, its turn counted as extra travel; the one chosen before keeps
  // its place unless another is clearly cheaper.
  auto cost = [&](host::Vec2 f) {
    const host::Vec2 to = f - view.head;
    const float d = to.Length();
    return d < 1e-3f ? 0.0f : d + kTurnCost * AngleBetween(heading, to / d);
  };
  float best = std::numeric_limits<float>::max();
  host::Vec2 chosen;
  bool kept = false;
  for (host::Vec2 f : view.food) {
    if (hasTarget_ && (f - target_).SqrLength() < 1e-6f) kept = true;
    // The turn only adds to the distance, so an item no nearer than the cheapest so far cannot beat it.
    const float d = (f - view.head).Length();
    if (d >= 1e-3f && d >= best) continue;
    const float c = cost(f);
    if (c < best) {
      best = c;
      chosen = f;
    }
  }
  if (kept && cost(target_) <= best * kKeepTarget) chosen = target_;
  hasTarget_ = best != std::numeric_limits<float>::max();
  target_ = chosen;

  host::Vec2 wish = heading;
  float wishDistance = lookAhead;
  if (hasTarget_) {
    const host::Vec2 to = chosen - view.head;
    wishDistance = to.Length();
    if (wishDistance > 1e-3f) wish = to / wishDistance;
  } else {
    // Nothing to eat in sight: drift back toward the middle, where there is room to turn.
    const host::Vec2 home = area.GetObject().Position().xy() - view.head;
    if (home.Length() > 3) wish = (heading + home.Normalized() * 0.5f).Normalized();
  }

  // The wish itself and every heading of the compass rose, nearest to the wish first. The first that is
  // open all the way and leads into room enough wins; failing that, the nearest that is open all the
  // way; failing that, the most open.
  std::vector<Candidate>& candidates = candidates_;
  candidates.clear();
  // Trash nearer than the look-ahead only needs the way up to where the head can reach it to be open:
  // an item by a wall is eaten from a little way off.
  candidates.push_back({wish, 0, std::max(0.0f, std::min(lookAhead, wishDistance - kEatReach))});
  for (const host::Vec2 dir : compass_)
    candidates.push_back({dir, AngleBetween(dir, wish), lookAhead});
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.angle < b.angle; });

  const int roomNeeded = RoomNeeded(view.length);
  BotDecision decision;
  decision.direction = wish;
  const Candidate* roomy = nullptr;
  const Candidate* open = nullptr;
  const Candidate* mostOpen = nullptr;
  float mostClear = -1;
  // Full margins first; a head already inside one (a monster close by) looks again with the least.
  for (bool tight : {false, true}) {
    for (const Candidate& c : candidates) {
      host::Vec2 end;
      const float clear = ClearDistance(view, c.dir, lookAhead, &end, tight);
      if (clear >= c.needed) {
        if (!open) open = &c;
        if (Room(end, roomNeeded) >= roomNeeded) {
          roomy = &c;
          break;
        }
      }
      if (clear > mostClear) {
        mostClear = clear;
        mostOpen = &c;
      }
    }
    if (open || mostClear > kStep) break;
  }
  const Candidate* choice = roomy ? roomy : open ? open : mostOpen;
  decision.direction = choice->dir;
  const bool bestSafe = open != nullptr;

  if (view.boostAvailable && view.moving && bestSafe &&
      AngleBetween(decision.direction, heading) < kBoostAngle) {
    const float sprint = view.boostedSpeed * kBoostSeconds + 1;
    decision.boost = ClearDistance(view, decision.direction, sprint) >= sprint;
  }
  return decision;
}

}  // namespace Tidewell::Sim
