// Written apart from the canvas, so the build that draws nothing says so in the same words.
#include <fstream>

#include "apps/sim/run_pictures.h"

namespace Tidewell::Sim {

bool RunPictures::WriteLastCommands(const std::string& file, std::string& error) const {
  const std::vector<std::uint8_t>& bytes = LastCommands();
  if (bytes.empty()) {
    error = "no picture was drawn, so there are no draw commands for " + file;
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    error = "cannot write the draw commands " + file;
    return false;
  }
  return true;
}

}  // namespace Tidewell::Sim
