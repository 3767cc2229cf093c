// The menus on the shipped content: the first launch's name, settings, sound switches and the map.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/scenes/main_flow_fixture.h"
#include "content/scenes/map_screen.h"
#include "content/scenes/settings_panel.h"
#include "game/input/input_manager.h"
#include "game/progress/snake_level.h"
#include "game/screens/level_view.h"
#include "game/screens/map_scale.h"
#include "game/screens/pinch_zoom.h"
#include "game/screens/unlock_item_view.h"
#include "host/ui.h"
#include "support/input_script.h"

namespace main_flow {
namespace {

namespace Content = Tidewell::Content;

// Drives the shipped menus by presses, typed text and scripted touches, and checks the outcome in
// three places: what the interface shows, what the preferences hold and what the game's own
// objects report. Each test begins with StartApp, then either closes the welcome itself or lets
// ToMap lead on to the map. Preferences are the state shared between launches: Restart followed by
// a second StartApp plays a later launch, which has to read back what the first one stored. Paths
// inside a settings panel are joined from panel and part, since the start screen and the settings
// screen each hold such a panel.
std::string In(const char* panel, const char* part) {
  return std::string(panel) + "/" + part;
}

class MenusFlow : public MainFlow {
 protected:
  // The component is dereferenced at once, so the path must name the object that carries the
  // Button, not a child or a parent of it.
  host::Button& ButtonAt(const std::string& path) { return *At(path).GetComponent<host::Button>(); }
  host::Toggle& ToggleAt(const std::string& path) { return *At(path).GetComponent<host::Toggle>(); }
  // The fallback text keeps a key that was never written apart from one that holds an empty
  // string; the name test relies on this when it expects "".
  std::string Stored(const char* key) { return engine().GetPrefs().GetString(key, "<absent>"); }
  // The map hangs under a canvas of its own, apart from Shell().Canvas(). The two are switched
  // separately, so a test can find one enabled while the other is not.
  host::Canvas& MapCanvas() { return *Shell().Map()->GetObject().GetComponentInParent<host::Canvas>(); }
  int LitStars(const Snake::LevelView& view) {
    return static_cast<int>(std::count_if(view.stars.begin(), view.stars.end(),
                                          [](const host::Ref<host::Object>& s) { return s->ActiveSelf(); }));
  }
  // Keeps the shipped order, so entry i belongs to levels[i]. A level without a view leaves a null
  // in its place, which the caller has to check.
  std::vector<Snake::LevelView*> Views() {
    std::vector<Snake::LevelView*> out;
    for (const auto& level : Shipped()->levels)
      out.push_back(ViewOf(level->Name()));
    return out;
  }
};

TEST_F(MenusFlow, AFirstLaunchWaitsForANameOnTheStartScreenAndALaterOneDoesNot) {
  StartApp();
  Click(Paths::kWelcomeClose);
  EXPECT_TRUE(Shown(Paths::kStartSettings));
  EXPECT_EQ(At(Paths::kStartNameInput).GetComponent<host::TextInput>()->GetText(), "");
  // The disabled button and the note go together: both follow from the empty name, and both are
  // checked again after the edits below.
  EXPECT_FALSE(ButtonAt(Paths::kStartContinue).Interactable());
  EXPECT_TRUE(Shown(Paths::kStartNameNeeded));
  EXPECT_EQ(TextAt(Paths::kStartNameNeeded), "Type your name to play");
  // A press on the disabled control goes nowhere.
  Click(Paths::kStartContinue);
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kStartScreen));

