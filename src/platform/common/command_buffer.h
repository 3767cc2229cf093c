#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/frame_commands.h"

namespace Tidewell::Platform {

// A frame's commands as one flat run of bytes, for a painter on the far side of a boundary that only
// passes bytes (the browser's). Everything is little-endian:
//
//   header   u32 magic "TWC1" (0x31435754), u32 command count, f32 x4 clear colour (r g b a)
//   command  u8 kind (the index of its type in DrawCommand), then its fields in declaration order:
//            f32 for each float, u8 0/1 for each bool, i32 for an int, a point as two f32, a box as
//            four f32, corners as eight f32, a colour as four f32, a string as u32 length + bytes
//            (UTF-8, no terminator), an optional box as u8 0/1 then the box when present.
//   TextCommand carries only its kind: which engine object a text came from means nothing outside.
//
// Strings in a decoded frame live in the decoded frame (DecodedFrame::strings) so its views stay valid.
std::vector<std::uint8_t> EncodeFrame(const FrameCommands& frame);

struct DecodedFrame {
  FrameCommands frame;
  std::vector<std::unique_ptr<std::string>> strings;
};
// None for bytes that are not a whole frame: a wrong magic, an unknown kind, a length past the end or
// bytes left over.
std::optional<DecodedFrame> DecodeFrame(const std::vector<std::uint8_t>& bytes);

}  // namespace Tidewell::Platform
