/*
 * Hands the command-line arguments, without the program's own name, to the simulator and passes on
 * its text and status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "apps/sim/sim_session.h"

int main(int argc, char** argv) {
  std::string out, err;
  const int status = Tidewell::Sim::RunSimProgram(std::vector<std::string>(argv + 1, argv + argc), out, err);
  std::cout << out << std::flush;
  std::cerr << err << std::flush;
  return status;
}
