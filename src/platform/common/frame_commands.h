#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/color.h"
#include "host/math.h"

namespace host {
class Engine;
class Text;
}  // namespace host

namespace Tidewell::Platform {

class ParticleField;

// Target pixels, y down from the top left.
struct PointF {
  float x = 0, y = 0;
  bool operator==(const PointF&) const = default;
};
struct BoxF {
  float x = 0, y = 0, w = 0, h = 0;
  bool operator==(const BoxF&) const = default;
};
// Bottom-left, bottom-right, top-right, top-left of what is drawn.
using Corners = std::array<PointF, 4>;

// What a painter draws, in order. Each says where and in what colour, never how: rasters, tiles,
// caches and snapping to whole pixels are the painter's, so two painters can differ in how they get
// there and still put everything in the same place. Picture names point into the engine's sprite
// registry and live as long as the frame is painted at once.

// Everything after it is cut to `rect`, or to nothing when none is given.
struct ClipCommand {
  std::optional<BoxF> rect;
  bool operator==(const ClipCommand&) const = default;
};
// A world sprite, already on the target (what the camera does not see is left out).
struct SpriteCommand {
  std::string_view file;
  Corners corners;
  host::Color color;
  bool operator==(const SpriteCommand&) const = default;
};
// An upright interface image. `fill` below one shows that share of its width; `slicedBorder` above zero
// keeps the picture's corners unstretched. Without a sprite it is a flat rect of its colour.
struct ImageCommand {
  bool hasSprite = false;
  std::string_view file;
  host::Vec2 spriteSize;
  BoxF area;
  float fill = 1;
  float slicedBorder = 0;
  host::Color color;
  bool operator==(const ImageCommand&) const = default;
};
// An interface image turned by its element or one above it; the corners are already cut by the fill and
// `size` is its unturned size on the target.
struct TurnedImageCommand {
  bool hasSprite = false;
  std::string_view file;
  Corners corners;
  PointF size;
  float fill = 1;
  host::Color color;
  bool operator==(const TurnedImageCommand&) const = default;
};
// Starts the runs and icons of one interface text.
struct TextCommand {
  const host::Text* text = nullptr;
  bool operator==(const TextCommand&) const = default;
};
// Letters of one style at `at` (their top left), at `fontSize` layout pixels shown `scale` target
// pixels to a layout pixel.
struct TextRunCommand {
  std::string chars;
  bool bold = false;
  int fontSize = 0;
  PointF at;
  PointF scale;
  host::Color color;
  bool operator==(const TextRunCommand&) const = default;
};
// A sprite inside a text. `color` is the text's own: the painter keeps the icon's colours and takes only
// its fading, or tints a missing picture's rect with it.
struct IconCommand {
  std::string_view file;
  BoxF box;
  host::Color color;
  bool operator==(const IconCommand&) const = default;
};
// A soft round dot.
struct ParticleCommand {
  Corners corners;
  host::Color color;
  bool operator==(const ParticleCommand&) const = default;
};

using DrawCommand = std::variant<ClipCommand, SpriteCommand, ImageCommand, TurnedImageCommand, TextCommand,
                                 TextRunCommand, IconCommand, ParticleCommand>;

struct FrameCommands {
  host::Color clear = host::Color::Black();
  std::vector<DrawCommand> commands;
};

// What the platform's fonts make of letters; lines are broken in C++ from these measures alone, so they
// break alike on every platform that measures alike.
class TextMeasure {
 public:
  struct Font {
    float lineHeight = 0;
    float ascent = 0;
  };
  virtual ~TextMeasure() = default;
  // None when the platform has no font of that size: the text is then not drawn.
  virtual std::optional<Font> Metrics(int fontSize) = 0;
  virtual float Width(const std::string& chars, bool bold, int fontSize) = 0;
};

// One frame of the engine as commands for a target of `targetSize` pixels: the world through the main
// camera (sprites in the registry's order, then the particles, which `particles` takes in and ages),
// then the interface canvases laid out at the engine's screen size and scaled to the target.
FrameCommands BuildFrame(host::Engine& engine, PointF targetSize, ParticleField& particles,
                         TextMeasure& measure);

}  // namespace Tidewell::Platform
