#include "content/scenes/main_interface.h"

#include <algorithm>

#include "content/scenes/achievements_screen.h"
#include "content/scenes/bonus_interface.h"
#include "content/scenes/bonus_scene.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/map_screen.h"
#include "content/scenes/plant_screen.h"
#include "content/scenes/results_screen.h"
#include "content/scenes/settings_panel.h"
#include "game/behaviours/fps_meter.h"
#include "game/behaviours/string_pref_text_view.h"
#include "game/bonus/bonus_level_controller.h"
#include "game/flow/boost_hint_controller.h"
#include "game/flow/level_controller.h"
#include "game/presentation/screen_entrance.h"
#include "game/progress/level.h"
#include "game/screens/map_scale.h"
#include "game/screens/settings.h"
#include "game/screens/start_screen.h"
#include "game/screens/welcome_page.h"
#include "host/ads.h"
#include "host/camera.h"
#include "host/engine.h"

namespace Tidewell::Content {

namespace {

host::Object& BuildWelcomePage(host::Object& canvas, const InterfaceKit& kit, const ContentData& data) {
  host::Image& veil = kit.Panel(canvas, MainPaths::kWelcomePage, {0, 0}, {1, 1}, {0, 0, 0, 0.6f});
  host::Object& o = veil.GetObject();
  // The shell shows it when it starts; its words are its component's.
  o.SetActive(false);
  host::Image& card = kit.Card(o, {0.08f, 0.30f}, {0.92f, 0.70f});
  auto& page = o.AddComponent<Snake::WelcomePage>();
  page.title = kit.CardTitle(card, "Welcome to Tidewell!");
  page.message = kit.CardText(card, "Message", {0.08f, 0.32f}, {0.92f, 0.80f}, "", 30);
  page.levels = data.levels;
  ClosesOnClick(kit.Button(card.GetObject(), "Close", {0.25f, 0.07f}, {0.75f, 0.25f}, "Let's go"), o);
  return o;
}

namespace {
constexpr const char* kNameNeeded = "Type your name to play";
// The sea's deep green-blue: the name reads as the game's own on the cream plate.
constexpr host::Color kTitleInk{0.05f, 0.36f, 0.42f, 1};
}  // namespace

host::Object& BuildStartScreen(host::Object& canvas, const InterfaceKit& kit, bool devControls) {
  host::Image& back = kit.Panel(canvas, MainPaths::kStartScreen, {0, 0}, {1, 1}, {0.12f, 0.45f, 0.55f, 1});
  host::Object& o = back.GetObject();
  o.SetActive(false);
  kit.Backdrop(o, UiSprites::kBackdropStart);
  // One shape on every screen, sized with the shorter side, so the name always fits its plate.
  host::Text& title = kit.PlateLabel(o, "Title", {0.5f, 0.87f}, {0.5f, 0.87f}, "<b>Tidewell</b>", 80);
  title.color = kTitleInk;
  title.GetObject().Parent()->GetComponent<host::UIRect>()->Pin({0.5f, 0.87f},
                                                                {kit.Pixels(500), kit.Pixels(130)});
  // Until a name is stored this is where the player gives one; the screen's own component decides.
  const SettingsPanel panel =
      BuildSettingsPanel(o, kit, "Settings", {0.06f, 0.22f}, {0.94f, 0.78f}, NameBinding::StartScreen);
  auto& start = o.AddComponent<Snake::StartScreen>();
  start.settings = *panel.object;
  start.BindPlayerNameInput(*panel.nameInput);
  start.continueButton = kit.Button(o, "Continue", {0.25f, 0.09f}, {0.75f, 0.19f}, "<b>Play</b>");
  // Under the dimmed control, so a first launch says why it does not go on yet.
  start.nameNeeded = *kit.PlateLabel(o, "NameNeeded", {0.12f, 0.025f}, {0.88f, 0.085f}, kNameNeeded, 28)
                          .GetObject()
                          .Parent();
  kit.RoundButtonAt(o, "OpenSettings", {1, 1}, kMapHeaderControl, {-60, -kMapHeaderHeight / 2},
                    UiSprites::kIconSettings);
  if (!devControls) return o;
  kit.Button(o, "AddTrash", {0.70f, 0.02f}, {0.97f, 0.07f}, "+100", UiSprites::kButtonBlue)
      .onClick.AddListener([] {
        if (auto* ui = Snake::UI::Instance()) ui->AddTrash();
      });
  return o;
}

host::Object& BuildSettingsScreen(host::Object& canvas, const InterfaceKit& kit) {
  host::Image& back = kit.Panel(canvas, MainPaths::kSettingsScreen, {0, 0}, {1, 1}, {0.10f, 0.36f, 0.45f, 1});
  host::Object& o = back.GetObject();
  o.SetActive(false);
  kit.Backdrop(o, UiSprites::kBackdropSettings);
  BuildSettingsPanel(o, kit, "Settings", {0.06f, 0.16f}, {0.94f, 0.90f}, NameBinding::Settings);
  kit.Button(o, "Back", {0.05f, 0.03f}, {0.40f, 0.10f}, "Back", UiSprites::kButtonBlue)
      .onClick.AddListener([] {
        if (auto* ui = Snake::UI::Instance()) ui->GoBack();
      });
  BuildProgressReset(o, kit, {0.45f, 0.03f}, {0.95f, 0.10f});
  return o;
}

// The shell's controls on the map screen, beside the zoom and back buttons the map brings.
void AddMapControls(host::Object& screen, const InterfaceKit& kit) {
  host::Text& name = kit.Label(screen, "PlayerName", {0.25f, 1}, {0.75f, 1}, "", 34);
  auto* nameRect = name.GetObject().GetComponent<host::UIRect>();
  nameRect->pivot = {0.5f, 1};
  nameRect->sizeDelta = {0, kit.Pixels(kMapHeaderHeight)};
  auto& view = name.GetObject().AddComponent<Snake::StringPrefTextView>();
  view.prefsKey = Snake::Settings::PlayerNameKey;
  view.label = name;
  kit.RoundButtonAt(screen, "Settings", {1, 1}, kMapHeaderControl, {-60, -kMapHeaderHeight / 2},
                    UiSprites::kIconSettings);
}

// The map's canvas stays up whatever screen is shown, for the decorations and the highlighting; during
// a level it would lie over the arena, so it is only drawn (and only takes the pointer) while no level
// is current.
class MapOutsideLevels : public host::Component {
 public:
  // Checks on each late tick whether a level config is set, and calls SetEnabled only when the
  // canvas differs from that. Only the canvas component is switched, not the object that also
  // carries this component.
  void OnLateTick() override {
    auto* canvas = GetObject().GetComponent<host::Canvas>();
    const bool menu = !Snake::LevelController::Config();
    if (canvas && canvas->IsEnabled() != menu) canvas->SetEnabled(menu);
  }
};

// The button object must already carry a Button component, as it is used at once. The screen is
// held through a Ref and resolved at the click, not when the listener is added.
void OpensOnClick(host::Object& button, host::Object& screen) {
  host::Ref<host::Object> target = screen;
  button.GetComponent<host::Button>()->onClick.AddListener([target] {
    if (auto* ui = Snake::UI::Instance()) ui->ShowScreen(target.Get());
  });
}

host::Object& BuildLoadingScreen(host::Object& canvas, const InterfaceKit& kit) {
  host::Image& back = kit.Panel(canvas, MainPaths::kLoadingScreen, {0, 0}, {1, 1}, {0.04f, 0.12f, 0.16f, 1});
  back.GetObject().SetActive(false);
  kit.Label(back.GetObject(), "Label", {0.1f, 0.45f}, {0.9f, 0.55f}, "Loading...", 44);
  return back.GetObject();
}

void SetUpAds(Snake::UI& ui, host::Object& root) {
  // The deployment settings are the ads layer's; the shell only reads them.
  const host::AdsConfig& ads = root.GetEngine().GetAds().Config();
  ui.staticAdUnitId = ads.interstitialAdUnitId;
  ui.videoAdUnitId = ads.rewardedAdUnitId;
  ui.testDeviceIds = ads.testDeviceIds;
  // The binding sits on a child object of its own and calls InitializeAds when it is enabled, by
  // way of a Ref to the shell. The ad unit ids above are set before the binding exists.
  auto& binding = root.CreateChild("AdsStartup").AddComponent<OnEnabledBinding>();
  host::Ref<Snake::UI> shell = ui;
  binding.onEnabled.AddListener([shell] {
    if (auto* s = shell.Get()) s->InitializeAds();
  });
}

// For development only: the frame rate in the screen's lower right corner over every screen and level,
// on a plate that turns red while a hitch is among the last second's frames.
void AddFrameRateMeter(host::Object& root, const InterfaceKit& kit) {
  host::Text& rate = kit.PlateLabel(root, "FrameRate", {1, 0}, {1, 0}, "", 22);
  host::Object& plate = *rate.GetObject().Parent();
  plate.GetComponent<host::UIRect>()->Pin({1, 0}, {kit.Pixels(84), kit.Pixels(40)},
                                          {-kit.Pixels(46), kit.Pixels(24)});
  auto& meter = plate.AddComponent<Snake::FPSMeter>();
  meter.label = rate;
  meter.background = *plate.GetComponent<host::Image>();
}

}  // namespace

MainInterface BuildMainInterface(host::Scene& scene, const ContentData& data, bool devControls) {
  host::Engine& engine = scene.GetEngine();
  const host::Screen& screen = engine.GetScreen();
  const InterfaceKit kit(std::min(screen.Width(), screen.Height()));
  MainInterface out;

  host::Object& root = scene.CreateObject("UI");
  root.AddComponent<host::UIRect>().Stretch();
  auto& canvas = root.AddComponent<host::Canvas>();
  // Before the screens: the map picks its first zoom from the shell's view of the screen when created,
  // and hooks run in the order things were added.
  auto& ui = root.AddComponent<Snake::UI>();

  // Screens first, popups after them: the later an element, the higher it draws.
  const MapScreen map = BuildMapScreen(root, kit, data);
  AddMapControls(*map.screen, kit);
  if (host::Canvas* mapCanvas = map.map->GetObject().GetComponentInParent<host::Canvas>())
    mapCanvas->GetObject().AddComponent<MapOutsideLevels>();
  host::Object& settings = BuildSettingsScreen(root, kit);
  const PlantScreen plant = BuildPlantScreen(root, kit, data);
  OpensOnClick(BuildPlantButton(*map.screen, kit).GetObject(), *plant.screen);
  const AchievementsScreen achievements = BuildAchievementsScreen(root, kit, data);
  host::Object& start = BuildStartScreen(root, kit, devControls);
  OpensOnClick(BuildAchievementsButton(*map.screen, kit, "Achievements", {0, 0},
                                       {kMapFooterSlots[1], kMapFooterHeight / 2}, *achievements.controller)
                   .GetObject(),
               *achievements.screen);
  OpensOnClick(
      BuildAchievementsButton(start, kit, "Achievements", {0, 1}, {68, -68}, *achievements.controller)
          .GetObject(),
      *achievements.screen);
  OpensOnClick(*FindPath(start, "Continue"), *map.screen);
  OpensOnClick(*FindPath(start, "OpenSettings"), settings);
  OpensOnClick(*FindPath(*map.screen, "Settings"), settings);
  host::Object& loading = BuildLoadingScreen(root, kit);
  out.level = BuildLevelInterface(root, kit);
  const BonusInterface bonusUI = BuildBonusInterface(root, kit);
  const auto& medals = achievements.controller->byTrashType;
  Snake::SnakeGameOver& results = BuildResultsScreen(root, kit, medals);
  Snake::BonusGameOver& bonusResults = BuildBonusResultsScreen(root, kit, medals);
  Snake::MedalPopup& medal = BuildGoldMedalPopup(root, kit);
  host::Object& best = BuildBestScorePopup(root, kit);
  host::Object& toxic = BuildToxicNotice(root, kit);
  Snake::MonsterMania& monsterMania = BuildMonsterManiaPopup(root, kit);
  BuildUnlockPopups(root, kit, *plant.plant);
  host::Object& welcome = BuildWelcomePage(root, kit, data);

  ui.welcomePage = welcome;
  ui.screens = {start,   *map.screen,       *achievements.screen, settings,        *plant.screen,
                loading, *out.level.screen, results.GetObject(),  *bonusUI.screen, bonusResults.GetObject()};
  ui.startScreen = start;
  ui.canvas = canvas;
  ui.entrance = root.AddComponent<Snake::ScreenEntrance>();
  ui.map = *map.map;
  SetUpAds(ui, root);
  out.ui = &ui;
  out.map = map.map;
  out.plant = plant.plant;
  out.achievements = achievements.controller;

  // The hint's sequence runs on an object of its own that is never hidden, so a level interface closed
  // half way through a hint cannot leave the controller believing a hint is still showing.
  auto& hints = root.CreateChild("BoostHints").AddComponent<Snake::BoostHintController>();
  hints.hint = *out.level.boostHint;
  // The level interface asks for the hint each time it appears.
  auto& ask = out.level.screen->AddComponent<OnEnabledBinding>();
  host::Ref<Snake::BoostHintController> hintsRef = hints;
  ask.onEnabled.AddListener([hintsRef] {
    if (auto* h = hintsRef.Get()) h->ShowHint();
  });
  // The run is over when one of these comes up: a hint left showing would lie across the card.
  host::Ref<host::Object> hintRef = *out.level.boostHint;
  for (host::Object* popup : {&toxic, &best, &medal.GetObject()}) {
    popup->AddComponent<OnEnabledBinding>().onEnabled.AddListener([hintRef] {
      if (host::Object* h = hintRef.Get()) h->SetActive(false);
    });
  }

  host::Object& controllerObject = scene.CreateObject("SnakeLevelController");
  controllerObject.SetActive(false);
  auto& snake = controllerObject.AddComponent<Snake::SnakeLevelController>();
  snake.commonScene = kSnakeSharedScene;
  snake.levelUI = *out.level.screen;
  snake.menu = *map.screen;
  snake.loadingScreen = loading;
  snake.goldMedalPopup = medal;
  snake.bestScorePopup = best;
  snake.gameOver = results;
  snake.killedByToxic = toxic;
  snake.hintController = hints;

  host::Object& bonusObject = scene.CreateObject("BonusLevelController");
  bonusObject.SetActive(false);
  auto& bonus = bonusObject.AddComponent<Snake::BonusLevelController>();
  bonus.commonScene = kBonusSharedScene;
  bonus.levelUI = *bonusUI.screen;
  bonus.menu = *map.screen;
  bonus.loadingScreen = loading;
  bonus.goldMedalPopup = medal;
  bonus.bestScorePopup = best;
  bonus.gameOver = bonusResults;
  bonus.timerLabel = *bonusUI.timer;
  bonus.multiplierLabel = *bonusUI.multiplier;
  bonus.monsterManiaPopup = monsterMania;

  ui.levelControllers = {snake, bonus};
  if (devControls) AddFrameRateMeter(root, kit);
  out.snakeController = &snake;
  out.bonusController = &bonus;
  return out;
}

Snake::LevelView* FindLevelView(const Snake::UI& ui, const Snake::Level& level) {
  const Snake::MapScale* map = ui.Map();
  if (!map) return nullptr;
  for (Snake::LevelView* view : map->GetObject().GetComponentsInChildren<Snake::LevelView>()) {
    // Matches the very same Level object, not an equal one or a name, so the caller must pass the
    // level the map was built from. Views already waiting to be destroyed are skipped, as a
    // rebuilt map may still hold an old one for the same level.
    if (view->level.get() == &level && !view->GetObject().IsPendingDestroy()) return view;
  }
  return nullptr;
}

}  // namespace Tidewell::Content
