/*
 * Turns a JSON settings file into an AdsConfig, starting from the defaults and overwriting single
 * fields. A table maps each known key to a reader that checks the value, stores it if it fits, and
 * otherwise answers with a description of what it expected. LoadAdsConfig walks the file's keys,
 * looks each one up in that table and logs any such answer as an error.
 */
#include "host/ads_config.h"

#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/log.h"

namespace host {

namespace {

using Json = nlohmann::json;

// The settings file's words for an outcome, and back; false for a word it does not know.
std::string_view ShowOutcomeName(ShowOutcome outcome) {
  switch (outcome) {
    case ShowOutcome::WatchedToReward:
      return "reward";
    case ShowOutcome::ClosedEarly:
      return "closed-early";
    case ShowOutcome::FailedToShow:
      return "fail-show";
  }
  // Reached only by a value outside the three enumerators, since each of those returns inside the
  // switch.
  return "reward";
}

// Compares against ShowOutcomeName, so both directions share one spelling and the match is exact.
// A new outcome has to be added to this list as well as to the switch. An unknown word leaves out
// unchanged.
bool ParseShowOutcome(std::string_view word, ShowOutcome& out) {
  for (ShowOutcome o : {ShowOutcome::WatchedToReward, ShowOutcome::ClosedEarly, ShowOutcome::FailedToShow}) {
    if (word == ShowOutcomeName(o)) {
      out = o;
      return true;
    }
  }
  return false;
}

// Each reader returns an empty string when it took the value, else what the value should have been.
using Reader = std::function<std::string(const Json&, AdsConfig&)>;

Reader CountField(int AdsConfig::*field, int max = INT_MAX) {
  return [field, max](const Json& v, AdsConfig& c) -> std::string {
    // Negative numbers and fractions are not unsigned in the parsed JSON, so -1 and 2.5 are
    // refused. The range is checked in 64 bits before narrowing to int: with a max of 36000, 36000
    // is stored and 36001 is not.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)) {
      c.*field = static_cast<int>(v.get<std::uint64_t>());
      return {};
    }
    return "a whole number from 0 to " + std::to_string(max);
  };
}

Reader BoolField(bool AdsConfig::*field) {
  return [field](const Json& v, AdsConfig& c) -> std::string {
    if (!v.is_boolean()) return "true or false";
    c.*field = v.get<bool>();
    return {};
  };
}

Reader TextField(std::string AdsConfig::*field) {
  return [field](const Json& v, AdsConfig& c) -> std::string {
    if (!v.is_string()) return "a text";
    c.*field = v.get<std::string>();
    return {};
  };
}

const std::map<std::string, Reader, std::less<>>& Readers() {
  static const std::map<std::string, Reader, std::less<>> readers = {
      {"initDelayFrames", CountField(&AdsConfig::initDelayFrames)},
      {"loadDelayFrames", CountField(&AdsConfig::loadDelayFrames)},
      {"loadFails", BoolField(&AdsConfig::loadFails)},
      {"loadFailMessage", TextField(&AdsConfig::loadFailMessage)},
      {"showOutcome",
       [](const Json& v, AdsConfig& c) -> std::string {
         if (v.is_string() && ParseShowOutcome(v.get<std::string>(), c.showOutcome)) return {};
         return "one of \"reward\", \"closed-early\", \"fail-show\"";
       }},
      {"showFailMessage", TextField(&AdsConfig::showFailMessage)},
      {"showDurationFrames", CountField(&AdsConfig::showDurationFrames, kMaxShowDurationFrames)},
      {"interstitialAdUnitId", TextField(&AdsConfig::interstitialAdUnitId)},
      {"rewardedAdUnitId", TextField(&AdsConfig::rewardedAdUnitId)},
      {"testDeviceIds",
       [](const Json& v, AdsConfig& c) -> std::string {
         const std::string want = "a list of texts";
         if (!v.is_array()) return want;
         // Collected aside and moved in only once every entry has proved to be a string: ["a", 5]
         // leaves testDeviceIds as it was.
         std::vector<std::string> ids;
         for (const Json& id : v) {
           if (!id.is_string()) return want;
           ids.push_back(id.get<std::string>());
         }
         c.testDeviceIds = std::move(ids);
         return {};
       }},
      {"deliverFromWorkerThread", BoolField(&AdsConfig::deliverFromWorkerThread)},
  };
  return readers;
}

}  // namespace

AdsConfig LoadAdsConfig(const std::filesystem::path& file, Log& log) {
  AdsConfig config;
  const std::string where = "Ads settings " + file.string() + ": ";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log.Error(where + "cannot be read; using the defaults");
    return config;
  }
  // Without exceptions: a broken settings file must never stop the game.
  const Json root = Json::parse(in, nullptr, false);
  // A syntax error comes back as a discarded value. Valid JSON such as [] is refused too, since
  // settings are looked up by key.
  if (root.is_discarded() || !root.is_object()) {
    log.Error(where + "is not a JSON object; using the defaults");
    return config;
  }
  const auto& readers = Readers();
  for (const auto& [key, value] : root.items()) {
    auto it = readers.find(key);
    if (it == readers.end()) {
      log.Error(where + "unknown key \"" + key + "\" ignored");
      continue;
    }
    // Readers write only what they accept, so a bad value costs just its own key: a
    // showDurationFrames of 50000 is logged and the field stays at 180.
    const std::string want = it->second(value, config);
    if (!want.empty()) log.Error(where + "key \"" + key + "\" must be " + want + "; keeping its default");
  }
  return config;
}

}  // namespace host
