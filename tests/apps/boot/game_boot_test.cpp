// The one boot of both programs: the shipped ads settings, the program's preparation and its refusals.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "apps/boot/game_boot.h"
#include "apps/sim/shipped_content.h"
#include "apps/sim/sim_app.h"
#include "apps/sim/sim_options.h"
#include "game/shell/ui.h"
#include "host/ads.h"
#include "host/ads_config.h"
#include "host/camera.h"
#include "host/log.h"
#include "support/world.h"

namespace {

using Tidewell::Boot::BootGame;
using Tidewell::Boot::BootSettings;

// Boots the whole game through BootGame, with preferences in a temporary folder, and compares what
// comes up with the ads file read here on its own. SetUp fills `settings` and `shipped`; a test
// then adjusts `settings`, boots, and looks at the engine, the UI instance or the error text. The
// runner is started through StartApp on the same folder to show that it reads the same file.
class GameBoot : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.engine.dataFolder = prefs.Path();
    settings.engine.echoLog = false;
    host::Log quiet;
    quiet.SetEcho(false);
    shipped = host::LoadAdsConfig(std::string(TIDEWELL_CONTENT_DIR) + "/ads.json", quiet);
  }

  // gtest builds a new fixture for each test, so no test sees another's preferences; as a member
  // it also outlives the games booted in the test bodies.
  testing_support::TempFolder prefs;
  BootSettings settings;
  host::AdsConfig shipped;
};

// The window used to start on the service's built-in settings while the runner read the shipped file;
// now both read it.
TEST_F(GameBoot, TheWindowAndTheRunnerStartOnTheShippedAdsSettings) {
  // With an empty list here, a boot that skipped the file would still match and the comparisons
  // below would prove nothing.
  ASSERT_FALSE(shipped.testDeviceIds.empty()) << "the shipped file names test devices, the defaults none";
  std::string error;
  {
    // Lives only in this block, so the game is gone before the runner starts on the same
    // preferences folder.
    std::optional<Tidewell::Boot::BootedGame> game = BootGame(settings, sim_testing::Shipped(), error);
    ASSERT_TRUE(game) << error;
    EXPECT_EQ(game->engine->GetAds().Config().testDeviceIds, shipped.testDeviceIds);
    // No frame runs between the boot and this check.
    ASSERT_TRUE(Tidewell::Snake::UI::Instance()) << "the main scene is built at once";
    EXPECT_EQ(Tidewell::Snake::UI::Instance()->testDeviceIds, shipped.testDeviceIds)
        << "read before the shell took its ad settings";
  }
  Tidewell::Sim::SimOptions options;
  options.prefs = prefs.Path().string();
  auto runner = Tidewell::Sim::StartApp(options, sim_testing::Shipped(), false, error);
  ASSERT_TRUE(runner) << error;
  EXPECT_EQ(runner->GetAds().Config().testDeviceIds, shipped.testDeviceIds);
  EXPECT_EQ(runner->GetAds().Config().showOutcome, shipped.showOutcome);
}

TEST_F(GameBoot, TheProgramsOwnAdsOutcomesGoOnTopOfTheShippedOnes) {
  // Changes one field only, which tells adding from replacing: loadFails has to come from here
  // while testDeviceIds still comes from the file.
  settings.ads = [](host::AdsConfig& ads) { ads.loadFails = true; };
  std::string error;
  std::optional<Tidewell::Boot::BootedGame> game = BootGame(settings, sim_testing::Shipped(), error);
  ASSERT_TRUE(game) << error;
  EXPECT_TRUE(game->engine->GetAds().Config().loadFails);
  EXPECT_EQ(game->engine->GetAds().Config().testDeviceIds, shipped.testDeviceIds);
}

TEST_F(GameBoot, ThePreparationComesFirstAndMayStopTheBoot) {
  // Starts as true, so a preparation that is never called fails the check below.
  bool sawShell = true;
  settings.prepare = [&](host::Engine& engine, std::string&) {
    sawShell = Tidewell::Snake::UI::Instance() != nullptr;
    engine.GetScreen().SetSize(300, 500);
    return true;
  };
  std::string error;
  {
    // Must end with this block, or the null check on the UI further down would meet this game's
    // shell.
    std::optional<Tidewell::Boot::BootedGame> game = BootGame(settings, sim_testing::Shipped(), error);
    ASSERT_TRUE(game) << error;
    EXPECT_FALSE(sawShell) << "nothing is built before the preparation";
    EXPECT_EQ(game->engine->GetScreen().Width(), 300);
  }

  // This `error` is the hook's parameter and hides the test's string, so the comparison below
  // holds only if BootGame hands the message on.
  settings.prepare = [](host::Engine&, std::string& error) {
    error = "the store is taken";
    return false;
  };
  EXPECT_FALSE(BootGame(settings, sim_testing::Shipped(), error));
  EXPECT_EQ(error, "the store is taken");
  EXPECT_FALSE(Tidewell::Snake::UI::Instance());

  // Without the hook, the refusal that follows can come only from the level's name.
  settings.prepare = {};
  settings.level = "Moon";
  error.clear();
  EXPECT_FALSE(BootGame(settings, sim_testing::Shipped(), error));
  EXPECT_EQ(error, "there is no level \"Moon\"");
}

}  // namespace
