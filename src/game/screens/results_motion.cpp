/*
 * Runs the results show off one clock. Play rewinds it and prepares the stars and counters,
 * OnFrameTick advances it, and the update methods work out sizes, positions and numbers afresh
 * from the elapsed time. Icons leave for the wallet when the counting time is up, and a burst
 * follows the landing of the last star when three are lit. Tickers and movers drop out of their
 * lists as they end, and a clock below zero means that nothing plays.
 */
#include "game/screens/results_motion.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/sound/sounds_system.h"
#include "host/engine.h"
#include "host/math.h"
#include "host/time.h"

namespace Tidewell::Snake {

namespace {

constexpr int kSparks = 14;
constexpr float kSparkSeconds = 0.8f;
// Each icon leaves a little after the one before, so they read as a stream rather than one blob.
constexpr float kFlightStagger = 0.07f;

float EaseOut(float u) {
  const float v = 1 - u;
  return 1 - v * v * v;
}

// The two halves meet at 0.5, where both formulas give 0.5; at u = 0.25 only 0.0625 of the way is
// done.
float EaseInOut(float u) {
  return u < 0.5f ? 4 * u * u * u : 1 - host::mathf::Pow(-2 * u + 2, 3.0f) / 2;
}

void SetScale(host::Object& o, float s) {
  o.SetLocalScale({s, s, 1});
}

}  // namespace

void ResultsMotion::Play(int lit) {
  // Comes first because it needs the old lit_ to bring the stars of a show still running back to
  // full size, and because old tickers and movers must not mix with the new ones.
  Finish();
  clock_ = 0;
  // The star loops index by lit_, so this clamp keeps them in range as long as the list does not
  // shrink during a show.
  lit_ = std::clamp(lit, 0, static_cast<int>(stars.size()));
  for (int i = 0; i < lit_; ++i) {
    if (auto* star = stars[static_cast<std::size_t>(i)].Get()) SetScale(*star, 0);
  }
  for (const auto& counter : counters) {
    if (auto* label = counter.Get()) StartTicker(*label);
  }
}

void ResultsMotion::StartTicker(host::Text& label) {
  const std::string& text = label.GetText();
  const std::size_t end = text.find_last_of("0123456789");
  if (end == std::string::npos) return;
  // Picks the last run of digits: in "12 / 25" end is 6 and at is 5, so 25 is counted and the
  // label first shows "12 / 0".
  const std::size_t at = text.find_last_not_of("0123456789", end) + 1;  // npos + 1 is 0
  // Nine digits always fit an int; a longer number is shown as it is.
  if (end - at + 1 > 9) return;
  Ticker ticker;
  ticker.value = std::stoi(text.substr(at, end - at + 1));
  if (ticker.value <= 0) return;
  ticker.label = label;
  ticker.text = text;
  ticker.digitsAt = at;
  ticker.digitsLength = end - at + 1;
  // The label keeps its final text for every reader; only the painter sees the count.
  label.SetShownText(text.substr(0, at) + "0" + text.substr(at + ticker.digitsLength));
  tickers_.push_back(std::move(ticker));
}

void ResultsMotion::EndTicker(Ticker& ticker) {
  if (auto* label = ticker.label.Get()) label->ClearShownText();
  ticker.label.Reset();
}

void ResultsMotion::OnFrameTick() {
  if (clock_ < 0) return;
  clock_ += GetEngine().GetTime().UnscaledDeltaTime();
  const float t = clock_;
  UpdateStars(t);
  UpdateTickers(t);
  if (!launched_ && t >= countSeconds) {
    launched_ = true;
    Launch(t);
  }
  // With the default timings three stars land at 0.25 + 2 * 0.35 + 0.3 = 1.25 s. With none lit,
  // max keeps the interval term at 0 rather than negative.
  const float lastStarLands =
      starDelay + static_cast<float>(std::max(lit_ - 1, 0)) * starInterval + starSeconds;
  if (!burst_ && lit_ >= 3 && t >= lastStarLands) {
    burst_ = true;
    Burst(t);
  }
  // Must follow Launch and Burst: sparks spawn active at their pinned spot, and this update moves
  // them to the centre within the same frame.
  UpdateMovers(t);
  if (launched_ && t >= lastStarLands && (burst_ || lit_ < 3) && movers_.empty() && tickers_.empty())
    clock_ = -1;
}

void ResultsMotion::UpdateStars(float t) {
  for (int i = 0; i < lit_; ++i) {
    auto* star = stars[static_cast<std::size_t>(i)].Get();
    if (!star) continue;
    const float local = t - (starDelay + static_cast<float>(i) * starInterval);
    // starsSounded_ is one past the last star sounded, so a note is not repeated on the frames
    // after its star begins.
    if (local >= 0 && i >= starsSounded_) {
      starsSounded_ = i + 1;
      if (SoundsSystem* sounds = SoundsSystem::Instance()) sounds->PlayStar(i);
    }
    SetScale(*star, PopScale(starSeconds > 0 ? local / starSeconds : 1));
  }
}

void ResultsMotion::UpdateTickers(float t) {
  const float u = countSeconds > 0 ? std::min(1.0f, t / countSeconds) : 1;
  for (Ticker& ticker : tickers_) {
    host::Text* label = ticker.label.Get();
    // A label rewritten meanwhile shows its new truth rather than a count towards the old one.
    if (!label || label->GetText() != ticker.text || u >= 1) {
      EndTicker(ticker);
      continue;
    }
    // For a value of 25 at half the time, 25 * 0.875 = 21.875 shows as 22.
    const int now = static_cast<int>(std::lround(static_cast<float>(ticker.value) * EaseOut(u)));
    label->SetShownText(ticker.text.substr(0, ticker.digitsAt) + std::to_string(now) +
                        ticker.text.substr(ticker.digitsAt + ticker.digitsLength));
  }
  // EndTicker only empties the label reference; the removal waits until here because erasing
  // inside the loop would invalidate it.
  std::erase_if(tickers_, [](const Ticker& ticker) { return !ticker.label; });
}

host::UIRect& ResultsMotion::Spawn(const std::string& name, const std::string& sprite, float size) {
  host::Object& o = GetObject().CreateChild(name);
  auto& rect = o.AddComponent<host::UIRect>();
  rect.Pin({0, 0}, {size, size});
  auto& image = o.AddComponent<host::Image>(sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return rect;
}

void ResultsMotion::Launch(float at) {
  const host::UIRect* target = wallet.Get();
  if (!target) return;
  const host::Vec2 to = target->WorldPivot();
  int sent = 0;
  for (std::size_t k = 0; k < credited.size() && k < creditedIcons.size(); ++k) {
    const host::Text* label = credited[k].Get();
    if (!label || !label->GetObject().ActiveInScene()) continue;
    const auto* from = label->GetObject().GetComponent<host::UIRect>();
    if (!from) continue;
    const float size = from->WorldRect().Height() * 0.25f;
    host::UIRect& rect = Spawn("Credit", creditedIcons[k], size);
    // Stays hidden until UpdateMovers reaches its start time. Only icons really sent are counted,
    // so a skipped kind leaves no gap: the third icon starts 0.14 s after the first.
    rect.GetObject().SetActive(false);
    movers_.push_back({rect, from->WorldPivot(), to, at + kFlightStagger * static_cast<float>(sent++),
                       flightSeconds, false});
  }
}

void ResultsMotion::Burst(float at) {
  const host::UIRect* area = celebration.Get();
  // Sounded before the check below, so the fanfare plays even without an area or a sprite for the
  // sparks.
  if (SoundsSystem* sounds = SoundsSystem::Instance()) sounds->PlayCelebration();
  if (!area || sparkSprite.empty()) return;
  const host::PixelRect box = area->WorldRect();
  const host::Vec2 centre = box.Center();
  for (int i = 0; i < kSparks; ++i) {
    const float angle = 2 * host::kPi * static_cast<float>(i) / kSparks;
    // Three rings of reach, so the burst is not a perfect circle.
    const float reach = box.Width() * (0.35f + 0.12f * static_cast<float>(i % 3));
    host::UIRect& rect =
        Spawn("Spark", sparkSprite, box.Height() * (0.18f + 0.06f * static_cast<float>(i % 2)));
    movers_.push_back({rect, centre,
                       centre + host::Vec2{host::mathf::Cos(angle), host::mathf::Sin(angle)} * reach, at,
                       kSparkSeconds, true});
  }
}

void ResultsMotion::UpdateMovers(float t) {
  for (Mover& m : movers_) {
    host::UIRect* rect = m.rect.Get();
    if (!rect) continue;
    host::Object& o = rect->GetObject();
    const float u = m.seconds > 0 ? (t - m.start) / m.seconds : 1;
    if (u < 0) continue;
    if (u >= 1) {
      o.Destroy();
      m.rect.Reset();
      continue;
    }
    o.SetActive(true);
    auto* image = o.GetComponent<host::Image>();
    if (m.spark) {
      rect->SetWorldPivot(m.from + (m.to - m.from) * EaseOut(u));
      if (image) image->color.a = 1 - u * u;
      SetScale(o, 1 - 0.5f * u);
    } else {
      // A low arc up and over, shrinking into the wallet.
      const float e = EaseInOut(u);
      // The sine is 0 at both ends, so the lift disturbs neither the start nor the landing point;
      // it is greatest half way.
      const float lift = host::mathf::Sin(host::kPi * u) * rect->LocalRect().Height() * 2.5f;
      rect->SetWorldPivot(m.from + (m.to - m.from) * e + host::Vec2{0, lift});
      // Opaque for the first 80 % of the flight, then fading: at u = 0.9 alpha is 0.5.
      if (image) image->color.a = u < 0.8f ? 1 : (1 - u) / 0.2f;
      SetScale(o, 1 - 0.4f * e);
    }
  }
  std::erase_if(movers_, [](const Mover& m) { return !m.rect; });
}

void ResultsMotion::Finish() {
  for (Ticker& ticker : tickers_)
    EndTicker(ticker);
  tickers_.clear();
  for (int i = 0; i < lit_; ++i) {
    if (auto* star = stars[static_cast<std::size_t>(i)].Get()) SetScale(*star, 1);
  }
  for (Mover& m : movers_) {
    if (auto* rect = m.rect.Get()) rect->GetObject().Destroy();
  }
  movers_.clear();
  clock_ = -1;
  lit_ = 0;
}

void ResultsMotion::OnDisabled() {
  Finish();
}

}  // namespace Tidewell::Snake
