// The ads settings file: shipped settings, every key, each outcome word, bad keys and unreadable files.
#include "host/ads_config.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <utility>

#include "host/log.h"
#include "support/world.h"

namespace {

using host::AdsConfig;
using host::ShowOutcome;
namespace fs = std::filesystem;

// Writes JSON text to a file in a temporary folder, loads it through host::LoadAdsConfig and
// checks both the settings that come back and the number of error lines logged. Each LoadText
// overwrites the same file, while the log keeps growing, so tests that load several texts clear
// the capture before each one. A key that is refused must cost exactly one error and leave the
// rest of the settings usable.
class AdsConfigFile : public ::testing::Test {
 protected:
  AdsConfigFile() { log.SetEcho(false); }
  AdsConfig LoadText(const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file.
    std::ofstream(file) << text;
    return host::LoadAdsConfig(file, log);
  }
  int Errors() const { return log.Count(host::Log::Level::Error); }

  testing_support::TempFolder folder;
  // Built from folder, so folder must stay declared above it: members are initialised in
  // declaration order.
  fs::path file = folder.Path() / "ads.json";
  host::Log log;
};

TEST_F(AdsConfigFile, ShippedSettingsLoadCleanly) {
  // The three parent_path calls strip the file name, host and tests, which leaves the project
  // root.
  const fs::path shipped =
      fs::path(__FILE__).parent_path().parent_path().parent_path() / "content/data/ads.json";
  const AdsConfig c = host::LoadAdsConfig(shipped, log);
  EXPECT_EQ(Errors(), 0);
  EXPECT_EQ(c.interstitialAdUnitId, "test-interstitial");
  EXPECT_EQ(c.rewardedAdUnitId, "test-rewarded");
  ASSERT_EQ(c.testDeviceIds.size(), 8u);
  // An id must keep to one letter case. Since the counts below come to 4 + 4 = 8, each id has
  // letters of exactly one case.
  int upper = 0, lower = 0;
  for (const std::string& id : c.testDeviceIds) {
    EXPECT_EQ(id.size(), 32u) << id;
    bool hasUpper = false, hasLower = false;
    for (char ch : id) {
      // The cast matters: a negative char passed to the cctype functions is undefined behaviour.
      EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(ch))) << id;
      hasUpper |= std::isupper(static_cast<unsigned char>(ch)) != 0;
      hasLower |= std::islower(static_cast<unsigned char>(ch)) != 0;
    }
    EXPECT_FALSE(hasUpper && hasLower) << id;
    upper += hasUpper;
    lower += hasLower;
  }
  EXPECT_EQ(upper, 4);
  EXPECT_EQ(lower, 4);
}

TEST_F(AdsConfigFile, EveryKeyIsRead) {
  const AdsConfig c = LoadText(R"({
    "initDelayFrames": 4, "loadDelayFrames": 0, "loadFails": true, "loadFailMessage": "Timeout",
    "showOutcome": "closed-early", "showFailMessage": "Busy", "showDurationFrames": 12,
    "interstitialAdUnitId": "i-1", "rewardedAdUnitId": "r-1", "testDeviceIds": ["a", "b"],
    "deliverFromWorkerThread": true})");
  EXPECT_EQ(Errors(), 0);
  EXPECT_EQ(c.initDelayFrames, 4);
  // Zero is an accepted delay, unlike the -1 among the bad keys below.
  EXPECT_EQ(c.loadDelayFrames, 0);
  EXPECT_TRUE(c.loadFails);
  EXPECT_EQ(c.loadFailMessage, "Timeout");
  EXPECT_EQ(c.showOutcome, ShowOutcome::ClosedEarly);
  EXPECT_EQ(c.showFailMessage, "Busy");
  EXPECT_EQ(c.showDurationFrames, 12);
  EXPECT_EQ(c.interstitialAdUnitId, "i-1");
  EXPECT_EQ(c.rewardedAdUnitId, "r-1");
  EXPECT_EQ(c.testDeviceIds, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(c.deliverFromWorkerThread);
}

