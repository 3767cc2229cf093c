// A snake level's scenes with probes, sounds, input, camera and the snake controller's screens.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/achievements/progressive_achievement.h"
#include "game/arena/camera_shaker.h"
#include "game/arena/hero.h"
#include "game/flow/boost_hint_controller.h"
#include "game/flow/snake_level_controller.h"
#include "game/input/input_manager.h"
#include "game/progress/economy.h"
#include "game/progress/snake_level.h"
#include "game/screens/economy_view.h"
#include "game/screens/medal_popup.h"
#include "game/screens/snake_game_over.h"
#include "game/shell/ui.h"
#include "game/sound/sounds_system.h"
#include "host/audio.h"
#include "host/camera.h"
#include "host/collider2d.h"
#include "host/input.h"
#include "host/ui_controls.h"
#include "support/input_script.h"
#include "support/world.h"

namespace flow_testing {

// Writes in the fixture's journal when its scene goes, so a test can read the order of unloads.
class SceneProbe : public host::Component {
 public:
  void OnDestroyed() override { journal->push_back("unload " + scene); }
  std::vector<std::string>* journal = nullptr;
  std::string scene;
};

// Only the level controllers may set the current level.
class ConfigReset : public Tidewell::Snake::LevelController {
 public:
  using LevelController::SetConfig;
};

// The menu scene of a snake level, cut down to what the level flow touches: the shell with its screens,
// the sound system with a music source, the input manager, the camera rig, and the snake controller with
// its results screen, popups and toxic notice. The level scene holds a probe; the shared scene holds a
// probe and the hero. Nothing is loaded until a test plays the level.
class LevelFlowWorld : public testing_support::World {
 protected:
  static constexpr const char* kLevelScene = "BeachScene";
  static constexpr const char* kCommonScene = "SnakeCommon";

  // The current level is process-wide; leave none behind for the next test.
  void TearDown() override {
    World::TearDown();
    ConfigReset::SetConfig(nullptr);
  }

  void MakeMain(std::array<int, Tidewell::Snake::kTrashKinds> medalThresholds = FarMedals()) {
    RegisterScenes();
    engine().Build([&] {
      host::Object& rig = engine().CreateObject("CameraRig");
      shaker = &rig.AddComponent<Tidewell::Snake::CameraShaker>();
      auto& camera = rig.CreateChild("Camera").AddComponent<host::Camera>();
      camera.SetMain(true);

      host::Object& s = engine().CreateObject("Sounds");
      sounds = &s.AddComponent<Tidewell::Snake::SoundsSystem>();
      sounds->menuMusic = menuMusic;
      sounds->music = s.CreateChild("Music").AddComponent<host::AudioSource>();
      engine().CreateObject("Input").AddComponent<Tidewell::Snake::InputManager>();

      host::Object& root = engine().CreateObject("UI");
      menu = &Screen(root, "Menu");
      loading = &Screen(root, "Loading");
      levelUI = &Screen(root, "LevelUI");
      host::Object& results = Screen(root, "Results");
      ui = &root.AddComponent<Tidewell::Snake::UI>();
      for (host::Object* screen : {menu, loading, levelUI, &results})
        ui->screens.push_back(screen);
      ui->startScreen = menu;

      hints = &levelUI->AddComponent<Tidewell::Snake::BoostHintController>();
      hints->hint = levelUI->CreateChild("Hint");
      hints->hint->SetActive(false);

      gameOver = &MakeResults(results, medalThresholds);
      toxicNotice = &Popup(root, "ToxicNotice");
      bestPopup = &Popup(root, "BestScore");
      host::Object& medal = Popup(root, "GoldMedal");
      medalPopup = &medal.AddComponent<Tidewell::Snake::MedalPopup>();
      medalPopup->message = medal.AddComponent<host::Text>();
      medalPopup->trashNames = {"organic", "paper", "plastic", "glass", "metal", "e-waste", "toxic"};

      host::Object& c = engine().CreateObject("SnakeController");
      c.SetActive(false);
      controller = &c.AddComponent<Tidewell::Snake::SnakeLevelController>();
      controller->commonScene = kCommonScene;
      controller->levelUI = levelUI;
      controller->menu = menu;
      controller->loadingScreen = loading;
      controller->goldMedalPopup = medalPopup;
      controller->bestScorePopup = bestPopup;
      controller->gameOver = gameOver;
      controller->killedByToxic = toxicNotice;
      controller->hintController = hints;
      ui->levelControllers.push_back(controller);
    });
    Step();

    level = std::make_shared<Tidewell::Snake::SnakeLevel>("Beach");
    level->SceneName = kLevelScene;
    level->music = levelMusic;
    level->minStarTrash = {10, 20, 30};
  }

  static std::array<int, Tidewell::Snake::kTrashKinds> FarMedals() {
    std::array<int, Tidewell::Snake::kTrashKinds> far{};
    far.fill(100000);
    return far;
  }

  // Plays the level from the map and steps until the level interface is up with the hero in it.
  Tidewell::Snake::Hero& PlayToLevelInterface() {
    ui->PlayLevel(level);
    EXPECT_TRUE(StepUntil([&] { return CurrentHero() && ui->CurrentScreen() == levelUI; }));
    return *CurrentHero();
  }

