#include "host/ads_config.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "host/log.h"

namespace host {

namespace {

using Json = nlohmann::json;

bool ParseCount(std::string_view text, int& out, int max = INT_MAX) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc{} || ptr != end || value < 0 || value > max) return false;
  out = value;
  return true;
}

// Each reader returns an empty string when it took the value, else what the value should have been.
using Reader = std::function<std::string(const Json&, AdsConfig&)>;

Reader CountField(int AdsConfig::*field, int max = INT_MAX) {
  return [field, max](const Json& v, AdsConfig& c) -> std::string {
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

std::string_view ShowOutcomeName(ShowOutcome outcome) {
  switch (outcome) {
    case ShowOutcome::WatchedToReward:
      return "reward";
    case ShowOutcome::ClosedEarly:
      return "closed-early";
    case ShowOutcome::FailedToShow:
      return "fail-show";
  }
  return "reward";
}

bool ParseShowOutcome(std::string_view word, ShowOutcome& out) {
  for (ShowOutcome o : {ShowOutcome::WatchedToReward, ShowOutcome::ClosedEarly, ShowOutcome::FailedToShow}) {
    if (word == ShowOutcomeName(o)) {
      out = o;
      return true;
    }
  }
  return false;
}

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
    const std::string want = it->second(value, config);
    if (!want.empty()) log.Error(where + "key \"" + key + "\" must be " + want + "; keeping its default");
  }
  return config;
}

bool ApplyAdsOption(AdsConfig& config, std::string_view option) {
  const auto eq = option.find('=');
  const std::string_view name = option.substr(0, eq);
  const std::string_view value = eq == std::string_view::npos ? std::string_view{} : option.substr(eq + 1);
  const bool hasValue = eq != std::string_view::npos;
  AdsConfig next = config;
  bool ok = false;
  if (name == "--ads-load" && hasValue) {
    ok = value == "ok" || value == "fail";
    next.loadFails = value == "fail";
  } else if (name == "--ads-show" && hasValue) {
    ok = ParseShowOutcome(value, next.showOutcome);
  } else if (name == "--ads-init-delay" && hasValue) {
    ok = ParseCount(value, next.initDelayFrames);
  } else if (name == "--ads-load-delay" && hasValue) {
    ok = ParseCount(value, next.loadDelayFrames);
  } else if (name == "--ads-show-duration" && hasValue) {
    ok = ParseCount(value, next.showDurationFrames, kMaxShowDurationFrames);
  } else if (name == "--ads-worker-thread" && !hasValue) {
    ok = true;
    next.deliverFromWorkerThread = true;
  }
  if (ok) config = std::move(next);
  return ok;
}

}  // namespace host
