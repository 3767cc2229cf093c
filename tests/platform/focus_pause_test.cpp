// The window losing the focus, as the game takes it: a level running opens its pause panel, so the
// player resumes by choice; anywhere else nothing changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/load_content.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/interface_kit.h"
#include "content/scenes/main_interface.h"
#include "game/arena/hero.h"
#include "game/flow/level_controller.h"
#include "game/shell/ui.h"
#include "host/camera.h"
#include "host/engine.h"
#include "host/input.h"
#include "host/log.h"
#include "host/ui.h"
#include "host/ui_controls.h"
#include "platform/sdl/input.h"
#include "sdl_events.h"
#include "support/world.h"

namespace {

using namespace sdl_events;
namespace Snake = Tidewell::Snake;
namespace Paths = Tidewell::Content::MainPaths;
using Tidewell::Platform::SdlInput;

class FocusPause : public testing_support::World {
 protected:
  void SetUp() override {
    engine().GetScreen().SetSize(720, 1280);
    input.SetWindowSize(720, 1280, 720, 1280);
    data = std::make_shared<Tidewell::Content::ContentData>();
    host::Log quiet;
    ASSERT_TRUE(Tidewell::Content::LoadGameContent(TIDEWELL_DATA_DIR, *data, quiet));
    Tidewell::Content::RegisterGameScenes(engine(), data);
    engine().LoadScene(Tidewell::Content::kMainScene);
    Frame({});
    At(Paths::kWelcomePage).SetActive(false);
  }
  void TearDown() override {
    if (auto* ui = Snake::UI::Instance(); ui && Snake::LevelController::Config()) ui->ExitToMenu();
    World::TearDown();
  }

  host::Object& At(const std::string& path) {
    return *Tidewell::Content::FindPath(Snake::UI::Instance()->GetObject(), path);
  }
  bool Shown(const std::string& path) { return At(path).ActiveInScene(); }
  void Frame(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events)
      input.Feed(e);
    input.QueueFrame(engine());
    Step();
  }
  bool FramesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i)
      Frame({});
    return done();
  }
  // The window goes away and comes back: no frame runs between, so the next frame hears both.
  void AwayAndBack() {
    Frame({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
  }

  std::shared_ptr<Tidewell::Content::ContentData> data;
  SdlInput input;
};

TEST_F(FocusPause, TheFocusLostReachesTheGameForOneFrameEvenWhileTyping) {
  input.Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  const host::FrameInput frame = input.TakeFrame();
  EXPECT_EQ(frame.keys, (std::vector<std::string>{host::Input::kFocusLostKey}));
  // A first launch's name field has the keyboard, which keeps key names from the game.
  auto* field = At(Paths::kStartNameInput).GetComponent<host::TextInput>();
  field->Focus();
  ASSERT_EQ(engine().GetInterface().FocusedInput(), field);
  Frame({KeyDown(SDLK_SPACE), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_TRUE(engine().GetInput().FocusLost());
  EXPECT_FALSE(engine().GetInput().KeyPressed("space"));
  Frame({});
  EXPECT_FALSE(engine().GetInput().FocusLost()) << "one frame only";
}

TEST_F(FocusPause, LosingTheFocusDuringARunOpensThePausePanelAndTheGameWaitsForResume) {
  Snake::UI::Instance()->PlayLevel(data->FindLevel("Beach"));
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kLevelUI); }, 30));
  // A finger steering the hero when the window goes.
  Frame({FingerDown(1, .5f, .5f)});
  Frame({FingerMove(1, .7f, .5f)});
  Snake::Hero* hero = engine().FindFirst<Snake::Hero>();
  ASSERT_TRUE(FramesUntil([&] { return hero->IsMoving(); }, 60));
  AwayAndBack();
  EXPECT_TRUE(Shown(Paths::kPausePanel));
  EXPECT_EQ(engine().GetTime().TimeScale(), 0);
  const host::Vec3 at = hero->GetObject().Position();
  for (int i = 0; i < 120; ++i)
    Frame({});
  EXPECT_EQ(hero->GetObject().Position(), at) << "the hero does not run on into a wall behind the panel";
  EXPECT_TRUE(Shown(Paths::kPausePanel));

  // A second time away while already paused changes nothing; Resume goes on.
  AwayAndBack();
  EXPECT_TRUE(Shown(Paths::kPausePanel));
  At(std::string(Paths::kPausePanel) + "/Card/Resume").GetComponent<host::Button>()->Click();
  Frame({});
  EXPECT_FALSE(Shown(Paths::kPausePanel));
  EXPECT_EQ(engine().GetTime().TimeScale(), 1);
}

TEST_F(FocusPause, OutsideARunOrWhileTheGameStandsStillNoPanelOpens) {
  // The menus: nothing to pause.
  AwayAndBack();
  EXPECT_EQ(engine().GetTime().TimeScale(), 1);
  EXPECT_FALSE(Shown(Paths::kPausePanel));

  // The belt game's intro holds the world still; the intro stays on top and closes as before.
  Snake::UI::Instance()->PlayLevel(data->FindLevel("RecyclingYard"));
  ASSERT_TRUE(FramesUntil([&] { return Shown(Paths::kMonsterMania); }, 30));
  const std::string bonusPause = std::string(Paths::kBonusUI) + "/PausePanel";
  AwayAndBack();
  EXPECT_FALSE(Shown(bonusPause));
  EXPECT_EQ(engine().GetTime().TimeScale(), 0);
  At(Paths::kMonsterMania).SetActive(false);
  ASSERT_TRUE(FramesUntil([&] { return engine().GetTime().TimeScale() == 1; }, 5));
  // Once the game runs, away and back pauses it.
  AwayAndBack();
  EXPECT_TRUE(Shown(bonusPause));
  EXPECT_EQ(engine().GetTime().TimeScale(), 0);
}

}  // namespace
