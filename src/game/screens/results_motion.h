#pragma once

#include "game/presentation/ease_in.h"

#include <cstddef>
#include <string>
#include <vector>

#include "host/component.h"
#include "host/math.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/ui_controls.h"
#include "host/ui_rect.h"

namespace Tidewell::Snake {

// The results' show: the lit stars pop in one after another with a note each, the counters count up,
// the credited trash flies off to the wallet and three stars throw a burst of sparks. Only what is drawn
// moves: every label keeps its final text from the start (only its drawn text counts), so whatever
// reads the results reads them at once. Unscaled time, so it plays over a paused game too.
// A tap on the screen itself (not on a control) ends the show at once.
class ResultsMotion : public host::PointerReceiver {
 public:
  void OnFrameTick() override;
  void OnPointerClick(host::Vec2) override { Finish(); }
  void OnDisabled() override;

  // Starts the show for a run that lit `lit` of `stars`; the labels already hold their final texts.
  void Play(int lit);
  // Everything at its end at once: the stars whole, the counters on their final values.
  void Finish();
  bool Playing() const { return clock_ >= 0; }

  // Authored, each optional.
  std::vector<host::Ref<host::Object>> stars;   // the lit-star pictures, in order
  std::vector<host::Ref<host::Text>> counters;  // labels whose last number counts up from 0
  std::vector<host::Ref<host::Text>> credited;  // by kind: each shown one sends its icon to the wallet
  std::vector<std::string> creditedIcons;       // sprite names by kind
  host::Ref<host::UIRect> wallet;               // where credited trash flies to
  host::Ref<host::UIRect> celebration;          // where three stars burst from
  std::string sparkSprite;
  float starDelay = 0.25f;
  float starInterval = 0.35f;
  float starSeconds = 0.3f;
  float countSeconds = 0.9f;
  float flightSeconds = 0.6f;

 private:
  struct Ticker {
    host::Ref<host::Text> label;
    std::string text;  // the final one
    std::size_t digitsAt = 0, digitsLength = 0;
    int value = 0;
  };
  struct Mover {
    host::Ref<host::UIRect> rect;
    host::Vec2 from, to;
    float start = 0, seconds = 0;
    bool spark = false;
  };

  void StartTicker(host::Text& label);
  void UpdateTickers(float t);
  void UpdateStars(float t);
  void UpdateMovers(float t);
  void Launch(float at);
  void Burst(float at);
  void EndTicker(Ticker& ticker);
  host::UIRect& Spawn(const std::string& name, const std::string& sprite, float size);

  float clock_ = -1;
  int lit_ = 0;
  int starsSounded_ = 0;
  bool launched_ = false;
  bool burst_ = false;
  std::vector<Ticker> tickers_;
  std::vector<Mover> movers_;
};

}  // namespace Tidewell::Snake
