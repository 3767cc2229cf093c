// Both programs' option parsers on any command line (arguments split at NUL bytes): each gives options
// or a message, never both and never neither.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/play/play_options.h"
#include "apps/sim/sim_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back().push_back(static_cast<char>(data[i]));
    }
  }
  const auto sim = Tidewell::Sim::ParseSimOptions(args);
  if (sim.options.has_value() == !sim.error.empty()) std::abort();
  if (sim.options &&
      !(sim.options->maxSeconds > 0 && sim.options->maxSeconds <= Tidewell::Sim::kMaxRunSeconds))
    std::abort();
  const auto play = Tidewell::Play::ParsePlayOptions(args);
  if (play.options.has_value() == !play.error.empty()) std::abort();
  return 0;
}
