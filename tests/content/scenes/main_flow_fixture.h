// The app started on the shipped content and driven by clicks and a finger, one real frame at a time.
#pragma once

#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "content/load_content.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/interface_kit.h"
#include "content/scenes/main_interface.h"
#include "content/scenes/shipped_scenes.h"
#include "game/arena/hero.h"
#include "game/arena/snake_trash_spawner.h"
#include "game/behaviours/utility_extensions.h"
#include "game/flow/level_controller.h"
#include "game/flow/snake_level_controller.h"
#include "game/screens/map_scale.h"
#include "game/shell/ui.h"
#include "game/sound/sounds_system.h"
#include "host/ads.h"
#include "host/ads_config.h"
#include "host/audio.h"
#include "host/camera.h"
#include "host/input.h"
#include "host/ui.h"
#include "host/ui_rect.h"
#include "host/ui_scroll.h"
#include "support/world.h"

namespace main_flow {

namespace Snake = Tidewell::Snake;
namespace Paths = Tidewell::Content::MainPaths;

inline std::shared_ptr<const Tidewell::Content::ContentData> Shipped() {
  static const std::shared_ptr<const Tidewell::Content::ContentData> data = shipped_scenes::LoadShipped();
  return data;
}

// The app started on the shipped content, driven by clicks on the interface and a finger on the glass,
// one real frame at a time.
class MainFlow : public testing_support::World {
 protected:
  void TearDown() override {
    // The current level outlives engines: leave none behind for the next test.
    if (auto* c = Controller(); c && Snake::LevelController::Config()) c->ExitToMenu();
    World::TearDown();
  }

  // With the shipped ads settings: the video and the interstitial load half a second after start-up.
  void StartApp(int width = 720, int height = 1280, const std::function<void(host::AdsConfig&)>& ads = {}) {
    engine().GetScreen().SetSize(width, height);
    host::AdsConfig config = host::LoadAdsConfig(std::string(TIDEWELL_DATA_DIR) + "/ads.json", log());
    if (ads) ads(config);
    engine().GetAds().SetConfig(config);
    Tidewell::Content::RegisterGameScenes(engine(), Shipped(), {.devControls = true});
    engine().LoadScene(Tidewell::Content::kMainScene);
    Frame();
  }

