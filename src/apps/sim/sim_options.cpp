#include "apps/sim/sim_options.h"

#include <charconv>
#include <cmath>
#include <set>
#include <system_error>

#include "platform/sdl/headless_canvas.h"

namespace Tidewell::Sim {

namespace {

constexpr int kMaxAttempts = 1000;

bool ParseSeed(const std::string& text, std::uint64_t& out) {
  // from_chars takes no sign, so "-1" is refused rather than wrapped round to a huge seed.
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc{} && ptr == end;
}

bool ParseSecondsFromZero(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc{} && ptr == end && std::isfinite(out) && out >= 0;
}

bool ParseSeconds(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc{} && ptr == end && std::isfinite(out) && out > 0;
}

// A count of attempts; a thousand is already hours of play.
bool ParseCount(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc{} && ptr == end && out >= 0 && out <= kMaxAttempts;
}

}  // namespace

ParsedOptions ParseSimOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  SimOptions options;
  std::set<std::string> seen;
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    static const std::set<std::string> kOptions = {
        "--level",   "--seed",       "--max-seconds", "--prefs", "--json",      "--continue-by-video",
        "--replays", "--screenshot", "--at-second",   "--size",  "--unlock-all"};
    if (!kOptions.count(arg)) return fail("unknown option \"" + arg + "\"");
    if (!seen.insert(arg).second) return fail("option " + arg + " is given more than once");
    if (arg == "--json" || arg == "--unlock-all") {
      (arg == "--json" ? options.json : options.unlockAll) = true;
      continue;
    }
    if (i + 1 >= args.size()) return fail("option " + arg + " needs a value");
    const std::string& value = args[++i];
    if (arg == "--level") {
      if (value.empty()) return fail("option --level needs a level name");
      options.level = value;
    } else if (arg == "--seed") {
      if (!ParseSeed(value, options.seed))
        return fail("option --seed takes a whole number from 0 to 18446744073709551615, not \"" + value +
                    "\"");
    } else if (arg == "--max-seconds") {
      if (!ParseSeconds(value, options.maxSeconds))
        return fail("option --max-seconds takes a number of seconds above 0, not \"" + value + "\"");
      if (options.maxSeconds > kMaxRunSeconds)
        return fail("option --max-seconds takes at most 1000000000 seconds (about 31 years), not \"" + value +
                    "\"");
    } else if (arg == "--screenshot") {
      if (value.empty()) return fail("option --screenshot needs a file");
      options.screenshot = value;
    } else if (arg == "--at-second") {
      if (!ParseSecondsFromZero(value, options.atSecond))
        return fail("option --at-second takes a number of seconds from 0, not \"" + value + "\"");
    } else if (arg == "--size") {
      if (!Platform::ParseSize(value, options.screenWidth, options.screenHeight))
        return fail("option --size takes WIDTHxHEIGHT in pixels, such as 720x1280, not \"" + value + "\"");
    } else if (arg == "--continue-by-video" || arg == "--replays") {
      int& count = arg == "--replays" ? options.replays : options.continueByVideo;
      if (!ParseCount(value, count))
        return fail("option " + arg + " takes a whole number from 0 to 1000, not \"" + value + "\"");
    } else {
      if (value.empty()) return fail("option --prefs needs a folder");
      options.prefs = value;
    }
  }
  const bool shot = seen.count("--screenshot") > 0;
  if (shot != (seen.count("--at-second") > 0))
    return fail("options --screenshot and --at-second go together");
  if (!shot && seen.count("--size"))
    return fail("option --size is the size of a screenshot; give --screenshot");
  if (shot && options.atSecond > options.maxSeconds)
    return fail("option --at-second is past the end of the run; raise --max-seconds");
  if (shot) {
    options.shotWidth = options.screenWidth ? options.screenWidth : kDefaultShotWidth;
    options.shotHeight = options.screenHeight ? options.screenHeight : kDefaultShotHeight;
  }
  result.options = options;
  return result;
}

}  // namespace Tidewell::Sim
