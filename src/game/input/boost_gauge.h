#pragma once

namespace Tidewell::Snake {

// What the boost bar shows of whatever the player steers. The steered object offers it as one of its
// components, so the input side reads it without knowing the hero, and the hero depends on input alone.
class BoostGauge {
 public:
  virtual bool BoostIsAvailable() const = 0;
  virtual bool IsBoosted() const = 0;
  virtual float NormalizedBoostPreparation() const = 0;
  virtual float NormalizedRemainingBoost() const = 0;

 protected:
  ~BoostGauge() = default;
};

}  // namespace Tidewell::Snake
