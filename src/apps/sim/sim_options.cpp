/*
 * Turns the command-line arguments into one checked SimOptions, or into an error message with no
 * options. Small parsers read the numbers; a single loop then matches each argument against the
 * known names, notes it in a set and stores its value in a local SimOptions. Once all arguments
 * are read, rules between options are checked, so their order on the command line does not matter.
 * The checks part into a replay, a set of menu pictures and an ordinary run, and only the
 * successful end of each path hands the options over.
 */
#include "apps/sim/sim_options.h"

#include <charconv>
#include <cmath>
#include <set>
#include <system_error>

#include "platform/sdl/screen_size.h"

namespace Tidewell::Sim {

namespace {

// The error text for --replays and --continue-by-video spells this limit out as 1000, so the two
// must change together.
constexpr int kMaxAttempts = 1000;

bool ParseSeed(const std::string& text, std::uint64_t& out) {
  // from_chars takes no sign, so "-1" is refused rather than wrapped round to a huge seed.
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars stops at the first character it cannot use, so "12x" parses as 12 and only the test
  // against end refuses it. A number past 64 bits comes back as an error in ec.
  return !text.empty() && ec == std::errc{} && ptr == end;
}

bool ParseSecondsFromZero(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars also reads "inf" and "nan" as doubles, and isfinite keeps both out.
  return !text.empty() && ec == std::errc{} && ptr == end && std::isfinite(out) && out >= 0;
}

bool ParseSeconds(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // Differs from ParseSecondsFromZero only in refusing 0, which in nearWall means that no wall was
  // asked for.
  return !text.empty() && ec == std::errc{} && ptr == end && std::isfinite(out) && out > 0;
}

// A count of attempts; a thousand is already hours of play.
bool ParseCount(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // A minus sign is valid for an int, so "-1" parses and has to be refused by range.
  return !text.empty() && ec == std::errc{} && ptr == end && out >= 0 && out <= kMaxAttempts;
}

}  // namespace

ParsedOptions ParseSimOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  SimOptions options;
  // Tells an option that was given from one left at its default: --at-second 0 stores the same
  // value as no --at-second at all.
  std::set<std::string> seen;
  // Every failure leaves through here before result.options is set, so a result with an error
  // never carries half-read options.
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A new option needs its name here and a branch below: a listed name without a branch falls to
    // the last else and is stored as the preferences folder.
    static const std::set<std::string> kOptions = {"--level",        "--seed",          "--max-seconds",
                                                   "--prefs",        "--json",          "--continue-by-video",
                                                   "--replays",      "--screenshot",    "--at-second",
                                                   "--size",         "--unlock-all",    "--dev",
                                                   "--menu-screens", "--fingers",       "--mouse",
                                                   "--accuracy",     "--replay",        "--near-wall",
                                                   "--record",       "--frame-commands"};
    if (!kOptions.count(arg)) return fail("unknown option \"" + arg + "\"");
    if (!seen.insert(arg).second) return fail("option " + arg + " is given more than once");
    // The flags take no value, so they must be dealt with before the next argument is consumed.
    if (arg == "--json" || arg == "--unlock-all" || arg == "--dev" || arg == "--mouse") {
      (arg == "--json"    ? options.json
       : arg == "--dev"   ? options.dev
       : arg == "--mouse" ? options.mouse
                          : options.unlockAll) = true;
      continue;
    }
    if (i + 1 >= args.size()) return fail("option " + arg + " needs a value");
    // The next argument is the value even if it begins with dashes: "--seed --json" fails as a bad
    // seed and does not turn on JSON.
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
    } else if (arg == "--menu-screens") {
      if (value.empty()) return fail("option --menu-screens needs a folder");
      options.menuScreens = value;
    } else if (arg == "--screenshot") {
      if (value.empty()) return fail("option --screenshot needs a file");
      options.screenshot = value;
    } else if (arg == "--at-second") {
      if (!ParseSecondsFromZero(value, options.atSecond))
        return fail("option --at-second takes a number of seconds from 0, not \"" + value + "\"");
    } else if (arg == "--near-wall") {
      if (!ParseSeconds(value, options.nearWall))
        return fail("option --near-wall takes a number of cells above 0, not \"" + value + "\"");
    } else if (arg == "--size") {
      if (!Platform::ParseSize(value, options.screenWidth, options.screenHeight))
        return fail("option --size takes WIDTHxHEIGHT in pixels, such as 720x1280, not \"" + value + "\"");
    } else if (arg == "--fingers") {
      if (value != "1" && value != "2") return fail("option --fingers takes 1 or 2, not \"" + value + "\"");
      options.fingers = value == "1" ? 1 : 2;
    } else if (arg == "--accuracy") {
      if (!ParseSecondsFromZero(value, options.accuracy) || options.accuracy > 1)
        return fail("option --accuracy takes a number from 0 to 1, not \"" + value + "\"");
    } else if (arg == "--continue-by-video" || arg == "--replays") {
      int& count = arg == "--replays" ? options.replays : options.continueByVideo;
      if (!ParseCount(value, count))
        return fail("option " + arg + " takes a whole number from 0 to 1000, not \"" + value + "\"");
    } else if (arg == "--replay") {
      if (value.empty()) return fail("option --replay needs a file");
      options.replay = value;
    } else if (arg == "--frame-commands") {
      if (value.empty()) return fail("option --frame-commands needs a file");
      options.frameCommands = value;
    } else if (arg == "--record") {
      if (value.empty()) return fail("option --record needs a file");
      options.record = value;
    } else {
      if (value.empty()) return fail("option --prefs needs a folder");
      options.prefs = value;
    }
  }
  if (options.mouse && options.fingers == 2)
    return fail("options --mouse and --fingers 2 do not go together: there is one mouse pointer");
  // Set by the option being present, not by its value, so --fingers 1 counts although 1 is the
  // default.
  options.bonusBotOptions = seen.count("--fingers") || seen.count("--mouse") || seen.count("--accuracy");
  // Menu pictures are let through here so that their own check below refuses the option with a
  // fitting message.
  if (seen.count("--frame-commands") && !seen.count("--screenshot") && options.menuScreens.empty())
    return fail("option --frame-commands writes the commands of a screenshot; give --screenshot");
  if (seen.count("--replay")) {
    // The recording decides the run; a picture of its last frame is all there is to ask for.
    for (const std::string& arg : seen) {
      // The set is sorted, so with several misfits the first by name is reported: --seed 1 --level
      // A names --level.
      if (arg != "--replay" && arg != "--json" && arg != "--screenshot" && arg != "--size" &&
          arg != "--record" && arg != "--frame-commands")
        return fail("option --replay plays the run as it was recorded; it does not go with " + arg);
    }
    if (seen.count("--size") && !seen.count("--screenshot"))
      return fail("option --size is the size of a screenshot; give --screenshot");
    // shotWidth and shotHeight are still 0 on this path; a given --size is carried in screenWidth
    // and screenHeight alone.
    result.options = options;
    return result;
  }
  // The replay path has already returned, so --record seen here has no --replay beside it.
  if (seen.count("--record"))
    return fail("option --record records a recorded run as it plays here; give --replay");
  const bool shot = seen.count("--screenshot") > 0;
  if (!options.menuScreens.empty()) {
    for (const std::string& other : seen) {
      if (other != "--menu-screens" && other != "--size" && other != "--prefs")
        return fail("option --menu-screens takes only --size and --prefs, not " + other);
    }
    if (!options.screenWidth) {
      options.screenWidth = kDefaultShotWidth;
      options.screenHeight = kDefaultShotHeight;
    }
    result.options = options;
    return result;
  }
  // True when exactly one of the two was given. The checks after it can therefore test shot alone.
  if (shot != (seen.count("--at-second") > 0))
    return fail("options --screenshot and --at-second go together");
  if (!shot && seen.count("--size"))
    return fail("option --size is the size of a screenshot; give --screenshot");
  if (!shot && seen.count("--near-wall"))
    return fail("option --near-wall says when to take a screenshot; give --screenshot");
  // Equal times pass. With the default limit of 300, --at-second 400 is refused until
  // --max-seconds is at least 400.
  if (shot && options.atSecond > options.maxSeconds)
    return fail("option --at-second is past the end of the run; raise --max-seconds");
  if (shot) {
    // Without --size the picture is 720 by 1280 while screenWidth stays 0, so the run keeps the
    // engine's default screen.
    options.shotWidth = options.screenWidth ? options.screenWidth : kDefaultShotWidth;
    options.shotHeight = options.screenHeight ? options.screenHeight : kDefaultShotHeight;
  }
  result.options = options;
  return result;
}

}  // namespace Tidewell::Sim
