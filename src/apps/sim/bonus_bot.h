#pragma once

#include <cstdint>
#include <vector>

#include "apps/sim/bonus_aim.h"
#include "game/bonus/bonus_trash.h"
#include "host/engine.h"
#include "host/input.h"
#include "host/ref.h"

namespace Tidewell::Sim {

struct BonusBotOptions {
  // One pointer or two fingers at once; the one pointer may be the mouse.
  int fingers = 1;
  bool mouse = false;
  // 1 puts every throw where it is meant to go; less scatters the aim around the monster's middle.
  double accuracy = 0.7;
  std::uint64_t seed = 1;
};

// The bot's own dice: a small generator of a fixed, published kind, so its draws are the same on every
// library and never touch the engine's random source, whose draws belong to the game.
class BotDice {
 public:
  explicit BotDice(std::uint64_t seed);
  // Uniform in [0, 1).
  double Unit();
  // A whole number in [lo, hi], ends included.
  int Between(int lo, int hi);
  // Standard normal.
  double Normal();

 private:
  std::uint64_t state_;
};

// A player of the belt game for the headless runner. Before each frame it looks at what the last frame
// left on screen: each free hand takes the item that would leave the screen first, holds it a moment as
// a person looks where it belongs, then flicks it at the monster of its kind with a stroke worked out
// from the items' flight rules, aimed with a person's scatter. Items of a kind no monster eats are left
// to ride off.
class BonusBot {
 public:
  // How far the aim scatters at accuracy 0, in world units: one standard deviation across the screen.
  static constexpr double kAimSpread = 3;

  explicit BonusBot(const BonusBotOptions& options);

  // The touches (or the mouse) of the next frame.
  host::FrameInput NextInput(host::Engine& engine);
  // Flicks made, put-backs not counted.
  int Throws() const { return throws_; }

 private:
  enum class Phase { Idle, Holding, Carrying, Aiming, Stroking, Lifting };
  struct Hand {
    int id = 0;  // the finger id, or -1 for the mouse
    Phase phase = Phase::Idle;
    host::Ref<Snake::BonusTrash> item;
    int wait = 0;       // frames before the hand moves on
    host::Vec3 finger;  // where it touches, in the world at depth 0
    host::Vec3 step;    // the finger's last move
    int steps = 0;      // frames left in the phase
    Flick flick;
    bool flicking = false;
    // How far inside the view's right edge the next item must have come before the hand goes for it.
    float notice = 0;
  };

  // Moves a busy `hand` on by one frame and adds what it does to `frame`.
  void Move(Hand& hand, float frameTime, host::FrameInput& frame);
  // Puts the hand's finger down on `item`.
  void Grab(Hand& hand, Snake::BonusTrash& item, float beltStep, host::FrameInput& frame);
  float Notice();
  // The item leaves the screen on the left before long.
  bool Leaving(const Snake::BonusTrash& item) const;
  // The item a free hand takes, if any: on the belt, well in view, of a kind with a monster, held by no
  // other hand, and the one item within grabbing distance of where the finger goes down.
  Snake::BonusTrash* Choose(const Hand& hand, float beltStep) const;
  // Works out the hand's stroke; false when no throw reaches the monster from where the item is held.
  bool Plan(Hand& hand, float frameTime);
  // Lifts the finger without a throw; the item is passed over from then on.
  void LetGo(Hand& hand, host::FrameInput& frame);
  void Emit(const Hand& hand, host::TouchPhase phase, host::FrameInput& frame) const;

  BonusBotOptions options_;
  BotDice dice_;
  std::vector<Hand> hands_;
  // Items a hand let go of without a throw: they ride on rather than being taken up again and again.
  std::vector<host::Ref<Snake::BonusTrash>> passed_;
  int throws_ = 0;
};

}  // namespace Tidewell::Sim
