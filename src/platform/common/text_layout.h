#pragma once

#include <vector>

#include "platform/common/frame_commands.h"

namespace host {
class Engine;
class Text;
}  // namespace host

namespace Tidewell::Platform {

// Lays out an interface text with its rich-text tags: bold runs in the bold face, coloured runs, inline
// sprites from the text's sprite sheet, line breaks, and words wrapped to the rect's width. Each line is
// aligned across the rect; the block sits in the middle of its height and may overflow it, as a label
// that grows past its box still shows. `rect` is in layout pixels, y down from the target's top left;
// `scale` is target pixels to a layout pixel. Lines are laid out in layout pixels, so they break alike
// on every target. Adds a TextCommand, then its runs and icons; nothing without a font.
void LayOutText(const host::Text& text, BoxF rect, PointF scale, host::Engine& engine, TextMeasure& measure,
                std::vector<DrawCommand>& out);

}  // namespace Tidewell::Platform
