// The app from the welcome page through a level to its results, popups, pause, hint and screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/scenes/arena_templates.h"
#include "content/scenes/interface_kit.h"
#include "content/scenes/main_flow_fixture.h"
#include "game/arena/camera_shaker.h"
#include "game/progress/economy.h"
#include "game/progress/snake_level.h"
#include "game/screens/snake_game_over.h"
#include "host/camera.h"
#include "host/capture.h"
#include "host/format.h"
#include "host/render.h"
#include "host/ui.h"

namespace main_flow {
namespace {

// The welcome page lies over the start screen without being a screen of its own: the start screen
// is already current and the history is empty.
TEST_F(MainFlow, StartsOnTheWelcomePageOverTheStartScreenWithTheMenuMusicRising) {
  StartApp();
  EXPECT_TRUE(Shown(Paths::kWelcomePage));
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kStartScreen));
  EXPECT_EQ(Shell().HistorySize(), 0u);
  for (const char* hidden :
       {Paths::kMapScreen, Paths::kSettingsScreen, Paths::kLoadingScreen, Paths::kLevelUI, Paths::kResults})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  EXPECT_EQ(MusicClip(), "menu_theme");
  // The source's volume is read after the first frame and again ten frames later to catch the
  // rise. MusicVolume is a separate reading and has to be at 1 whatever point the rise has
  // reached.
  const float first = Snake::SoundsSystem::Instance()->music->Volume();
  Step(10);
  EXPECT_GT(Snake::SoundsSystem::Instance()->music->Volume(), first);
  EXPECT_EQ(Snake::SoundsSystem::Instance()->MusicVolume(), 1);
  // No level is chosen yet, and the level controller's object stays switched off until one is
  // played.
  EXPECT_FALSE(Snake::SnakeLevelController::Config());
  EXPECT_FALSE(Controller()->GetObject().ActiveSelf());
  EXPECT_EQ(log().Count(host::Log::Level::Error), 0);
}

// Going forward adds the screen being left to the history and going back takes one off: the map
// makes it 1, the settings 2, and two steps back return to the start screen with 0.
TEST_F(MainFlow, TheControlsMoveThroughTheScreensWithABackHistory) {
  StartApp();
  ToMap();
  EXPECT_FALSE(Shown(Paths::kWelcomePage));
  EXPECT_FALSE(Shown(Paths::kStartScreen));
  EXPECT_EQ(Shell().HistorySize(), 1u);
  Click(Paths::kMapSettings);
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kSettingsScreen));
  EXPECT_EQ(Shell().HistorySize(), 2u);
  Click(Paths::kSettingsBack);
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kMapScreen));
  Click(Paths::kMapBack);
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kStartScreen));
  EXPECT_EQ(Shell().HistorySize(), 0u);

  // The current screen shown again goes on the history too, so one step back shows it again.
  Click(Paths::kStartContinue);
  // Shown over itself, the map puts a second entry on top of the start screen's, so the step back
  // lands on the map and not on the start screen.
  Shell().ShowScreen(&At(Paths::kMapScreen));
  EXPECT_EQ(Shell().HistorySize(), 2u);
  Click(Paths::kMapBack);
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kMapScreen));
  // The start screen always begins a fresh history.
  Shell().ShowScreen(&At(Paths::kStartScreen));
  // Showing the start screen directly, not through a back control, still empties the history, so
  // nothing from an earlier round can be stepped back to.
  EXPECT_EQ(Shell().HistorySize(), 0u);
}

TEST_F(MainFlow, ATabletShapedScreenGetsTheTabletViewInTheMenuAndInTheArena) {
  struct Case {
    int width, height;
    bool tablet;
  };
  // What counts is the shape, not the number of pixels, and either way up: 2048 x 1536 and 1536 x
  // 2048 are both 4:3 and count as tablets, while 1920 x 1080 has more pixels across than the
  // upright tablet and does not.
  const Case cases[] = {
      {2048, 1536, true}, {2732, 2048, true}, {1536, 2048, true}, {1920, 1080, false}, {720, 1280, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    // Every case begins with a restart, because StartApp sets the screen size before it loads the
    // main scene and the view is chosen for that size.
    Restart();
    StartApp(c.width, c.height);
    EXPECT_EQ(Shell().IsiPad(), c.tablet);
    const float size = c.tablet ? 4.8f : Tidewell::Content::kArenaCameraSize;
    ASSERT_NE(host::Camera::Main(engine()), nullptr);
    EXPECT_FLOAT_EQ(host::Camera::Main(engine())->OrthographicSize(), size);
    // The level is started through the shell, without the map. The camera is then looked up again,
    // so the size is checked on whichever one is the main camera in the arena.
    Shell().PlayLevel(Shipped()->FindLevel("Beach"));
    ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kLevelUI); }, 30));
    EXPECT_FLOAT_EQ(host::Camera::Main(engine())->OrthographicSize(), size) << "the arena keeps the view";
    // The chosen level outlives the engine, so it is left before the next case restarts.
    Controller()->ExitToMenu();
  }
}

