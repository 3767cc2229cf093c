#pragma once

#include <string>

// Kept apart from the canvas and free of SDL: the runner without a painter (the WebAssembly build) reads
// sizes too.
namespace Tidewell::Platform {

// Parses "WxH" with both sides from 1 to 16384 pixels.
bool ParseSize(const std::string& text, int& width, int& height);

}  // namespace Tidewell::Platform
