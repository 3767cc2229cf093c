/*
 * Turns the command line into play options or one error message, and tells whether there is a
 * display to open a window on. ParsePlayOptions walks the arguments once and stops at the first
 * fault. What --replay may not be combined with is checked after that walk, so the order of the
 * options makes no difference.
 */
#include "apps/play/play_options.h"

#include <charconv>
#include <set>

#include "platform/sdl/game_window.h"
#include "platform/sdl/headless_canvas.h"

namespace Tidewell::Play {

ParsedPlayOptions ParsePlayOptions(const std::vector<std::string>& args) {
  ParsedPlayOptions result;
  PlayOptions options;
  std::set<std::string> seen;
  // The options are stored in the result only on success, so a failed result carries a message and
  // no options.
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  static const std::set<std::string> kOptions = {"--window", "--renderer", "--assets", "--prefs", "--level",
                                                 "--frames", "--dev",      "--record", "--replay"};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!kOptions.count(arg)) return fail("unknown option \"" + arg + "\"");
    if (!seen.insert(arg).second) return fail("option " + arg + " is given more than once");
    if (arg == "--dev") {
      options.dev = true;
      continue;
    }
    if (i + 1 >= args.size()) return fail("option " + arg + " needs a value");
    // Whatever follows is taken as the value, even another option's name: "--level --dev" asks for
    // a level called "--dev".
    const std::string& value = args[++i];
    if (arg == "--window") {
      if (!Platform::ParseSize(value, options.windowWidth, options.windowHeight))
        return fail("option --window takes WIDTHxHEIGHT in pixels, such as 720x1280, not \"" + value + "\"");
    } else if (arg == "--renderer") {
      // The parsed choice is dropped here; the text is kept and parsed again when the window is
      // opened.
      Platform::RendererChoice choice;
      if (!Platform::ParseRendererChoice(value, choice))
        return fail("option --renderer takes software, opengl or auto, not \"" + value + "\"");
      options.renderer = value;
    } else if (arg == "--frames") {
      const char* end = value.data() + value.size();
      auto [ptr, ec] = std::from_chars(value.data(), end, options.frames);
      // The number must use up the whole text: "12x" stops at the x and is refused, as are "0" and
      // a value too large for 64 bits.
      if (value.empty() || ec != std::errc{} || ptr != end || options.frames < 1)
        return fail("option --frames takes a number of frames above 0, not \"" + value + "\"");
    } else if (value.empty()) {
      return fail("option " + arg + " needs a value");
    } else if (arg == "--assets") {
      options.assets = value;
    } else if (arg == "--prefs") {
      options.prefs = value;
    } else if (arg == "--record" || arg == "--replay") {
      (arg == "--record" ? options.record : options.replay) = value;
    } else {
      // Only --level is left here, since kOptions lets no other name through.
      options.level = value;
    }
  }
  // A replay starts as its run started, on a copy of the preferences it recorded, at its screen's size.
  for (const char* other : {"--record", "--level", "--prefs", "--window", "--dev"}) {
    if (seen.count("--replay") && seen.count(other))
      return fail(std::string("option --replay plays the run as it was recorded; it does not go with ") +
                  other);
  }
  result.options = options;
  return result;
}

std::string MissingDisplay(const std::function<const char*(const char*)>& env) {
  auto set = [&](const char* name) {
    const char* v = env(name);
    // A variable set to an empty string counts as unset.
    return v && *v;
  };
  if (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER")) return {};
  return "there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

}  // namespace Tidewell::Play