// Every screen and control of the menu keeps inside the screen, on a phone and on a tablet, and every
// label can be read and every picture is one the game has.
TEST_F(MainFlow, EveryElementLiesOnScreenWithReadableText) {
  for (auto [w, h] : {std::pair{720, 1280}, std::pair{2048, 1536}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    Restart();
    StartApp(w, h);
    const host::PixelRect screen{{0, 0}, {static_cast<float>(w), static_cast<float>(h)}};
    int checked = 0;
    // No screen is opened by a click here, so the walk from the shell's object has to reach the
    // hidden screens too, with their layout as it stands.
    for (host::UIRect* rect : Shell().GetObject().GetComponentsInChildren<host::UIRect>(true)) {
      const host::PixelRect r = rect->WorldRect();
      const std::string name = rect->GetObject().Name();
      // A backdrop is cropped at two edges on purpose: it covers the screen whatever its shape.
      if (rect->GetObject().GetComponent<Tidewell::Content::CoverArea>()) {
        // The test is turned round for a backdrop: the screen's corners must lie inside the
        // picture, not the picture's inside the screen.
        EXPECT_TRUE(r.Contains(screen.min) && r.Contains(screen.max))
            << name << " leaves the screen's edge bare";
        // Backdrops skip the checks below and are left out of the count as well.
        continue;
      }
      // This is an assertion, so the first element off the screen ends the whole test, with the
      // sizes not yet tried.
      ASSERT_TRUE(screen.Contains(r.min) && screen.Contains(r.max)) << name;
      if (const auto* text = rect->GetObject().GetComponent<host::Text>()) {
        EXPECT_GE(text->fontSize, 16) << name;
        EXPECT_GT(r.Height(), 0) << name;
        for (const std::string& inline_sprite : text->spriteSheet)
          EXPECT_TRUE(engine().GetSprites().Contains(inline_sprite)) << name << " inlines " << inline_sprite;
      }
      if (const auto* image = rect->GetObject().GetComponent<host::Image>()) {
        // An image without a sprite name is allowed, as a plain coloured area; a name that is
        // given must be registered.
        EXPECT_TRUE(image->sprite.empty() || engine().GetSprites().Contains(image->sprite))
            << name << " shows \"" << image->sprite << "\", which is not registered";
      }
      ++checked;
    }
    // Guards against a walk that finds next to nothing, in which case every check in the loop
    // would pass without having been made.
    EXPECT_GT(checked, 50);
  }
}

// Follows a first run from the tap on the map to the results. The order matters: the prefs are
// read while the death pause runs, the results after it, and the figures on the screen are
// compared with the hero, who is still there behind them.
TEST_F(MainFlow, AFirstPlayLoadsTheLevelThenTheSharedSceneAndShowsTheRunOnTheResults) {
  StartApp();
  const auto level = std::dynamic_pointer_cast<Snake::SnakeLevel>(Shipped()->FindLevel("Beach"));
  ToMap();
  PlayFromMap("Beach");
  // The chosen level is the very object from the content, not a copy, so the scores read from it
  // further down are those of this run.
  EXPECT_EQ(Snake::LevelController::Config(), level);
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kLoadingScreen));
  EXPECT_EQ(Snake::SoundsSystem::Instance()->MusicVolume(), 0) << "the menu music fades out";
  // Which scenes are loaded on each frame until the level interface shows.
  std::vector<std::vector<std::string>> loads;
  // The set is noted before each frame and only when it differs from the last one noted, so the
  // list holds the changes in order however many frames each load takes.
  ASSERT_TRUE(SceneSetsUntilLevelUI(loads));
  // The level's own scene comes before the shared one, and the interface shows only when both are
  // there.
  EXPECT_EQ(loads, (std::vector<std::vector<std::string>>{
                       {"Main"}, {"Main", "Level_Beach"}, {"Main", "Level_Beach", "SnakeLevel"}}));
  EXPECT_EQ(MusicClip(), "level_calm");
  EXPECT_EQ(Snake::SoundsSystem::Instance()->MusicVolume(), 1);
  EXPECT_FALSE(Shown(Paths::kLoadingScreen));

  // Nothing moves until the player steers.
  Snake::Hero* hero = Hero();
  ASSERT_NE(hero, nullptr);
  const host::Vec3 start = hero->GetObject().Position();
  // A full second without a finger on the screen: neither the hero nor its clock may start.
  Step(60);
  EXPECT_EQ(hero->GetObject().Position(), start);
  EXPECT_EQ(hero->MovingTime(), 0);

  // The three items lie 2, 3 and 4 units to the hero's right, on its way to the wall.
  LayTrashAhead({Tidewell::Snake::TrashType::Organic, Tidewell::Snake::TrashType::Paper,
                 Tidewell::Snake::TrashType::Paper});
  Steer({1, 0});
  ASSERT_TRUE(FramesUntil([&] { return hero->IsStuck(); }));
  Lift();
  Frame();
  const auto* shaker = host::Camera::Main(engine())->GetObject().GetComponentInParent<Snake::CameraShaker>();
  ASSERT_NE(shaker, nullptr);
  EXPECT_GT(shaker->range, 0.5f) << "the camera shakes";
  // Half a second of game time after the death the run is recorded, and the results come up.
  int pause = 0;
  // Counts the frames until the run is written, giving up at 60. At 60 frames a second the half
  // second is 30, and the allowance of 2 covers the frame already spent on lifting the finger.
  for (; pause < 60 && !engine().GetPrefs().HasKey(level->StarsKey()); ++pause)
    Frame();
  EXPECT_NEAR(pause, 30, 2);
  EXPECT_TRUE(engine().GetPrefs().HasKey(level->BestTrashCountKey()));
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kResults); }, 3));

  const auto counts = hero->Trash();
  const int total = Total(counts);
  // At least 3 and not exactly 3, since the level scatters trash of its own and the hero may pick
  // some up on the way.
  EXPECT_GE(total, 3);
  // The fallback of -1 tells a score that was never stored from a stored 0.
  EXPECT_EQ(engine().GetPrefs().GetInt(level->BestTrashCountKey(), -1), total);
  EXPECT_EQ(level->BestTrashCount(), total);
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kResults));
  EXPECT_FALSE(Shown(Paths::kBestScorePopup)) << "a first best is no new best";
  // The expected text is worked out from whole milliseconds: 65.3 seconds is 65300, which gives 1
  // minute and 5 seconds, shown as 1:05. The seconds always take two digits.
  const int ms = static_cast<int>(std::lround(hero->MovingTime() * 1000));
  EXPECT_EQ(TextAt("Results/Time"),
            host::Format("<sprite index=0> Time: <b>{0}:{1:00}</b>", ms / 60000 % 60, ms / 1000 % 60));
  EXPECT_EQ(TextAt("Results/Total"), "<sprite index=7> Total: <b>" + std::to_string(total) + "</b>");
  EXPECT_EQ(TextAt("Results/Best"), "Best Score: <b>" + std::to_string(total) + "</b>");
  // The icons those tags name: the clock at 0 and the total at 7.
  const auto& timeSheet = At("Results/Time").GetComponent<host::Text>()->spriteSheet;
  const auto& totalSheet = At("Results/Total").GetComponent<host::Text>()->spriteSheet;
  // The sizes are asserted first, as the tags' numbers are used as indexes into these lists.
  ASSERT_EQ(timeSheet.size(), 8u);
  ASSERT_EQ(totalSheet.size(), 8u);
  EXPECT_EQ(timeSheet[0], Tidewell::Content::UiSprites::kIconTime);
  EXPECT_EQ(totalSheet[7], Tidewell::Content::UiSprites::kIconTotal);
  // Nothing was collected before this run, so the stored totals must equal the run's own counts. A
  // kind's number is shown only when at least one was collected.
  for (int k = 0; k < Tidewell::Snake::kTrashKinds; ++k) {
    EXPECT_EQ(Snake::Economy::GetTrash(Tidewell::Snake::TrashFromIndex(k)), counts[k]) << k;
    const std::string counter =
        "Results/Counters/" + std::string(Tidewell::Snake::TrashTypeName(Tidewell::Snake::TrashFromIndex(k)));
    EXPECT_EQ(Shown(counter + "/Count"), counts[k] > 0) << k;
  }
  // The stars fill from the first: with 2 earned, Star1 and Star2 show and Star3 does not.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Shown("Results/Stars/Star" + std::to_string(i + 1)), i < level->CurrentStars()) << i;
  // The thresholds behind the stars control, which closes by itself.
  Click("Results/StarsInfo");
  EXPECT_TRUE(Shown("Results/StarsPopup"));
  EXPECT_EQ(TextAt("Results/StarsPopup/Requirement2/Value"), "25");
  // Four seconds at 60 frames each, and two frames to spare.
  Step(4 * 60 + 2);
  EXPECT_FALSE(Shown("Results/StarsPopup"));
  EXPECT_EQ(log().Count(host::Log::Level::Error), 0);
}

