#include "game/input/boost_indicator.h"

#include "game/input/boost_gauge.h"
#include "host/object.h"

namespace Tidewell::Snake {

void BoostIndicator::SetTarget(const BoostGauge* hero) {
  GetObject().SetActive(hero != nullptr);
  if (!hero) return;
  host::Image* image = fillImage.Get();
  if (!image) return;
  const bool ready = hero->BoostIsAvailable();
  const bool boosted = hero->IsBoosted();
  image->color = ready || boosted ? activeColor : inactiveColor;
  // A charging bar stops short of full so that the moment the boost becomes ready shows as a jump.
  if (boosted)
    image->SetFillAmount(hero->NormalizedRemainingBoost());
  else if (ready)
    image->SetFillAmount(1);
  else
    image->SetFillAmount(hero->NormalizedBoostPreparation() * 0.95f);
}

}  // namespace Tidewell::Snake
