// The on-screen notice when the save folder is held by another program, cannot be written, or the
// platform cannot keep what the store wrote.
#include "apps/boot/store_notice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "apps/boot/game_boot.h"
#include "apps/sim/run_pictures.h"
#include "content/load_content.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/interface_kit.h"
#include "host/capture.h"
#include "host/input.h"
#include "host/ui_controls.h"
#include "host/ui_rect.h"
#include "support/world.h"

namespace {

using Tidewell::Boot::StoreNotice;

// The window's game on a given preferences folder, frames run as the window runs them.
class NoticeRun {
 public:
  explicit NoticeRun(const std::filesystem::path& folder) {
    host::Log log;
    EXPECT_TRUE(Tidewell::Content::LoadGameContent(TIDEWELL_CONTENT_DIR, *data_, log));
    host::EngineConfig config;
    config.dataFolder = folder;
    config.echoLog = false;
    engine_ = std::make_unique<host::Engine>(config);
    engine_->GetPrefs().Claim();
    Tidewell::Content::RegisterGameScenes(*engine_, data_);
    boot_ = std::make_unique<Tidewell::Boot::GameBoot>(*engine_, data_);
    std::string error;
    EXPECT_TRUE(boot_->Start("", error)) << error;
  }
  ~NoticeRun() {
    pictures_.reset();
    boot_.reset();
    engine_.reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      boot_->BeforeFrame();
      notice.BeforeFrame(*engine_, platformProblem);
      engine_->Step();
    }
  }
  // The notice's words, or nothing when it is not on screen.
  std::string Shown() const {
    host::Object* o =
        notice.Shown() ? Tidewell::Content::FindPath(*notice.Shown(), "Notice/Card/Message") : nullptr;
    if (!o || !o->ActiveInScene()) return {};
    return o->GetComponent<host::Text>()->GetText();
  }
  void PressClose() {
    host::Object* close = Tidewell::Content::FindPath(*notice.Shown(), "Notice/Card/Close");
    ASSERT_NE(close, nullptr);
    host::FrameInput click;
    click.pointerPosition = close->GetComponent<host::UIRect>()->WorldRect().Center();
    click.pointerDown = click.pointerUp = true;
    engine_->GetInput().Queue(std::move(click));
    Frames(1);
  }
  bool Picture(const std::filesystem::path& file) {
    std::string error;
    pictures_ = Tidewell::Sim::RunPictures::Attach(*engine_, 720, 1280, error);
    EXPECT_TRUE(pictures_) << error;
    return pictures_ && engine_->GetCapture().Capture(file);
  }
  host::Engine& Engine() { return *engine_; }

  StoreNotice notice;
  // What the platform says about keeping the store's file, handed in before each frame.
  std::string platformProblem;

 private:
  std::shared_ptr<Tidewell::Content::ContentData> data_ = std::make_shared<Tidewell::Content::ContentData>();
  std::unique_ptr<host::Engine> engine_;
  std::unique_ptr<Tidewell::Boot::GameBoot> boot_;
  std::unique_ptr<Tidewell::Sim::RunPictures> pictures_;
};

TEST(StoreNotice, AFolderAnotherProgramHoldsIsSaidOnScreenOnce) {
  testing_support::TempFolder folder;
  host::Log log;
  host::Prefs holder(log, folder.Path());
  ASSERT_TRUE(holder.Claim());
  NoticeRun run(folder.Path());
  run.Frames(3);
  EXPECT_EQ(
      run.Shown(),
      "Another Tidewell is using the saved progress. What you do in this window will not be kept: close "
      "the other one and start again to keep it.");
  testing_support::TempFolder shots;
  EXPECT_TRUE(run.Picture(shots.Path() / "notice.png"));
  EXPECT_TRUE(std::filesystem::file_size(shots.Path() / "notice.png") > 0);
  run.PressClose();
  EXPECT_EQ(run.Shown(), "");
  run.Frames(5);
  EXPECT_EQ(run.Shown(), "") << "once";
}

TEST(StoreNotice, AFolderThatCannotBeWrittenIsSaidOnScreenWhenASaveFails) {
  testing_support::TempFolder dir;
  std::ofstream(dir.Path() / "file") << "not a folder";
  const std::filesystem::path folder = dir.Path() / "file" / "prefs";
  NoticeRun run(folder);
  run.Frames(2);
  run.Engine().GetPrefs().SetInt("Beach.Stars", 1);
  run.Frames(2);
  EXPECT_EQ(run.Shown(),
            "The saved progress cannot be written to its folder. What you do from now on will not be kept.");
  run.PressClose();
  run.Engine().GetPrefs().SetInt("Beach.Stars", 2);
  run.Frames(3);
  EXPECT_EQ(run.Shown(), "") << "once";
}

TEST(StoreNotice, NothingIsSaidWhileSavesGoThrough) {
  testing_support::TempFolder folder;
  NoticeRun run(folder.Path());
  run.Frames(2);
  run.Engine().GetPrefs().SetInt("Beach.Stars", 1);
  run.Frames(3);
  EXPECT_EQ(run.notice.Shown(), nullptr);
}

// The page keeps the store's file in the browser's storage; when that refuses it (full, private mode),
// the store itself saw nothing wrong, and the player is told as for a folder that cannot be written.
TEST(StoreNotice, StorageThePlatformCannotWriteIsSaidOnScreenOnce) {
  testing_support::TempFolder folder;
  NoticeRun run(folder.Path());
  run.Frames(3);
  EXPECT_EQ(run.notice.Shown(), nullptr) << "nothing is said before the platform reports a problem";
  run.platformProblem = "QuotaExceededError: the quota has been exceeded.";
  run.Frames(1);
  EXPECT_EQ(run.Shown(),
            "The saved progress cannot be written to its folder. What you do from now on will not be kept.");
  EXPECT_TRUE(run.Engine().GetPrefs().SaveProblem().empty()) << "the store knows nothing of the platform";
  run.PressClose();
  run.Frames(3);
  EXPECT_EQ(run.Shown(), "") << "once";
}

}  // namespace