  Snake::UI& Shell() { return *Snake::UI::Instance(); }
  Snake::SnakeLevelController* Controller() {
    Snake::UI* ui = Snake::UI::Instance();
    if (!ui || ui->levelControllers.empty()) return nullptr;
    return dynamic_cast<Snake::SnakeLevelController*>(ui->levelControllers.front().Get());
  }
  host::Object& At(const std::string& path) {
    host::Object* o = Tidewell::Content::FindPath(Shell().GetObject(), path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  bool Shown(const std::string& path) { return At(path).ActiveInScene(); }
  std::string TextAt(const std::string& path) { return At(path).GetComponent<host::Text>()->GetText(); }
  std::string MusicClip() {
    const host::AudioSource* music = Snake::SoundsSystem::Instance()->music.Get();
    return music && music->Clip() ? music->Clip()->name : std::string();
  }

  // A press and release on the middle of the control in the next frame, as a quick tap of the mouse.
  void Click(const std::string& path) { ClickOn(At(path), path); }
  void ClickOn(host::Object& control, const std::string& what) {
    const host::UIRect* rect = control.GetComponent<host::UIRect>();
    ASSERT_NE(rect, nullptr) << what;
    ASSERT_TRUE(rect->GetObject().ActiveInScene()) << what << " is not on screen";
    click_ = rect->WorldRect().Center();
    Frame();
  }
  // A tap on the field, then the keyboard's text handed back as the platform does on "done".
  void Type(const std::string& inputPath, const std::string& text) {
    Click(inputPath);
    host::TextInput* focused = engine().GetInterface().FocusedInput();
    ASSERT_NE(focused, nullptr) << inputPath << " took no focus";
    ASSERT_EQ(&focused->GetObject(), &At(inputPath));
    focused->SetTextFromPlatform(text);
    Frame();
  }

  // From the start of the app to the map: past the welcome page, a name given if none is stored yet,
  // and the start screen's continue control.
  void ToMap() {
    Click(Paths::kWelcomeClose);
    if (Shown(Paths::kStartSettings)) Type(Paths::kStartNameInput, "Tester");
    Click(Paths::kStartContinue);
    ASSERT_EQ(Shell().CurrentScreen(), &At(Paths::kMapScreen));
  }
  Snake::LevelView* ViewOf(const std::string& level) {
    return Tidewell::Content::FindLevelView(Shell(), *Shipped()->FindLevel(level));
  }
  // Taps the play control of a level's view on the map, zoomed out and scrolled so the view is in the
  // middle, as a player's drag would bring it.
  void PlayFromMap(const std::string& level) {
    for (int i = 0; i < 4 && Shell().Map()->CurrentZoomLevelIndex() > 0; ++i)
      Click(Paths::kMapZoomOut);
    Frame();
    Snake::LevelView* view = ViewOf(level);
    ASSERT_NE(view, nullptr) << level;
    ASSERT_TRUE(view->playButton) << level;
    auto* scroll = view->GetObject().GetComponentInParent<host::ScrollView>();
    ASSERT_TRUE(scroll && scroll->content) << level;
    scroll->content->SetWorldPivot(Snake::UtilityExtensions::GetCenteredContentPosition(
        *scroll, *view->GetObject().GetComponent<host::UIRect>()));
    Frame();
    ClickOn(view->playButton->GetObject(), level + "'s play control");
  }

  // A finger goes down in the middle of the screen and slides `direction` away, then stays there until
  // Lift: the arrow style's steering.
  void Steer(host::Vec2 direction) {
    steer_ = direction.Normalized() * 120.0f;
    fingerFrame_ = 0;
  }
  void Lift() {
    if (steer_) lifting_ = true;
  }

  void Frame() {
    host::FrameInput in;
    if (click_) {
      in.pointerPosition = *click_;
      in.pointerDown = in.pointerUp = true;
      click_.reset();
    }
    if (steer_) {
      const host::Vec2 centre{engine().GetScreen().Width() * 0.5f, engine().GetScreen().Height() * 0.5f};
      host::Touch t{kFinger, host::TouchPhase::Stationary, centre + *steer_, {}};
      if (fingerFrame_ == 0) {
        t.phase = host::TouchPhase::Began;
        t.position = centre;
      } else if (fingerFrame_ == 1) {
        t.phase = host::TouchPhase::Moved;
        t.deltaPosition = *steer_;
      }
      if (lifting_) {
        t.phase = host::TouchPhase::Ended;
        steer_.reset();
        lifting_ = false;
      }
      ++fingerFrame_;
      in.touches.push_back(t);
    }
    engine().GetInput().Queue(std::move(in));
    Step();
  }
  // Frames until `done` holds, at most `limit`; whether it came to hold.
  // Steps until the level interface shows, noting each new set of loaded scenes on the way.
  bool SceneSetsUntilLevelUI(std::vector<std::vector<std::string>>& loads) {
    return FramesUntil(
        [&] {
          std::vector<std::string> names;
          for (host::Scene* s : engine().LoadedScenes())
            names.push_back(s->Name());
          if (loads.empty() || loads.back() != names) loads.push_back(names);
          return Shown(Paths::kLevelUI);
        },
        30);
  }

  bool FramesUntil(const std::function<bool()>& done, int limit = 1200) {
    for (int i = 0; i < limit && !done(); ++i)
      Frame();
    return done();
  }

  Snake::Hero* Hero() { return engine().FindFirst<Snake::Hero>(); }
  // Items of `kinds` laid on the hero's way to the right, one cell apart.
  void LayTrashAhead(const std::vector<Snake::TrashType>& kinds) {
    const host::Vec3 head = Hero()->GetObject().Position();
    for (std::size_t i = 0; i < kinds.size(); ++i)
      Snake::SnakeTrashSpawner::Instance()->SpawnInPosition(head + host::Vec3{2.0f + i, 0, 0}, 0, 1,
                                                            kinds[i]);
  }

  // Plays a level from the level list to its end: the hero is steered right into the wall.
  void PlayToDeath(const std::string& level, const std::vector<Snake::TrashType>& food = {}) {
    ToMap();
    PlayFromMapToDeath(level, food);
  }
  // The same from the map, where the test already is.
  void PlayFromMapToDeath(const std::string& level, const std::vector<Snake::TrashType>& food) {
    PlayFromMap(level);
    ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kLevelUI) && Hero(); }, 30));
    Frame();
    LayTrashAhead(food);
    RunIntoTheWall();
  }
  void RunIntoTheWall(host::Vec2 direction = {1, 0}) {
    Steer(direction);
    ASSERT_TRUE(FramesUntil([&] { return Hero()->IsStuck(); }, 3000));
    Lift();
    Frame();
  }
  // Frames until the results are up, closing whatever popup comes first.
  void CloseUntilResults() {
    for (int i = 0; i < 300 && !Shown(Paths::kResults); ++i) {
      for (const char* close : {Paths::kGoldMedalClose, Paths::kBestScoreClose, Paths::kToxicClose}) {
        if (Shown(close)) Click(close);
      }
      Frame();
    }
  }
  int Total(const std::array<int, Snake::kTrashKinds>& counts) {
    return std::accumulate(counts.begin(), counts.end(), 0);
  }

  std::vector<std::string> AdsLines() {
    std::vector<std::string> out;
    for (const auto& line : log().Lines()) {
      if (line.text.rfind("Ads ", 0) == 0) out.push_back(line.text);
    }
    return out;
  }
  bool Logged(const std::string& text) {
    for (const auto& line : log().Lines()) {
      if (line.text == text) return true;
    }
    return false;
  }

 private:
  static constexpr int kFinger = 3;
  std::optional<host::Vec2> click_;
  std::optional<host::Vec2> steer_;
  int fingerFrame_ = 0;
  bool lifting_ = false;
};

}  // namespace main_flow