  // Each edit the keyboard reports counts, before the edit is done.
  Click(Paths::kStartNameInput);
  host::TextInput* field = engine().GetInterface().FocusedInput();
  ASSERT_NE(field, nullptr);
  // The empty field with the keyboard shows where the typing goes, and blinks it.
  const std::string shown = std::string(Paths::kStartNameInput) + "/Text";
  // Holds only the changes: a frame with the same text as the last entry adds nothing, so 70
  // frames shrink to the few texts the blink went through.
  std::vector<std::string> seen;
  // The frame advances after each sample, so the first text is taken before any time has passed
  // since the press.
  for (int i = 0; i < 70; ++i, Frame())
    if (seen.empty() || seen.back() != TextAt(shown)) seen.push_back(TextAt(shown));
  // The caret is there at once, goes and comes back. A longer loop could catch further blinks and
  // would need a longer list here.
  EXPECT_EQ(seen, (std::vector<std::string>{"|", "", "|"}));
  EXPECT_FALSE(Shown(std::string(Paths::kStartNameInput) + "/Hint")) << "the hint gives way to the caret";
  // The false marks an edit still under way. One letter is enough to open Continue and to reach
  // the preferences.
  field->SetTextFromPlatform("A", false);
  EXPECT_TRUE(ButtonAt(Paths::kStartContinue).Interactable());
  EXPECT_FALSE(Shown(Paths::kStartNameNeeded));
  EXPECT_EQ(Stored("PlayerName"), "A");
  field->SetTextFromPlatform("Ann");
  EXPECT_EQ(Stored("PlayerName"), "Ann");
  // Clearing the field must take everything back: the rule follows the present text, not whether a
  // name was ever given.
  Type(Paths::kStartNameInput, "");
  EXPECT_FALSE(ButtonAt(Paths::kStartContinue).Interactable());
  EXPECT_TRUE(Shown(Paths::kStartNameNeeded));
  EXPECT_EQ(Stored("PlayerName"), "") << "an empty name is stored too";
  Type(Paths::kStartNameInput, "Ann");
  Click(Paths::kStartContinue);
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kMapScreen));
  EXPECT_EQ(TextAt(Paths::kMapPlayerName), "Ann");

  Frame();
  Restart();
  StartApp();
  Click(Paths::kWelcomeClose);
  // The name stored before the restart is enough: nothing is typed in this launch, and Continue is
  // open from the start.
  EXPECT_FALSE(Shown(Paths::kStartSettings));
  EXPECT_TRUE(ButtonAt(Paths::kStartContinue).Interactable());
  Click(Paths::kStartContinue);
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kMapScreen));
}

TEST_F(MenusFlow, TheStyleTogglesSelectOnlyTheStyleSwitchedOnAndTheSettingsShowWhatIsStored) {
  StartApp();
  ToMap();
  Click(Paths::kMapSettings);
  const std::string panel = Paths::kSettingsPanel;
  const std::string arrow = In(Paths::kSettingsPanel, Content::SettingsPaths::kArrow);
  const std::string target = In(Paths::kSettingsPanel, Content::SettingsPaths::kTarget);
  const std::string joystick = In(Paths::kSettingsPanel, Content::SettingsPaths::kJoystick);
  const std::string name = In(Paths::kSettingsPanel, Content::SettingsPaths::kName);
  EXPECT_TRUE(ToggleAt(arrow).IsOn()) << "the default style";
  // The mark is an object of its own, so it is checked besides IsOn: the state could be right
  // while the picture is wrong.
  EXPECT_TRUE(Shown(arrow + "/On"));
  // Nothing in this test has typed a name yet; this one was given on the way through ToMap.
  EXPECT_EQ(At(name).GetComponent<host::TextInput>()->GetText(), "Tester");

  Click(target);
  // The fallback of -1 is no style's number, so a missing key cannot pass for a stored choice.
  EXPECT_EQ(engine().GetPrefs().GetInt("InputStyle", -1), 1);
  // The running input manager has to change along with the preference, without a new launch.
  EXPECT_EQ(Snake::InputManager::Instance()->InputStyle(), Snake::InputStyle::Target);
  EXPECT_TRUE(ToggleAt(target).IsOn());
  EXPECT_FALSE(ToggleAt(arrow).IsOn());
  EXPECT_TRUE(Shown(target + "/On"));
  EXPECT_FALSE(Shown(arrow + "/On"));
  // Pressing the toggle that is on keeps it on.
  Click(target);
  EXPECT_TRUE(ToggleAt(target).IsOn());
  EXPECT_EQ(engine().GetPrefs().GetInt("InputStyle", -1), 1);

  // From one style to another: the toggle going off must not bring its own style back.
  Click(joystick);
  EXPECT_EQ(engine().GetPrefs().GetInt("InputStyle", -1), 2);
  EXPECT_TRUE(ToggleAt(joystick).IsOn());
  EXPECT_FALSE(ToggleAt(target).IsOn());
  // Ends on a style other than the default, so the checks after reopening and after the restart
  // cannot pass on the default alone.
  Click(target);

  // The name given here is stored too, and shown on the map.
  Type(name, "Rae");
  EXPECT_EQ(Stored("PlayerName"), "Rae");
  Click(Paths::kSettingsBack);
  EXPECT_EQ(TextAt(Paths::kMapPlayerName), "Rae");
  Click(Paths::kMapSettings);
  EXPECT_TRUE(ToggleAt(target).IsOn());
  EXPECT_FALSE(ToggleAt(arrow).IsOn());
  EXPECT_FALSE(ToggleAt(joystick).IsOn());
  EXPECT_EQ(At(name).GetComponent<host::TextInput>()->GetText(), "Rae");

  // A later launch reads both back.
  Frame();
  Restart();
  StartApp();
  Click(Paths::kWelcomeClose);
  // This time the settings are reached from the start screen, not from the map.
  Click(Paths::kStartOpenSettings);
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kSettingsScreen));
  EXPECT_TRUE(ToggleAt(target).IsOn());
  EXPECT_EQ(At(name).GetComponent<host::TextInput>()->GetText(), "Rae");
}