// The settings file is the programs' only way to pick an outcome, so each word must reach its own (the
// default one too, with no error line as an unknown word would give).
TEST_F(AdsConfigFile, EachShowOutcomeWordIsRead) {
  const std::pair<const char*, ShowOutcome> words[] = {
      {"reward", ShowOutcome::WatchedToReward},
      {"closed-early", ShowOutcome::ClosedEarly},
      {"fail-show", ShowOutcome::FailedToShow},
  };
  for (const auto& [word, outcome] : words) {
    SCOPED_TRACE(word);
    log.ClearCapture();
    // For the word reward the pieces join to {"showOutcome": "reward"}.
    EXPECT_EQ(LoadText(std::string(R"({"showOutcome": ")") + word + "\"}").showOutcome, outcome);
    EXPECT_EQ(Errors(), 0);
  }
}

TEST_F(AdsConfigFile, BadKeyIsOneErrorAndKeepsItsDefault) {
  struct Case {
    const char* entry;
    const char* key;
  };
  // The entries cover an unknown key, wrong types, and numbers that are negative, fractional or
  // too large. 99999999999 does not fit a 32-bit int, so it must be refused rather than cut down.
  // For ["a", 7] the whole list falls back to its default; the good "a" is not kept.
  const Case cases[] = {
      {R"("loadDelayFrame": 3)", "loadDelayFrame"},  // misspelt
      {R"("loadDelayFrames": "3")", "loadDelayFrames"},
      {R"("loadDelayFrames": -1)", "loadDelayFrames"},
      {R"("loadDelayFrames": 2.5)", "loadDelayFrames"},
      {R"("loadDelayFrames": 99999999999)", "loadDelayFrames"},
      // A video that long would overflow a wait for its end.
      {R"("showDurationFrames": 2147483647)", "showDurationFrames"},
      {R"("showDurationFrames": 36001)", "showDurationFrames"},
      {R"("loadFails": 1)", "loadFails"},
      {R"("showOutcome": "skip")", "showOutcome"},
      {R"("testDeviceIds": ["a", 7])", "testDeviceIds"},
      {R"("testDeviceIds": "a")", "testDeviceIds"},
      {R"("rewardedAdUnitId": null)", "rewardedAdUnitId"},
  };
  const AdsConfig defaults;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    log.ClearCapture();
    // The good keys around the bad one still count.
    const AdsConfig got =
        LoadText(std::string("{\"initDelayFrames\": 5, ") + c.entry + ", \"loadFailMessage\": \"Timeout\"}");
    // This has to be an ASSERT: front() below needs at least one line in the log.
    ASSERT_EQ(Errors(), 1);
    const std::string line = log.Lines().front().text;
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    // The quotes are part of the search, so for the misspelt loadDelayFrame a line that names just
    // "loadDelayFrames" does not match.
    EXPECT_NE(line.find(std::string("\"") + c.key + "\""), std::string::npos) << line;
    // This key stands before the bad entry and loadFailMessage after it, so the loader must carry
    // on past the error.
    EXPECT_EQ(got.initDelayFrames, 5);
    EXPECT_EQ(got.loadDelayFrames, defaults.loadDelayFrames);
    EXPECT_EQ(got.showOutcome, defaults.showOutcome);
    EXPECT_EQ(got.testDeviceIds, defaults.testDeviceIds);
    EXPECT_EQ(got.rewardedAdUnitId, defaults.rewardedAdUnitId);
    EXPECT_EQ(got.loadFails, defaults.loadFails);
    EXPECT_EQ(got.loadFailMessage, "Timeout");
  }
}

TEST_F(AdsConfigFile, UnreadableFileKeepsAllDefaults) {
  // A cut-off object, an array, an empty file and a bare string. The first one sets loadFails
  // before it breaks off, and even that value must not reach the result.
  for (const char* text : {"{\"loadFails\": true", "[1, 2]", "", "\"text\""}) {
    SCOPED_TRACE(text);
    log.ClearCapture();
    EXPECT_FALSE(LoadText(text).loadFails);
    ASSERT_EQ(Errors(), 1);
    EXPECT_NE(log.Lines().front().text.find(file.string()), std::string::npos);
  }
  log.ClearCapture();
  // A file that does not exist gives the same result as an unreadable one: defaults and a single
  // error.
  EXPECT_EQ(host::LoadAdsConfig(folder.Path() / "absent.json", log).loadDelayFrames,
            AdsConfig{}.loadDelayFrames);
  EXPECT_EQ(Errors(), 1);
}

}  // namespace