// Toxic trash ends the run before the wall does. The notice then holds everything back: neither
// the score nor the results may appear until it is closed.
TEST_F(MainFlow, AToxicDeathWaitsForTheToxicNoticeBeforeAnythingIsRecorded) {
  StartApp();
  ToMap();
  PlayFromMap("Beach");
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kLevelUI); }, 30));
  Frame();
  LayTrashAhead({Tidewell::Snake::TrashType::Paper, Tidewell::Snake::TrashType::Toxic});
  Steer({1, 0});
  ASSERT_TRUE(FramesUntil([&] { return Hero()->IsStuck(); }, 600));
  ASSERT_TRUE(Hero()->KilledByToxic());
  // A precondition, not a result: the check after the notice means something only if the hint was
  // still up at the death. The toxic item is therefore laid close by, 3 units ahead, and the run
  // must end within the hint's two seconds.
  ASSERT_TRUE(Shown("LevelUI/BoostHint")) << "the run ended while the hint was up";
  Lift();
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kToxicNotice); }, 40));
  EXPECT_FALSE(Shown("LevelUI/BoostHint")) << "no hint across the notice's card";
  // Two seconds is four times the usual death pause, so a notice that only delayed the recording
  // would be found out here.
  Step(120);
  EXPECT_TRUE(Shown(Paths::kToxicNotice));
  EXPECT_FALSE(engine().GetPrefs().HasKey("Beach.BestTrashCount"));
  EXPECT_FALSE(Shown(Paths::kResults));
  Click(Paths::kToxicClose);
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kResults); }, 5));
  // The score counts what was collected before the toxic item, so a toxic death still records its
  // run.
  EXPECT_EQ(engine().GetPrefs().GetInt("Beach.BestTrashCount", -1), Total(Hero()->Trash()));
}

