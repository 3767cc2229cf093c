#pragma once

#include <cmath>
#include <string>

#include "host/input.h"

namespace platform_testing {

// A frame's touches as "id phase x,y", with the move since the last frame when there is one: what every
// platform's input tests compare, the window's and the page's alike.
inline std::string Describe(const host::FrameInput& frame) {
  std::string out;
  for (const host::Touch& t : frame.touches) {
    static const char* const kPhases[] = {"B", "M", "S", "E", "C"};
    if (!out.empty()) out += " | ";
    out += std::to_string(t.fingerId) + " " + kPhases[static_cast<int>(t.phase)] + " " +
           std::to_string(std::lround(t.position.x)) + "," + std::to_string(std::lround(t.position.y));
    if (!(t.deltaPosition == host::Vec2{}))
      out += " d" + std::to_string(std::lround(t.deltaPosition.x)) + "," +
             std::to_string(std::lround(t.deltaPosition.y));
  }
  return out;
}

}  // namespace platform_testing
