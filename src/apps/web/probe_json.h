#pragma once

#include <string>

#include "apps/web/web_program.h"
#include "host/math.h"
#include "host/ui_rect.h"

// The pieces of the page probe's JSON that both of its files write.
namespace Tidewell::Web::ProbeText {

std::string Quote(const std::string& s);
std::string Number(double v);
std::string Bool(bool b);
// A rect of the interface on the page, {"x","y","w","h"}.
std::string Rect(WebProgram& program, const host::UIRect& rect);
// A point of the world where the main camera shows it on the page, "\"x\":..,\"y\":.." (no braces);
// the origin when no camera is up.
std::string WorldPoint(WebProgram& program, host::Vec3 world);

// The hero, the attempt under way and the bonus game, each null when it is not running.
std::string HeroJson(WebProgram& program);
std::string RunJson(WebProgram& program);
std::string BonusJson(WebProgram& program);

}  // namespace Tidewell::Web::ProbeText