  // Steers the hero down for a while and, once it has moved `frames` frames, gives it `trash` and kills it.
  void MoveAndDie(const Tidewell::Snake::Snake::TrashCounts& trash, int frames = 150) {
    Tidewell::Snake::Hero* hero = CurrentHero();
    ASSERT_NE(hero, nullptr);
    Steer({0, -1}, frames + 10);
    ASSERT_TRUE(StepUntil([&] { return hero->IsMoving(); }));
    Step(frames - 1);
    hero->SetTrash(trash);
    hero->GameOver();
  }

  // Arrow steering: a finger goes down on the next frame, moves 100 pixels along `dir` and stays for
  // `frames` frames, then lifts.
  void Steer(host::Vec2 dir, int frames) {
    const host::Vec2 origin{540, 960};
    std::vector<host::Vec2> path{origin};
    path.resize(static_cast<std::size_t>(frames), origin + dir.Normalized() * 100);
    testing_support::InputScript script;
    script.FingerPath(engine().GetTime().FrameCount() + 1, path);
    engine().GetInput().SetScript(script);
  }

  Tidewell::Snake::Hero* CurrentHero() const { return engine_->FindFirst<Tidewell::Snake::Hero>(); }

  template <class Done>
  bool StepUntil(Done done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  std::vector<bool> StarsLit() const {
    std::vector<bool> lit;
    for (const auto& star : gameOver->stars)
      lit.push_back(star->ActiveSelf());
    return lit;
  }
  host::Object& Results() const { return gameOver->GetObject(); }
  const std::string& Text(const host::Ref<host::Text>& label) const { return label->GetText(); }

  std::vector<std::string> journal;
  host::AudioClips clips;
  host::ClipRef menuMusic = clips.Register({"menu", 60, ""});
  host::ClipRef levelMusic = clips.Register({"beach", 60, ""});
  std::shared_ptr<Tidewell::Snake::SnakeLevel> level;

  Tidewell::Snake::UI* ui = nullptr;
  Tidewell::Snake::SoundsSystem* sounds = nullptr;
  Tidewell::Snake::CameraShaker* shaker = nullptr;
  Tidewell::Snake::SnakeLevelController* controller = nullptr;
  Tidewell::Snake::SnakeGameOver* gameOver = nullptr;
  Tidewell::Snake::MedalPopup* medalPopup = nullptr;
  Tidewell::Snake::BoostHintController* hints = nullptr;
  host::Object* menu = nullptr;
  host::Object* loading = nullptr;
  host::Object* levelUI = nullptr;
  host::Object* toxicNotice = nullptr;
  host::Object* bestPopup = nullptr;

 private:
  static host::Object& Screen(host::Object& root, const char* name) {
    host::Object& s = root.CreateChild(name);
    s.SetActive(false);
    return s;
  }
  static host::Object& Popup(host::Object& root, const char* name) { return Screen(root, name); }

  Tidewell::Snake::SnakeGameOver& MakeResults(
      host::Object& results, const std::array<int, Tidewell::Snake::kTrashKinds>& medalThresholds) {
    auto& screen = results.AddComponent<Tidewell::Snake::SnakeGameOver>();
    screen.timeLabel = results.CreateChild("Time").AddComponent<host::Text>();
    screen.totalLabel = results.CreateChild("Total").AddComponent<host::Text>();
    screen.bestLabel = results.CreateChild("Best").AddComponent<host::Text>();
    screen.rewardAdsbutton = results.CreateChild("Video");
    host::Object& row = results.CreateChild("Counters");
    screen.economyView = row.AddComponent<Tidewell::Snake::EconomyView>();
    for (int k = 0; k < Tidewell::Snake::kTrashKinds; ++k) {
      screen.economyView->labels.push_back(row.CreateChild("Count").AddComponent<host::Text>());
      auto& medal = row.CreateChild("Medal").AddComponent<Tidewell::Snake::ProgressiveAchievement>();
      medal.prefsKey = Tidewell::Snake::Economy::TotalKey(Tidewell::Snake::TrashFromIndex(k));
      medal.levels.resize(1);
      medal.levels[0].value = medalThresholds[static_cast<std::size_t>(k)];
      screen.economyView->trashMedals.push_back(medal);
    }
    for (int i = 0; i < 3; ++i)
      screen.stars.push_back(results.CreateChild("Star"));
    host::Object& popup = results.CreateChild("StarsPopup");
    screen.starsPopup = popup;
    for (int i = 0; i < 3; ++i)
      screen.starRequirements.push_back(popup.CreateChild("Need").AddComponent<host::Text>());
    return screen;
  }

  void RegisterScenes() {
    auto probe = [this](host::Object& o, const std::string& scene) {
      auto& p = o.AddComponent<SceneProbe>();
      p.journal = &journal;
      p.scene = scene;
      journal.push_back("load " + scene);
    };
    engine().RegisterScene(kLevelScene,
                           [probe](host::Scene& s) { probe(s.CreateObject("Layout"), kLevelScene); });
    engine().RegisterScene(kCommonScene, [probe](host::Scene& s) {
      probe(s.CreateObject("Arena"), kCommonScene);
      host::Object& head = s.CreateObject("Hero");
      auto& hero = head.AddComponent<Tidewell::Snake::Hero>();
      hero.tailTemplate = {"Segment", [](host::Object& root) {
                             root.AddComponent<Tidewell::Snake::SnakeSegment>();
                             root.AddComponent<host::CircleCollider2D>(0.25f);
                           }};
      head.AddComponent<host::CircleCollider2D>(0.3f);
      head.AddComponent<host::CircleCollider2D>(0.4f).SetTrigger(true);
    });
  }
};

}  // namespace flow_testing
