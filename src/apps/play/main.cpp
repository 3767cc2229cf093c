/*
 * Passes on the arguments after the program name, prints the collected messages and returns the
 * status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "apps/play/play_program.h"

int main(int argc, char** argv) {
  std::string err;
  const int status = Tidewell::Play::RunPlayProgram(std::vector<std::string>(argv + 1, argv + argc), err);
  std::cerr << err << std::flush;
  return status;
}