TEST_F(MainFlow, ANewBestOverAnEarlierOneShowsTheBestScorePopupBeforeTheResults) {
  StartApp();
  // An earlier best of 1 has to be in place before the run, as a first best brings no popup. The
  // two papers laid out are enough to beat it.
  engine().GetPrefs().SetInt("Beach.BestTrashCount", 1);
  PlayToDeath("Beach", {Tidewell::Snake::TrashType::Paper, Tidewell::Snake::TrashType::Paper});
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kBestScorePopup); }, 40));
  Step(60);
  // A second later the results are still held back; the popup waits for a click and does not time
  // out.
  EXPECT_FALSE(Shown(Paths::kResults)) << "the popup is closed first";
  Click(Paths::kBestScoreClose);
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kResults); }, 5));
  EXPECT_GE(engine().GetPrefs().GetInt("Beach.BestTrashCount", -1), 2);
}

TEST_F(MainFlow, TwoNewGoldMedalsAreAnnouncedOneAfterTheOtherBeforeTheResults) {
  StartApp();
  // One short of the last threshold of organic and paper.
  engine().GetPrefs().SetInt("Trash[0].Total", 999);
  // Index 0 is organic and 1 is paper. One item of each lifts both totals from 999 to 1000 in the
  // same run, so two medals fall due together.
  engine().GetPrefs().SetInt("Trash[1].Total", 999);
  PlayToDeath("Beach", {Tidewell::Snake::TrashType::Organic, Tidewell::Snake::TrashType::Paper});
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kGoldMedalPopup); }, 40));
  EXPECT_EQ(TextAt("GoldMedalPopup/Card/Message"), "You have won a gold medal from the Organic monster!");
  EXPECT_EQ(At("GoldMedalPopup/Card/Monster").GetComponent<host::Image>()->sprite,
            Tidewell::Content::MonsterSprite(Tidewell::Snake::TrashType::Organic));
  Step(30);
  EXPECT_FALSE(Shown(Paths::kResults));
  Click(Paths::kGoldMedalClose);
  // Both medals use the same popup, so it takes a further frame after the closing click before it
  // is checked for the second message.
  Frame();
  ASSERT_TRUE(Shown(Paths::kGoldMedalPopup)) << "the second medal follows";
  EXPECT_EQ(TextAt("GoldMedalPopup/Card/Message"), "You have won a gold medal from the Paper monster!");
  EXPECT_FALSE(Shown(Paths::kResults));
  Click(Paths::kGoldMedalClose);
  // Only closing the last medal lets the results through.
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kResults); }, 3));
  EXPECT_FALSE(Shown(Paths::kGoldMedalPopup));
}