TEST_F(MenusFlow, TheSoundSwitchesStoreTheirStateAndShowItOnWhicheverPanelIsUp) {
  StartApp();
  Click(Paths::kWelcomeClose);
  // Both panels have a sound switch under the same part name. They are different objects that show
  // one stored state.
  const std::string startSound = In(Paths::kStartSettings, Content::SettingsPaths::kSound);
  EXPECT_TRUE(Shown(startSound + "/On"));
  EXPECT_FALSE(Shown(startSound + "/Off"));
  Click(startSound);
  EXPECT_EQ(engine().GetPrefs().GetInt("SoundOn", -1), 0);
  EXPECT_FALSE(Shown(startSound + "/On"));
  EXPECT_TRUE(Shown(startSound + "/Off"));

  Type(Paths::kStartNameInput, "Tester");
  Click(Paths::kStartOpenSettings);
  const std::string sound = In(Paths::kSettingsPanel, Content::SettingsPaths::kSound);
  const std::string music = In(Paths::kSettingsPanel, Content::SettingsPaths::kMusic);
  EXPECT_TRUE(Shown(sound + "/Off")) << "the screen's own faces follow the stored state";
  EXPECT_FALSE(Shown(sound + "/On"));
  Click(music);
  EXPECT_EQ(engine().GetPrefs().GetInt("MusicOn", -1), 0);
  EXPECT_FALSE(Snake::SoundsSystem::Instance()->music->IsEnabled());
  EXPECT_TRUE(Shown(music + "/Off"));
  Click(music);
  // Sound has been off since the press on the start screen and music since the one above, so one
  // press each brings both back to 1.
  Click(sound);
  EXPECT_EQ(engine().GetPrefs().GetInt("MusicOn", -1), 1);
  EXPECT_EQ(engine().GetPrefs().GetInt("SoundOn", -1), 1);
  EXPECT_TRUE(Snake::SoundsSystem::Instance()->music->IsEnabled());
  EXPECT_TRUE(Shown(sound + "/On"));
  EXPECT_TRUE(Shown(music + "/On"));
}

TEST_F(MenusFlow, AFirstLaunchMapShowsTheFirstLevelToPlayAndTheOthersLocked) {
  StartApp();
  ToMap();
  const auto views = Views();
  // The count over all views and the check on the first one together prove that the first level is
  // highlighted and no other.
  int highlighted = 0;
  for (std::size_t i = 0; i < views.size(); ++i) {
    ASSERT_NE(views[i], nullptr);
    const auto& level = Shipped()->levels[i];
    SCOPED_TRACE(level->Name());
    // A level of another kind earns no stars, so the object that holds its stars is expected to be
    // hidden.
    const bool snake = std::dynamic_pointer_cast<Snake::SnakeLevel>(level) != nullptr;
    EXPECT_EQ(views[i]->playButton->GetObject().ActiveSelf(), i == 0);
    EXPECT_EQ(views[i]->stars[0]->Parent()->ActiveSelf(), snake);
    EXPECT_EQ(LitStars(*views[i]), 0);
    EXPECT_FALSE(views[i]->locked->ActiveSelf());
    highlighted += views[i]->currentLevelHighlight->ActiveSelf() ? 1 : 0;
  }
  EXPECT_EQ(highlighted, 1);
  EXPECT_TRUE(views[0]->currentLevelHighlight->ActiveSelf());
  // The number in the title is the place in the list counted from one: index 1 gives "Level 2".
  EXPECT_EQ(views[1]->title->GetText(), "Level 2:\nCity Park");
}

