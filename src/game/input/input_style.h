#pragma once

#include <cstdint>

namespace Tidewell::Snake {

// Stored in the preferences store as its integer value, so the values must never change.
enum class InputStyle : std::int32_t { Arrow = 0, Target = 1, Joystick = 2 };

}  // namespace Tidewell::Snake
