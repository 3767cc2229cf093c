#include "content/scenes/main_interface.h"

#include <algorithm>

#include "content/scenes/game_scenes.h"
#include "content/scenes/level_list_placeholder.h"
#include "content/scenes/results_screen.h"
#include "game/flow/boost_hint_controller.h"
#include "host/ads.h"
#include "host/camera.h"
#include "host/engine.h"

namespace Tidewell::Content {

namespace {

host::Object& BuildWelcomePage(host::Object& canvas, const InterfaceKit& kit) {
  host::Image& veil = kit.Panel(canvas, MainPaths::kWelcomePage, {0, 0}, {1, 1}, {0, 0, 0, 0.6f});
  host::Object& o = veil.GetObject();
  // The shell shows it when it starts.
  o.SetActive(false);
  host::Image& card = kit.Card(o, {0.08f, 0.30f}, {0.92f, 0.70f});
  kit.Label(card.GetObject(), "Title", {0.05f, 0.72f}, {0.95f, 0.95f}, "<b>Welcome to Tidewell!</b>", 46);
  kit.Label(card.GetObject(), "Message", {0.08f, 0.32f}, {0.92f, 0.70f},
            "Steer the snake, gobble up the trash, and keep clear of walls and monsters.", 30);
  ClosesOnClick(kit.Button(card.GetObject(), "Close", {0.25f, 0.07f}, {0.75f, 0.25f}, "Let's go"), o);
  return o;
}

host::Object& BuildStartScreen(host::Object& canvas, const InterfaceKit& kit, host::Object& next) {
  host::Image& back = kit.Panel(canvas, MainPaths::kStartScreen, {0, 0}, {1, 1}, {0.12f, 0.45f, 0.55f, 1});
  host::Object& o = back.GetObject();
  o.SetActive(false);
  kit.Label(o, "Title", {0.05f, 0.62f}, {0.95f, 0.80f}, "<b>Tidewell</b>", 96);
  host::Ref<host::Object> nextRef = next;
  kit.Button(o, "Play", {0.25f, 0.36f}, {0.75f, 0.46f}, "<b>Play</b>").onClick.AddListener([nextRef] {
    if (auto* ui = Snake::UI::Instance()) ui->ShowScreen(nextRef.Get());
  });
  // Development: fills the wallet.
  kit.Button(o, "AddTrash", {0.70f, 0.02f}, {0.97f, 0.07f}, "+100", UiSprites::kButtonBlue)
      .onClick.AddListener([] {
        if (auto* ui = Snake::UI::Instance()) ui->AddTrash();
      });
  return o;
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
  auto& binding = root.CreateChild("AdsStartup").AddComponent<OnEnabledBinding>();
  host::Ref<Snake::UI> shell = ui;
  binding.onEnabled.AddListener([shell] {
    if (auto* s = shell.Get()) s->InitializeAds();
  });
}

}  // namespace

MainInterface BuildMainInterface(host::Scene& scene, const ContentData& data,
                                 const std::vector<host::Ref<Snake::ProgressiveAchievement>>& medals) {
  host::Engine& engine = scene.GetEngine();
  const host::Screen& screen = engine.GetScreen();
  const InterfaceKit kit(std::min(screen.Width(), screen.Height()));
  MainInterface out;

  host::Object& root = scene.CreateObject("UI");
  root.AddComponent<host::UIRect>().Stretch();
  auto& canvas = root.AddComponent<host::Canvas>();

  // Screens first, popups after them: the later an element, the higher it draws.
  host::Object& levelList = BuildLevelList(root, kit, data);
  host::Object& start = BuildStartScreen(root, kit, levelList);
  host::Object& loading = BuildLoadingScreen(root, kit);
  out.level = BuildLevelInterface(root, kit);
  Snake::SnakeGameOver& results = BuildResultsScreen(root, kit, medals);
  Snake::MedalPopup& medal = BuildGoldMedalPopup(root, kit);
  host::Object& best = BuildBestScorePopup(root, kit);
  host::Object& toxic = BuildToxicNotice(root, kit);
  host::Object& welcome = BuildWelcomePage(root, kit);

  auto& ui = root.AddComponent<Snake::UI>();
  ui.welcomePage = welcome;
  ui.screens = {start, levelList, loading, *out.level.screen, results.GetObject()};
  ui.startScreen = start;
  ui.canvas = canvas;
  SetUpAds(ui, root);
  out.ui = &ui;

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

  host::Object& controllerObject = scene.CreateObject("SnakeLevelController");
  controllerObject.SetActive(false);
  auto& snake = controllerObject.AddComponent<Snake::SnakeLevelController>();
  snake.commonScene = kSnakeSharedScene;
  snake.levelUI = *out.level.screen;
  snake.menu = levelList;
  snake.loadingScreen = loading;
  snake.goldMedalPopup = medal;
  snake.bestScorePopup = best;
  snake.gameOver = results;
  snake.killedByToxic = toxic;
  snake.hintController = hints;
  ui.levelControllers = {snake};
  out.snakeController = &snake;
  return out;
}

}  // namespace Tidewell::Content