TEST_F(MenusFlow, StoredStarsOpenTheNextLevelAndShowOnTheMap) {
  StartApp();
  // Written before the map is opened, so the map shows the stars without the level having been
  // played.
  engine().GetPrefs().SetInt("Beach.Stars", 2);
  ToMap();
  EXPECT_EQ(LitStars(*ViewOf("Beach")), 2);
  EXPECT_TRUE(ViewOf("Park")->playButton->GetObject().ActiveSelf());
  EXPECT_TRUE(ViewOf("Park")->currentLevelHighlight->ActiveSelf());
  EXPECT_FALSE(ViewOf("Beach")->currentLevelHighlight->ActiveSelf());
  EXPECT_FALSE(ViewOf("Harbour")->playButton->GetObject().ActiveSelf()) << "it waits for the bench too";
}

TEST_F(MenusFlow, ALevelPlayedFromTheMapShowsItsNewStarsOnTheWayBack) {
  StartApp();
  ToMap();
  EXPECT_FALSE(ViewOf("Park")->playButton->GetObject().ActiveSelf());
  // Counted before the press, so that lines logged earlier cannot satisfy the check after it.
  const int logged = log().Count(host::Log::Level::Info, "OnClickPlayLevel LevelView");
  PlayFromMap("Beach");
  EXPECT_EQ(log().Count(host::Log::Level::Info, "OnClickPlayLevel LevelView"), logged + 1);
  EXPECT_EQ(Snake::LevelController::Config(), Shipped()->FindLevel("Beach"));
  // Waits for the hero as well as the interface, because the steps below use the hero directly.
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kLevelUI) && Hero(); }, 30));
  EXPECT_FALSE(MapCanvas().IsEnabled()) << "the map would lie over the arena";
  Frame();
  // Ten items earn Beach its first star; the hero may find more on its way.
  LayTrashAhead(std::vector<Tidewell::Snake::TrashType>(10, Tidewell::Snake::TrashType::Organic));
  RunIntoTheWall();
  CloseUntilResults();
  ASSERT_GE(Total(Hero()->Trash()), 10);
  // The expected number is read from the level's record, not fixed at one: extra items on the way
  // may have earned more.
  const int stars = std::dynamic_pointer_cast<Snake::SnakeLevel>(Shipped()->FindLevel("Beach"))->Stars();
  ASSERT_GE(stars, 1);
  Click(Paths::kExit);
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kMapScreen); }, 30));
  Frame();
  EXPECT_TRUE(MapCanvas().IsEnabled());
  EXPECT_EQ(LitStars(*ViewOf("Beach")), stars);
  EXPECT_TRUE(ViewOf("Park")->playButton->GetObject().ActiveSelf());
  EXPECT_TRUE(ViewOf("Park")->currentLevelHighlight->ActiveSelf());
  // A second level from the same map must replace the configuration the first one left.
  PlayFromMap("Park");
  EXPECT_EQ(Snake::LevelController::Config(), Shipped()->FindLevel("Park"));
}

TEST_F(MenusFlow, TwoFingersZoomTheMapRelativeToWhereThePinchBegan) {
  StartApp();
  ToMap();
  Snake::MapScale& map = *Shell().Map();
  auto* pinch = At(Paths::kMapScreen).GetComponent<Snake::PinchZoom>();
  ASSERT_NE(pinch, nullptr);
  // Two presses bring the map down to scale 1, so the factor of the pinch can be read straight
  // from the scale.
  Click(Paths::kMapZoomOut);
  Click(Paths::kMapZoomOut);
  ASSERT_FLOAT_EQ(map.Scale(), 1);

  // The fingers move apart from 200 to 400 pixels in five frames and hold there; the first lifts on the
  // sixth frame, the second three frames later.
  auto pinchOut = [&](float from, float to) {
    testing_support::InputScript s;
    // The path begins on the next frame, so the first Step after this call plays its first
    // position.
    const std::int64_t f = engine().GetTime().FrameCount() + 1;
    for (int finger = 0; finger < 2; ++finger) {
      // The fingers lie half the distance to either side of 360: a distance of 200 puts them at
      // 260 and 460, one of 400 at 160 and 560.
      const float side = finger == 0 ? -0.5f : 0.5f;
      std::vector<host::Vec2> path;
      // Six positions make five moves; from 200 to 400 each move widens the distance by 40.
      for (int i = 0; i <= 5; ++i)
        path.push_back({360 + side * (from + (to - from) * static_cast<float>(i) / 5), 640});
      // The first finger gets no extra positions and the second gets three copies of its last, so
      // the paths are six and nine frames long.
      for (int i = 0; i < finger * 3; ++i)
        path.push_back(path.back());
      s.FingerPath(f, path, finger);
    }
    engine().GetInput().SetScript(std::move(s));
  };
  pinchOut(200, 400);
  Step(6);
  EXPECT_TRUE(pinch->Scaling());
  // The distance went from 200 to 400, a factor of 2 on the scale of 1 at which the pinch began.
  EXPECT_FLOAT_EQ(map.Scale(), 2);
  // Blocker and scrolling swap for the length of the pinch, and swap back as soon as one finger is
  // up.
  EXPECT_TRUE(pinch->blocker->IsEnabled());
  EXPECT_FALSE(pinch->scrollRect->IsEnabled());
  Step();
  EXPECT_FALSE(pinch->Scaling()) << "the first finger is up";
  EXPECT_FLOAT_EQ(map.Scale(), 2);
  EXPECT_FALSE(pinch->blocker->IsEnabled());
  EXPECT_TRUE(pinch->scrollRect->IsEnabled());

  // Doubling again from 2 asks for 4; the largest zoom is 3.
  Step(4);
  // The same movement now starts from scale 2: what counts is the ratio to the distance at the
  // start of this pinch.
  pinchOut(200, 400);
  Step(6);
  EXPECT_FLOAT_EQ(map.Scale(), 3);
  // With the six steps above this makes ten frames, one more than the second finger's nine
  // positions.
  Step(4);
  EXPECT_FALSE(pinch->Scaling());
}

