// The start screen: asking for a name on a first launch, and choosing and showing the steering style.
#include "game/screens/settings.h"

#include "game/behaviours/string_pref_text_view.h"
#include "game/input/input_manager.h"
#include "game/screens/start_screen.h"
#include "host/ui_fixture.h"

namespace {

using host::Object;
using host::TextInput;
using host::Toggle;
using host::Vec2;
using Tidewell::Snake::InputManager;
using Tidewell::Snake::InputStyle;
using Tidewell::Snake::Settings;
using Tidewell::Snake::StartScreen;
using Tidewell::Snake::StringPrefTextView;

// The start screen as the menu scene lays it out: a continue button and the settings panel with the three
// style toggles in one exclusive group and the name input, which reports to both the panel and the
// screen. Built whole, as a scene is, on a canvas of its own so that it can be built again after a
// relaunch.
class StartScreenTest : public ui_testing::UiTest {
 protected:
  static constexpr Vec2 kArrow{150, 150}, kTarget{350, 150}, kJoystick{550, 150}, kName{300, 350};

  void Launch() {
    engine().Build([&] {
      engine().CreateObject("Input").AddComponent<InputManager>();
      Object& root = MakeCanvas("Menu");
      Object& start = Element("Start", root, {0, 0}, {1080, 1920});
      screen = &start.AddComponent<StartScreen>();
      screen->continueButton = MakeButton("Continue", start, {100, 1000}, {300, 100}, clicks);
      panel = &Element("Settings", start, {0, 0}, {1080, 600});
      screen->settings = panel;
      settings = &panel->AddComponent<Settings>();
      auto& group = panel->AddComponent<host::ToggleGroup>();
      settings->arrowMode = MakeToggle("Arrow", kArrow, group);
      settings->targetMode = MakeToggle("Target", kTarget, group);
      settings->joystickMode = MakeToggle("Joystick", kJoystick, group);
      name = &Element("Name", *panel, kName - Vec2{200, 50}, {400, 100}).AddComponent<TextInput>();
      settings->playerNameInput = name;
      for (Toggle* t : Toggles())
        settings->BindControlMode(*t);
      settings->BindPlayerNameInput(*name);
      screen->BindPlayerNameInput(*name);
      view = &start.CreateChild("Greeting").AddComponent<StringPrefTextView>();
      view->prefsKey = "PlayerName";
      view->label = view->GetObject().AddComponent<host::Text>();
    });
    Step();
  }
  // A fresh engine on the same preferences folder, with everything written so far on disk.
  void Relaunch() {
    Step();
    Restart();
    Launch();
  }
  Toggle& MakeToggle(const char* n, Vec2 center, host::ToggleGroup& group) {
    auto& t = Element(n, *panel, center - Vec2{50, 50}, {100, 100}).AddComponent<Toggle>();
    t.SetGroup(&group);
    return t;
  }
  std::vector<Toggle*> Toggles() const {
    return {settings->arrowMode.Get(), settings->targetMode.Get(), settings->joystickMode.Get()};
  }
  // Which toggles are on, arrow, target, joystick.
  std::vector<bool> On() const {
    std::vector<bool> on;
    for (Toggle* t : Toggles())
      on.push_back(t->IsOn());
    return on;
  }
  void Reopen() {
    panel->SetActive(false);
    panel->SetActive(true);
  }
  bool CanContinue() const { return screen->continueButton->Interactable(); }
  std::string Stored(const char* key) { return engine().GetPrefs().GetString(key, "<absent>"); }
  // Taps the name field and types through the platform keyboard, one edit at a time.
  void Type(std::initializer_list<const char*> edits) {
    Click(kName);
    TextInput* focused = engine().GetInterface().FocusedInput();
    ASSERT_EQ(focused, name);
    for (const char* text : edits)
      focused->SetTextFromPlatform(text, false);
    focused->EndEdit();
  }

  StartScreen* screen = nullptr;
  Object* panel = nullptr;
  Settings* settings = nullptr;
  TextInput* name = nullptr;
  StringPrefTextView* view = nullptr;
};

TEST_F(StartScreenTest, FirstLaunchAsksForANameBeforeTheWayOnOpens) {
  Launch();
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(name->GetText(), "");
  EXPECT_FALSE(CanContinue());
  EXPECT_EQ(On(), (std::vector<bool>{true, false, false}));

  Type({"M", "Mi", "Mia"});
  EXPECT_TRUE(CanContinue());
  EXPECT_EQ(Stored("PlayerName"), "Mia");

  Type({"Mi", "M", ""});
  EXPECT_FALSE(CanContinue());
  EXPECT_EQ(Stored("PlayerName"), "");
  EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(StartScreenTest, ALaunchWithAStoredNameHidesThePanelAndOpensTheWay) {
  Launch();
  Type({"Mia"});
  Relaunch();
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_TRUE(CanContinue());
  EXPECT_EQ(view->label->GetText(), "Mia");

  // The greeting reads the store when shown, not in between.
  Settings::SetPlayerName("Zoe");
  EXPECT_EQ(view->label->GetText(), "Mia");
  view->GetObject().SetActive(false);
  view->GetObject().SetActive(true);
  EXPECT_EQ(view->label->GetText(), "Zoe");
}

TEST_F(StartScreenTest, ChoosingAStyleStoresItAndReopeningShowsWhatIsStored) {
  Launch();
  Type({"Mia"});
  std::vector<int> styleWrites;
  engine().GetPrefs().onWrite = [&](const std::string& key) {
    if (key == "InputStyle") styleWrites.push_back(engine().GetPrefs().GetInt(key, -1));
  };
  // The arrow toggle going off reports too; only the one switched on may pick the style, so the choice
  // is one write of the new style.
  Click(kTarget);
  EXPECT_EQ(styleWrites, std::vector<int>{1});
  EXPECT_EQ(InputManager::Instance()->InputStyle(), InputStyle::Target);
  EXPECT_EQ(On(), (std::vector<bool>{false, true, false}));

  panel->SetActive(false);
  InputManager::Instance()->SetInputStyle(InputStyle::Joystick);
  Settings::SetPlayerName("Zoe");
  panel->SetActive(true);
  EXPECT_EQ(On(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(name->GetText(), "Zoe");

  Click(kArrow);
  Relaunch();
  panel->SetActive(true);
  EXPECT_EQ(On(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(name->GetText(), "Zoe");
}

TEST_F(StartScreenTest, AStoredStyleOutsideTheKnownOnesSwitchesOnNoToggle) {
  engine().GetPrefs().SetInt("InputStyle", 5);
  Launch();
  EXPECT_EQ(On(), (std::vector<bool>{false, false, false}));
  Reopen();
  EXPECT_EQ(On(), (std::vector<bool>{false, false, false}));
}

}  // namespace
