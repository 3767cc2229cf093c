#include <iostream>
#include <string>
#include <vector>

#include "apps/sim/sim_options.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const Tidewell::Sim::ParsedOptions parsed = Tidewell::Sim::ParseSimOptions(args);
  if (!parsed.options) {
    std::cerr << "tidewell-sim: " << parsed.error << "\n" << Tidewell::Sim::kSimUsage << "\n";
    return 2;
  }
  return 0;
}
