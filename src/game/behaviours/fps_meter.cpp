/*
 * Averages the latest frame times, held in a ring, and shows the inverse as a whole number,
 * tinting the background when one frame stands out. OnCreated finds the label and the image that
 * the frame tick then updates.
 */
#include "game/behaviours/fps_meter.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "host/color.h"
#include "host/format.h"
#include "host/math.h"
#include "host/object.h"
#include "host/time.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {

void FPSMeter::OnCreated() {
  label = GetObject().GetComponentInChildren<host::Text>();
  background = GetObject().GetComponentInChildren<host::Image>();
}

void FPSMeter::OnFrameTick() {
  samples[static_cast<std::size_t>(index % SampleCount)] = GetTime().DeltaTime();
  ++index;
  const float average = std::accumulate(samples.begin(), samples.end(), 0.0f) / SampleCount;
  // While game time stands still every sample is 0: the rate is then infinite, which RoundToInt caps.
  const float rate = average > 0 ? 1 / average : std::numeric_limits<float>::infinity();
  if (host::Text* text = label.Get()) text->SetText(host::Format("{0}", host::mathf::RoundToInt(rate)));
  if (host::Image* image = background.Get()) {
    // The spike is part of the average it is held against: 59 frames of 16 ms and one of 100 ms
    // average 17.4 ms, so the limit is 87 ms and the frame counts.
    const bool hitch = std::any_of(samples.begin(), samples.end(), [&](float s) { return s > 5 * average; });
    image->color = hitch ? host::Color{1, 0.4f, 0.4f, 1} : host::Color::White();
  }
}

}  // namespace Tidewell::Snake
