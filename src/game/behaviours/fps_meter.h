#pragma once

#include <array>

#include "host/component.h"
#include "host/ref.h"

namespace host {
class Image;
class Text;
}  // namespace host

namespace Tidewell::Snake {

// A development readout of the frame rate over the last second's worth of frames. Its background turns
// light red while a hitch (a frame far longer than the average) is among them.
class FPSMeter : public host::Component {
 public:
  static constexpr int SampleCount = 60;

  void OnCreated() override;
  void OnFrameTick() override;

  host::Ref<host::Image> background;
  host::Ref<host::Text> label;
  // Until SampleCount frames have passed the zeros count too, so the first second reads high.
  std::array<float, SampleCount> samples{};
  int index = 0;
};

}  // namespace Tidewell::Snake