TEST_F(MenusFlow, HighlightingADecorationShowsTheMapOverWhateverScreenIsUp) {
  StartApp();
  Click(Paths::kWelcomeClose);
  const auto decorations = Content::MapDecorations(*Shipped());
  ASSERT_FALSE(decorations.empty());
  const auto& item = decorations.front();
  std::vector<Snake::UnlockItemView*> views;
  // The true asks for inactive objects too; a locked item's view is inactive and would be missed
  // without it.
  for (auto* v : Shell().Map()->GetObject().GetComponentsInChildren<Snake::UnlockItemView>(true)) {
    if (v->Item() == item) views.push_back(v);
  }
  ASSERT_EQ(views.size(), 1u);
  const float scale = Shell().Map()->Scale();

  // The first part of the sequence runs as it is started: the checks below hold before any Step.
  auto running = Shell().StartSequence(Shell().Map()->Highlighting(item));
  EXPECT_FALSE(Shell().Canvas()->IsEnabled());
  EXPECT_TRUE(MapCanvas().IsEnabled());
  EXPECT_FLOAT_EQ(Shell().Map()->Scale(), Content::kMapItemZoom);
  EXPECT_FALSE(views[0]->GetObject().ActiveSelf()) << "the locked look first";
  // Remembers that the view was seen at least once, since a blink may be in its dark half on any
  // single frame.
  bool shownUnlocked = false;
  int frames = 0;
  // The limit of 300 only ends the loop if the sequence never does; a normal run stops well before
  // it.
  for (; frames < 300 && running.IsRunning(); ++frames) {
    Step();
    shownUnlocked = shownUnlocked || views[0]->GetObject().ActiveSelf();
  }
  EXPECT_TRUE(shownUnlocked) << "it blinks";
  // At 60 frames a second 2.3 s are 138 frames; three either way are allowed for the start and the
  // end.
  EXPECT_NEAR(frames, 138, 3) << "2.3 s";
  EXPECT_TRUE(Shell().Canvas()->IsEnabled());
  // The zoom and the screen from before come back, so a highlight can be started from any screen
  // without moving the player.
  EXPECT_FLOAT_EQ(Shell().Map()->Scale(), scale);
  EXPECT_EQ(Shell().CurrentScreen(), &At(Paths::kStartScreen));

  // An item the map has no anchor for changes nothing.
  const auto character =
      std::find_if(Shipped()->unlockItems.begin(), Shipped()->unlockItems.end(), [&](const auto& i) {
        return std::find(decorations.begin(), decorations.end(), i) == decorations.end();
      });
  ASSERT_NE(character, Shipped()->unlockItems.end());
  auto none = Shell().StartSequence(Shell().Map()->Highlighting(*character));
  // The sequence is over as soon as it is started, and the screen's canvas was not switched off.
  EXPECT_FALSE(none.IsRunning());
  EXPECT_TRUE(Shell().Canvas()->IsEnabled());
}

}  // namespace
}  // namespace main_flow
