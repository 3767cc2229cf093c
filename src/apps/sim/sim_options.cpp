#include "apps/sim/sim_options.h"

#include <charconv>
#include <cmath>
#include <set>
#include <system_error>

namespace Tidewell::Sim {

namespace {

constexpr int kMaxAttempts = 1000;

bool ParseSeed(const std::string& text, std::uint64_t& out) {
  // from_chars takes no sign, so "-1" is refused rather than wrapped round to a huge seed.
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc{} && ptr == end;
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
    if (arg != "--level" && arg != "--seed" && arg != "--max-seconds" && arg != "--prefs" &&
        arg != "--json" && arg != "--continue-by-video" && arg != "--replays")
      return fail("unknown option \"" + arg + "\"");
    if (!seen.insert(arg).second) return fail("option " + arg + " is given more than once");
    if (arg == "--json") {
      options.json = true;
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
    } else if (arg == "--continue-by-video" || arg == "--replays") {
      int& count = arg == "--replays" ? options.replays : options.continueByVideo;
      if (!ParseCount(value, count))
        return fail("option " + arg + " takes a whole number from 0 to 1000, not \"" + value + "\"");
    } else {
      if (value.empty()) return fail("option --prefs needs a folder");
      options.prefs = value;
    }
  }
  result.options = options;
  return result;
}

}  // namespace Tidewell::Sim