TEST_F(MainFlow, PlayAgainUnloadsBothScenesSharedFirstAndLoadsThemAgainWithAFreshHero) {
  StartApp();
  PlayToDeath("Beach");
  CloseUntilResults();
  const auto config = Snake::LevelController::Config();
  // The reference does not keep the hero alive, so it shows later whether the old one really went
  // with its scene.
  const host::Ref<Snake::Hero> oldHero = Hero();
  Click(Paths::kPlayAgain);
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kLoadingScreen));
  std::vector<std::vector<std::string>> loads;
  ASSERT_TRUE(SceneSetsUntilLevelUI(loads));
  // The first set is still the full one, because it is noted before any unloading is done. The
  // scenes then go one at a time, the last loaded first, and come back in the usual order.
  EXPECT_EQ(loads, (std::vector<std::vector<std::string>>{{"Main", "Level_Beach", "SnakeLevel"},
                                                          {"Main", "Level_Beach"},
                                                          {"Main"},
                                                          {"Main", "Level_Beach"},
                                                          {"Main", "Level_Beach", "SnakeLevel"}}));
  // The level stays chosen through the reload, unlike on the way out to the menu, so the same
  // object is played again.
  EXPECT_EQ(Snake::LevelController::Config(), config);
  EXPECT_FALSE(oldHero);
  ASSERT_NE(Hero(), nullptr);
  EXPECT_EQ(Hero()->MovingTime(), 0);
  EXPECT_EQ(Total(Hero()->Trash()), 0);
  EXPECT_TRUE(Controller()->GetObject().ActiveSelf());
}

TEST_F(MainFlow, ExitClearsTheLevelAtOnceAndShowsTheMenuWithItsMusicOnlyOnceBothScenesAreGone) {
  StartApp();
  // Opens Park, for the way back.
  engine().GetPrefs().SetInt("Beach.Stars", 1);
  PlayToDeath("Beach");
  CloseUntilResults();
  Click(Paths::kExit);
  // The choice is cleared in the click's own frame, while both scenes are still loaded and the
  // loading screen covers them.
  EXPECT_FALSE(Snake::LevelController::Config());
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kLoadingScreen));
  ASSERT_TRUE(FramesUntil(
      [&] {
        // These expectations sit inside the wait so that they are made on every frame while either
        // scene remains; a look at the end alone would miss a map or a tune that came too early.
        const bool levelGone = !engine().FindScene("Level_Beach") && !engine().FindScene("SnakeLevel");
        if (!levelGone) {
          EXPECT_NE(MusicClip(), "menu_theme");
          EXPECT_FALSE(Shown(Paths::kMapScreen));
        }
        // Both must hold together: the wait may not end on a map shown over a level still loaded.
        return levelGone && Shown(Paths::kMapScreen);
      },
      30));
  EXPECT_EQ(MusicClip(), "menu_theme");
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kMapScreen));
  EXPECT_FALSE(Controller()->GetObject().ActiveSelf());
  // The way back from the menu still works.
  PlayFromMap("Park");
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kLevelUI); }, 30));
  EXPECT_EQ(Snake::LevelController::Config()->Name(), "Park");
}

