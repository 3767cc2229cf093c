#include "apps/sim/bonus_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "apps/sim/bonus_aim.h"
#include "apps/sim/sim_app.h"
#include "game/behaviours/utility_extensions.h"
#include "game/bonus/belt_animation.h"
#include "game/bonus/bonus_level_controller.h"
#include "game/bonus/bonus_monster.h"
#include "game/bonus/bonus_trash_spawner.h"
#include "host/camera.h"
#include "host/collider3d.h"

namespace Tidewell::Sim {

namespace {

using Snake::BonusTrash;

// A person's pace, in frames: the moment the finger rests on the item before the flick (the monster of
// its kind lights up meanwhile), and the pause before the hand goes for the next one.
constexpr int kHoldMin = 4, kHoldMax = 14;
constexpr int kPauseMin = 6, kPauseMax = 30;
// A hand goes for an item once it has come some way into view, as far as a person takes to notice it
// and reach for it (drawn anew for every item), and not when it is about to leave on the left.
constexpr double kNoticeMin = 0.4, kNoticeMax = 3.2;
constexpr float kLeaveMargin = 0.9f;
// A release point this close to the view's edge could leave the item out of the frame, where it is lost.
constexpr float kReleaseMargin = 0.3f;
constexpr int kAimDraws = 3;
// With two fingers, an item this close to leaving is taken alone rather than waiting for a second one.
constexpr float kLastChance = 1.5f;
// The longest carry along the belt before a throw, leaving the stroke room within the drag limit.
constexpr float kLongestCarry = 5;

bool OnBelt(const BonusTrash& item) {
  return item.GetObject().Parent() && !item.IsTouched() && !(item.velocity.Length() > 0);
}

// The monsters of the running game, alive.
std::vector<const Snake::BonusMonster*> LivingMonsters() {
  std::vector<const Snake::BonusMonster*> out;
  const auto* controller = dynamic_cast<const Snake::BonusLevelController*>(RunningController());
  if (!controller || !controller->bonusMonsters) return out;
  for (const auto& ref : *controller->bonusMonsters) {
    if (const Snake::BonusMonster* m = ref.Get(); m && !m->dead && !m->IsPendingDestroy()) out.push_back(m);
  }
  return out;
}

const Snake::BonusMonster* MonsterOf(const std::vector<const Snake::BonusMonster*>& monsters,
                                     Snake::TrashType kind) {
  for (const Snake::BonusMonster* m : monsters) {
    if (m->Type() == kind) return m;
  }
  return nullptr;
}

// Where the throw should go: the middle of the monster's volume, which is its figure.
host::Vec3 Middle(const Snake::BonusMonster& monster) {
  const host::Object& o = monster.GetObject();
  const auto* box = o.GetComponent<host::BoxCollider3D>();
  return box ? o.GetWorldFrame().TransformPoint(box->Center()) : o.Position();
}

}  // namespace

BotDice::BotDice(std::uint64_t seed) : state_(seed ^ 0x9e3779b97f4a7c15ull) {}

double BotDice::Unit() {
  // splitmix64: the same numbers on every machine and library.
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

int BotDice::Between(int lo, int hi) {
  return lo + static_cast<int>(Unit() * (hi - lo + 1));
}

double BotDice::Normal() {
  // Box-Muller; 1 - u keeps the logarithm away from zero.
  const double u = 1 - Unit(), v = Unit();
  return std::sqrt(-2 * host::mathf::Log(u)) * host::mathf::Cos(2 * 3.14159265358979323846 * v);
}

BonusBot::BonusBot(const BonusBotOptions& options) : options_(options), dice_(options.seed) {
  const int count = options.mouse ? 1 : std::clamp(options.fingers, 1, 2);
  hands_.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    hands_[static_cast<std::size_t>(i)].id = options.mouse ? -1 : i;
    hands_[static_cast<std::size_t>(i)].notice = Notice();
  }
}

host::FrameInput BonusBot::NextInput(host::Engine& engine) {
  host::FrameInput frame;
  std::erase_if(passed_, [](const host::Ref<BonusTrash>& r) { return !r; });
  const float frameTime = engine.GetTime().DeltaTime();
  const Snake::BeltAnimation* belt = engine.FindFirst<Snake::BeltAnimation>();
  const float beltStep = belt ? belt->Speed() * frameTime : 0;
  // The busy hands first: a hand that goes down now has had its frame.
  std::vector<Hand*> ready;
  for (Hand& hand : hands_) {
    if (hand.phase != Phase::Idle) {
      Move(hand, frameTime, frame);
    } else if (hand.wait > 0) {
      --hand.wait;
    } else {
      ready.push_back(&hand);
    }
  }
  if (frameTime > 0 && !LivingMonsters().empty()) {
    if (hands_.size() == 1) {
      if (!ready.empty()) {
        if (BonusTrash* item = Choose(*ready[0], beltStep)) Grab(*ready[0], *item, beltStep, frame);
      }
    } else if (ready.size() == hands_.size()) {
      // Two fingers go down together on two items and hold them at once; one alone only for an item that
      // would otherwise leave the screen before a second one comes.
      Hand& first = *ready[0];
      Hand& second = *ready[1];
      if (BonusTrash* a = Choose(first, beltStep)) {
        first.item = a;
        BonusTrash* b = Choose(second, beltStep);
        first.item = nullptr;
        if (b || Leaving(*a)) Grab(first, *a, beltStep, frame);
        if (b) Grab(second, *b, beltStep, frame);
      }
    }
  }
  return frame;
}

float BonusBot::Notice() {
  return static_cast<float>(kNoticeMin + (kNoticeMax - kNoticeMin) * dice_.Unit());
}

bool BonusBot::Leaving(const BonusTrash& item) const {
  const host::Camera* camera = Snake::UtilityExtensions::MainCamera();
  if (!camera) return true;
  const float x = item.GetObject().Position().x - camera->GetObject().Position().x;
  return x < -camera->ViewWidth() / 2 + kLeaveMargin + kLastChance;
}

void BonusBot::Grab(Hand& hand, BonusTrash& item, float beltStep, host::FrameInput& frame) {
  hand.item = &item;
  // Where the item will be when the finger lands: the belt moves it on by one frame meanwhile.
  hand.finger = item.GetObject().Position() - host::Vec3{beltStep, 0, 0};
  hand.finger.z = 0;
  hand.phase = Phase::Holding;
  hand.wait = dice_.Between(kHoldMin, kHoldMax);
  hand.flicking = false;
  Emit(hand, host::TouchPhase::Began, frame);
}

Snake::BonusTrash* BonusBot::Choose(const Hand& hand, float beltStep) const {
  const Snake::BonusTrashSpawner* spawner = Snake::BonusTrashSpawner::Instance();
  const host::Camera* camera = Snake::UtilityExtensions::MainCamera();
  if (!spawner || !camera) return nullptr;
  const std::vector<const Snake::BonusMonster*> monsters = LivingMonsters();
  const float halfW = camera->ViewWidth() / 2;
  const float centre = camera->GetObject().Position().x;
  BonusTrash* best = nullptr;
  float bestX = std::numeric_limits<float>::infinity();
  for (const host::Ref<Snake::Trash>& ref : spawner->RegisteredTrash()) {
    auto* item = dynamic_cast<BonusTrash*>(ref.Get());
    if (!item || item->IsPendingDestroy() || !item->appeared || !OnBelt(*item)) continue;
    const float x = item->GetObject().Position().x - centre;
    if (x > halfW - hand.notice || x < -halfW + kLeaveMargin || x >= bestX) continue;
    if (!MonsterOf(monsters, item->Type())) continue;
    auto held = [&](const Hand& h) { return &h != &hand && h.item.Get() == item; };
    auto passed = [&](const host::Ref<BonusTrash>& p) { return p.Get() == item; };
    if (std::any_of(hands_.begin(), hands_.end(), held) ||
        std::any_of(passed_.begin(), passed_.end(), passed))
      continue;
    best = item;
    bestX = x;
  }
  if (!best) return nullptr;
  // The level binds the item nearest to the finger: nothing else may be within reach of where it lands.
  const host::Vec3 at = best->GetObject().Position() - host::Vec3{beltStep, 0, 0};
  for (const host::Ref<Snake::Trash>& ref : spawner->RegisteredTrash()) {
    const Snake::Trash* other = ref.Get();
    if (other && other != best &&
        (other->GetObject().Position() - at).Length() < 2 * Snake::BonusLevelController::kGrabDistance)
      return nullptr;
  }
  return best;
}

bool BonusBot::Plan(Hand& hand, float frameTime) {
  BonusTrash* item = hand.item.Get();
  const host::Camera* camera = Snake::UtilityExtensions::MainCamera();
  const Snake::BonusMonster* monster = item ? MonsterOf(LivingMonsters(), item->Type()) : nullptr;
  if (!monster || !camera) return false;
  const host::Vec3 from = item->GetObject().Position();
  const host::Vec3 eye = camera->GetObject().Position();
  const float halfW = camera->ViewWidth() / 2 - kReleaseMargin;
  const float halfH = camera->ViewHeight() / 2 - kReleaseMargin;
  const double spread = (1 - options_.accuracy) * kAimSpread;
  // Beside the monster: how far the item may be carried along the belt first, staying in view.
  auto carryUnder = [&](host::Vec3 target) {
    const float x = std::clamp(target.x, eye.x - halfW, eye.x + halfW);
    return host::Vec2{std::clamp(x - from.x, -kLongestCarry, kLongestCarry), 0};
  };
  // A person's hand strays around the point it means; a stray that no stroke on screen could reach is
  // drawn again, and in the end the hand throws where it means to. A monster too far to the side for a
  // flick from where the item lies is thrown at from under it, the item carried there first.
  for (const bool carried : {false, true}) {
    for (int attempt = 0; attempt <= kAimDraws; ++attempt) {
      host::Vec3 target = Middle(*monster);
      if (attempt < kAimDraws) {
        target.x += static_cast<float>(dice_.Normal() * spread);
        target.y += static_cast<float>(dice_.Normal() * spread);
      }
      const host::Vec2 carry = carried ? carryUnder(target) : host::Vec2{};
      const std::optional<Flick> flick = AimFlick(from, target, frameTime, item->maxSpeed, carry);
      if (!flick) continue;
      const host::Vec3 release = FlightOf(*flick, from, frameTime, item->maxSpeed).release;
      if (std::abs(release.x - eye.x) > halfW || std::abs(release.y - eye.y) > halfH) continue;
      hand.flick = *flick;
      hand.steps = flick->carryFrames;
      hand.phase = hand.steps > 0 ? Phase::Carrying : Phase::Stroking;
      if (hand.phase == Phase::Stroking) hand.steps = flick->frames;
      return true;
    }
  }
  return false;
}

void BonusBot::LetGo(Hand& hand, host::FrameInput& frame) {
  if (hand.item) passed_.push_back(hand.item);
  Emit(hand, host::TouchPhase::Ended, frame);
  hand.phase = Phase::Idle;
  hand.item = nullptr;
  hand.wait = kPauseMin;
}

void BonusBot::Move(Hand& hand, float frameTime, host::FrameInput& frame) {
  const bool playing = frameTime > 0 && !LivingMonsters().empty();
  switch (hand.phase) {
    case Phase::Idle:
      return;
    case Phase::Holding: {
      const BonusTrash* item = hand.item.Get();
      // Nothing came to the finger, or the game is over: lift it where it is.
      if (!playing || !item || item->fingerId != hand.id) return LetGo(hand, frame);
      if (--hand.wait > 0) return Emit(hand, host::TouchPhase::Stationary, frame);
      // Lifted where it went down, an item with no throw to its monster goes back onto the belt.
      if (!Plan(hand, frameTime)) return LetGo(hand, frame);
      hand.flicking = true;
      return Move(hand, frameTime, frame);
    }
    case Phase::Carrying:
      hand.step =
          host::Vec3{hand.flick.carry.x, hand.flick.carry.y, 0} / static_cast<float>(hand.flick.carryFrames);
      hand.finger += hand.step;
      Emit(hand, host::TouchPhase::Moved, frame);
      if (--hand.steps <= 0) {
        hand.phase = Phase::Aiming;
        hand.steps = kAimPause;
      }
      return;
    case Phase::Aiming:
      Emit(hand, host::TouchPhase::Stationary, frame);
      if (--hand.steps <= 0) {
        hand.phase = Phase::Stroking;
        hand.steps = hand.flick.frames;
      }
      return;
    case Phase::Stroking: {
      const Flick& f = hand.flick;
      hand.step = host::Vec3{f.direction.x, f.direction.y, 0} * (f.length / static_cast<float>(f.frames));
      hand.finger += hand.step;
      Emit(hand, host::TouchPhase::Moved, frame);
      if (--hand.steps <= 0) {
        hand.phase = Phase::Lifting;
        hand.wait = dice_.Between(kPauseMin, kPauseMax);
      }
      return;
    }
    case Phase::Lifting:
      Emit(hand, host::TouchPhase::Ended, frame);
      if (hand.flicking) ++throws_;
      hand.phase = Phase::Idle;
      hand.notice = Notice();
      hand.item = nullptr;
      return;
  }
}

void BonusBot::Emit(const Hand& hand, host::TouchPhase phase, host::FrameInput& frame) const {
  const host::Camera* camera = Snake::UtilityExtensions::MainCamera();
  if (!camera) return;
  const host::Vec2 pixel = camera->WorldToScreen(hand.finger).xy();
  if (hand.id < 0) {
    frame.pointerPosition = pixel;
    frame.pointerDown = phase == host::TouchPhase::Began;
    frame.pointerUp = phase == host::TouchPhase::Ended;
    return;
  }
  const host::Vec2 before =
      phase == host::TouchPhase::Moved ? camera->WorldToScreen(hand.finger - hand.step).xy() : pixel;
  frame.touches.push_back({hand.id, phase, pixel, pixel - before});
}

}  // namespace Tidewell::Sim