TEST_F(MainFlow, TheBoostHintShowsHalfASecondIntoTheLevelForTwoSeconds) {
  StartApp();
  Shell().PlayLevel(Shipped()->FindLevel("Beach"));
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kLevelUI); }, 30));
  // The hint is not there in the frame the level interface appears. It should come 30 frames
  // later, and the wait below allows 40.
  EXPECT_FALSE(Shown("LevelUI/BoostHint"));
  ASSERT_TRUE(FramesUntil([&] { return Shown("LevelUI/BoostHint"); }, 40));
  Step(60);
  EXPECT_TRUE(Shown("LevelUI/BoostHint"));
  // With the 60 frames before, this makes 130 since the hint appeared, just past the 120 that two
  // seconds take.
  Step(70);
  EXPECT_FALSE(Shown("LevelUI/BoostHint"));
}

TEST_F(MainFlow, ThePauseControlStopsGameTimeUntilResumed) {
  StartApp();
  Click(Paths::kWelcomeClose);
  Shell().PlayLevel(Shipped()->FindLevel("Beach"));
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kLevelUI); }, 30));
  Click(Paths::kPause);
  EXPECT_TRUE(Shown(Paths::kPausePanel));
  EXPECT_EQ(engine().GetTime().TimeScale(), 0);
  // The click is handled while the time scale is 0, so the panel's controls must not depend on
  // game time.
  Click("LevelUI/PausePanel/Card/Resume");
  EXPECT_FALSE(Shown(Paths::kPausePanel));
  EXPECT_EQ(engine().GetTime().TimeScale(), 1);
  // Leaving from the pause panel lets time run for the way out.
  Click(Paths::kPause);
  Click("LevelUI/PausePanel/Card/Exit");
  // Checked right after the click: with time still stopped, anything on the way out that waits on
  // game time would never finish.
  EXPECT_EQ(engine().GetTime().TimeScale(), 1);
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kMapScreen); }, 30));
  EXPECT_FALSE(engine().FindScene("SnakeLevel"));
}

}  // namespace
}  // namespace main_flow

namespace main_flow {
namespace {

TEST_F(MainFlow, TheSpaceKeyWritesAScreenshotIntoTheFolderBesideThePreferences) {
  StartApp();
  engine().GetCapture().SetRenderer([](const std::filesystem::path& file) {
    std::ofstream(file) << "png";
    return true;
  });
  // The input is queued by hand because Frame sends only clicks and the finger, not keys.
  host::FrameInput key;
  key.keys = {"space"};
  engine().GetInput().Queue(key);
  Step();
  // The folder is worked out from the preferences' own path, so the files land in the test's place
  // and not in a player's.
  const std::filesystem::path folder = engine().GetPrefs().File().parent_path() / "screenshots";
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  ASSERT_EQ(names.size(), 1u);
  // "iPad" + hour.minute.second, each without a leading zero, then ".png".
  const std::string& name = names[0];
  // The prefix is asserted first, which also makes the name long enough for the cut of the last
  // four letters below.
  ASSERT_EQ(name.rfind("iPad", 0), 0u) << name;
  ASSERT_EQ(name.substr(name.size() - 4), ".png") << name;
  // Takes off 4 letters at the front and 4 at the end: from iPad9.5.30.png, 14 letters long, the
  // middle 6 remain, 9.5.30, which split into 9, 5 and 30.
  std::istringstream parts(name.substr(4, name.size() - 8));
  std::vector<std::string> fields;
  for (std::string field; std::getline(parts, field, '.');)
    fields.push_back(field);
  ASSERT_EQ(fields.size(), 3u) << name;
  const int limits[] = {23, 59, 59};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string& f = fields[i];
    // Empty fields and anything but digits are ruled out before the conversion to a number, which
    // would throw on them.
    ASSERT_FALSE(f.empty()) << name;
    ASSERT_EQ(f.find_first_not_of("0123456789"), std::string::npos) << name;
    // A single 0 is right, as at midnight or on the full hour; 05 is not.
    EXPECT_FALSE(f.size() > 1 && f[0] == '0') << name << ": a leading zero";
    EXPECT_LE(std::stoi(f), limits[i]) << name;
  }
}

}  // namespace
}  // namespace main_flow
