#include "apps/sim/sim_session.h"

#include <cmath>

#include "apps/boot/game_boot.h"
#include "apps/sim/bonus_session.h"
#include "apps/sim/menu_screens.h"
#include "apps/sim/replay_run.h"
#include "apps/sim/run_pictures.h"
#include "content/scenes/main_interface.h"
#include "game/arena/hero.h"
#include "game/arena/play_area.h"
#include "game/flow/level_controller.h"
#include "game/input/input_manager.h"
#include "game/progress/bonus_level.h"
#include "game/progress/saved_progress.h"
#include "host/ads.h"
#include "host/capture.h"
#include "host/input.h"
#include "host/prefs.h"

namespace Tidewell::Sim {

namespace {

namespace Paths = Content::MainPaths;

// Beyond the video itself, for its events to land and the level interface to come back.
constexpr int kVideoSlackFrames = 120;
// How long past the screenshot's second, in real time, the runner waits for a stopped game clock.
constexpr double kStoppedClockGraceSeconds = 30;

// Whether the hero's head is within `cells` of the play area's edge; only looked at, nothing changes.
bool HeroNearWall(const host::Engine& engine, double cells) {
  const Snake::Hero* hero = engine.FindFirst<Snake::Hero>();
  const Snake::PlayArea* area = Snake::PlayArea::Instance();
  return hero && area && area->EdgeDistanceFrom(hero->GetObject()) < cells;
}

std::string LevelNames(const Content::ContentData& data) {
  std::string names;
  for (const auto& level : data.levels) {
    if (!data.FindLayout(level->Name()) && !std::dynamic_pointer_cast<Snake::BonusLevel>(level)) continue;
    if (!names.empty()) names += ", ";
    names += level->Name();
  }
  return names;
}

std::shared_ptr<Snake::SnakeLevel> PickLevel(const SimOptions& options, const Content::ContentData& data,
                                             std::string& error) {
  std::shared_ptr<Snake::SnakeLevel> level;
  if (options.level.empty()) {
    for (const auto& l : data.levels) {
      level = std::dynamic_pointer_cast<Snake::SnakeLevel>(l);
      if (level) break;
    }
  } else if (auto found = data.FindLevel(options.level)) {
    level = std::dynamic_pointer_cast<Snake::SnakeLevel>(found);
    if (!level) {
      error = "level \"" + options.level + "\" is a bonus level, which the snake session does not play";
      return nullptr;
    }
  }
  if (!level || !data.FindLayout(level->Name())) {
    error = "unknown level \"" + options.level + "\"; the levels are: " + LevelNames(data);
    return nullptr;
  }
  return level;
}

}  // namespace

std::unique_ptr<SimSession> SimSession::Start(const SimOptions& options,
                                              std::shared_ptr<const Content::ContentData> data,
                                              std::string& error) {
  std::shared_ptr<Snake::SnakeLevel> level = PickLevel(options, *data, error);
  if (!level) return nullptr;

  std::unique_ptr<SimSession> s(new SimSession());
  s->data_ = std::move(data);
  s->level_ = level;
  s->seed_ = options.seed;
  // Every video loads and is watched to its reward when continues are what the run is about.
  s->engine_ = StartApp(options, s->data_, options.continueByVideo > 0, error);
  if (!s->engine_) return nullptr;
  host::Engine& engine = *s->engine_;
  s->controls_.emplace(engine);
  if (!s->controls_->ToLevel(*level, error)) return nullptr;
  auto levelUp = [&engine, &s] { return s->Shown(Paths::kLevelUI) && engine.FindFirst<Snake::Hero>(); };
  if (!s->Wait(levelUp, kMaxLoadFrames)) {
    error = "level \"" + level->Name() + "\" did not come up from its play control";
    return nullptr;
  }
  // One more frame brings the level to life: the spawners lay out their trash and monsters when they
  // first become active, so the run starts on a stocked field.
  engine.Step();
  s->savedStyle_ = engine.GetPrefs().GetInt(Snake::InputManager::PrefsKey, 0);
  s->maxFrames_ = std::max<std::int64_t>(
      1, std::llround(std::min(options.maxSeconds, kMaxRunSeconds) / engine.Config().fixedStep));
  s->MarkLevelStart(engine.GetTime());
  if (!s->BeginAttempt(error)) return nullptr;
  return s;
}

SimSession::~SimSession() {
  // The current level outlives the engine; a session dropped half way leaves none behind.
  if (Snake::LevelController* controller = RunningController()) controller->ExitToMenu();
  engine_.reset();
}

bool SimSession::BeginAttempt(std::string& error) {
  host::Engine& engine = *engine_;
  Snake::Hero* hero = engine.FindFirst<Snake::Hero>();
  Snake::InputManager* input = Snake::InputManager::Instance();
  if (!hero || !input) {
    error = "level \"" + level_->Name() + "\" has no hero or no input manager";
    return false;
  }
  hero_ = hero;
  // The bot plays in the target style; the player's own choice is put back when the session ends.
  input->SetInputStyle(Snake::InputStyle::Target);
  if (RunWitness* seen = hero->GetObject().GetComponent<RunWitness>()) {
    seen->Restart();
    witness_ = seen;
  } else {
    auto& witness = hero->GetObject().AddComponent<RunWitness>();
    witness.hero = hero;
    witness_ = witness;
  }
  bot_ = Bot{};
  startTime_ = engine.GetTime().GameTime();
  frames_ = 0;
  attemptOver_ = false;
  return true;
}

void SimSession::StepAfterEnd() {
  engine_->Step();
}

bool SimSession::Finished() const {
  const Snake::Hero* hero = hero_.Get();
  return attemptOver_ || !hero || hero->IsStuck() || frames_ >= maxFrames_;
}

void SimSession::Step() {
  if (const Snake::Hero* hero = hero_.Get()) engine_->GetInput().Queue(bot_.NextInput(*engine_, *hero));
  engine_->Step();
  ++frames_;
}

void SimSession::Play(const std::function<void()>& afterFrame) {
  while (!Finished()) {
    Step();
    if (afterFrame) afterFrame();
  }
}

AttemptSummary SimSession::FinishAttempt() {
  AttemptSummary a;
  a.seconds = engine_->GetTime().GameTime() - startTime_;
  const Snake::Hero* hero = hero_.Get();
  if (hero) a.trash = hero->Trash();
  a.total = Snake::RunTotal(a.trash);
  const bool died = !attemptOver_ && hero && hero->IsStuck();
  a.death = died && witness_ ? witness_->Cause() : Death::Timeout;
  if (died) {
    // The level flow records the run and fills the results; the popups on the way wait for the player.
    controls_->CloseUntil(Paths::kResults,
                          {Paths::kToxicClose, Paths::kBestScoreClose, Paths::kGoldMedalClose});
  }
  // At the time limit nothing is recorded, since the game itself has no time limit and the record would
  // claim a run that never ended; the summary still rates the total.
  a.stars = died ? level_->CurrentStars() : level_->StarsFor(a.total);
  attemptOver_ = true;
  attempts_.push_back(a);
  return a;
}

bool SimSession::ContinueByVideo(std::string& error) {
  if (!Shown(Paths::kResults) || !Press(Paths::kRewardVideo)) {
    error = "no rewarded video was offered on the results screen after attempt " +
            std::to_string(attempts_.size());
    return false;
  }
  // The settings bound the video's length; the wait is still counted wide.
  const std::int64_t video = engine_->GetAds().Config().showDurationFrames;
  auto back = [this] { return !Shown(Paths::kResults) && Shown(Paths::kLevelUI); };
  if (!Wait(back, video + kVideoSlackFrames)) {
    error = "the rewarded video after attempt " + std::to_string(attempts_.size()) + " gave no continue";
    return false;
  }
  return BeginAttempt(error);
}

bool SimSession::PlayAgain(std::string& error) {
  if (!Shown(Paths::kResults) || !Press(Paths::kPlayAgain)) {
    error = "the results screen was not up to play again after attempt " + std::to_string(attempts_.size());
    return false;
  }
  // The old hero goes with its scenes; the new one comes with the reload.
  auto reloaded = [this] { return !hero_ && Shown(Paths::kLevelUI) && engine_->FindFirst<Snake::Hero>(); };
  if (!Wait(reloaded, kMaxLoadFrames)) {
    error = "level \"" + level_->Name() + "\" did not come back after playing again";
    return false;
  }
  engine_->Step();
  return BeginAttempt(error);
}

RunSummary SimSession::Finish() {
  if (!attemptOver_) FinishAttempt();
  const AttemptSummary& last = attempts_.back();
  RunSummary summary;
  summary.level = level_->Name();
  summary.seed = seed_;
  summary.frames = frames_;
  summary.seconds = last.seconds;
  summary.trash = last.trash;
  summary.total = last.total;
  summary.stars = last.stars;
  summary.best = level_->BestTrashCount();
  summary.death = last.death;
  summary.monstersKilled = witness_ ? witness_->MonstersKilled() : 0;
  summary.attempts = attempts_;

  // Back to the menu: from the results screen, or from the pause panel when the time ran out.
  if (!Press(Paths::kExit) && Press(Paths::kPause)) Press(std::string(Paths::kPausePanel) + "/Card/Exit");
  Wait([this] { return Shown(Paths::kMapScreen); }, kMaxLoadFrames);

  summary.wallet = StoredWallet();
  summary.log = AdsLog(*engine_);
  if (Snake::InputManager* input = Snake::InputManager::Instance())
    input->SetInputStyle(static_cast<Snake::InputStyle>(savedStyle_));
  summary.saved = engine_->GetPrefs().Flush();
  return summary;
}

std::unique_ptr<RunSession> StartRun(const SimOptions& options,
                                     std::shared_ptr<const Content::ContentData> data, std::string& error) {
  if (std::dynamic_pointer_cast<Snake::BonusLevel>(data->FindLevel(options.level))) {
    // A bonus game has no run to resume: its results offer no video, so a run that counts on one
    // cannot be played as asked.
    if (options.continueByVideo > 0) {
      error = "level \"" + options.level +
              "\" is a bonus level: its results offer no rewarded video to continue by, since a bonus game "
              "has no run to resume; leave out --continue-by-video (--replays plays it again)";
      return nullptr;
    }
    return BonusSession::Start(options, std::move(data), error);
  }
  // The snake bot has one way to play; options that would change nothing are refused rather than ignored.
  if (options.bonusBotOptions) {
    error =
        "options --fingers, --mouse and --accuracy are for the bonus bot, and the level to play is a "
        "snake level";
    return nullptr;
  }
  return SimSession::Start(options, std::move(data), error);
}

std::string SimSession::Report(bool json) {
  const RunSummary summary = Finish();
  saved_ = summary.saved;
  return json ? SummaryJson(summary) : SummaryTable(summary);
}

int RunSimProgram(const std::vector<std::string>& args, std::string& out, std::string& err) {
  const ParsedOptions parsed = ParseSimOptions(args);
  if (!parsed.options) {
    err += "tidewell-sim: " + parsed.error + "\n" + kSimUsage + "\n";
    return 2;
  }
  const SimOptions& options = *parsed.options;
  auto data = std::make_shared<Content::ContentData>();
  host::Log log;
  log.SetEcho(false);
  if (!Boot::LoadShippedContent(*data, TIDEWELL_ASSETS_DIR, log)) {
    for (const auto& line : log.Lines())
      err += "tidewell-sim: " + line.text + "\n";
    return 1;
  }
  if (!options.replay.empty()) return RunReplayProgram(options, data, out, err);
  std::string error;
  if (!options.menuScreens.empty()) {
    const std::filesystem::path prefs = options.prefs.empty()
                                            ? std::filesystem::path(options.menuScreens) / ".prefs"
                                            : std::filesystem::path(options.prefs);
    const bool written =
        WriteMenuScreens(data, options.screenWidth, options.screenHeight, options.menuScreens, prefs, error);
    if (options.prefs.empty()) std::filesystem::remove_all(prefs);
    if (!written) {
      err += "tidewell-sim: " + error + "\n";
      return 1;
    }
    out +=
        "wrote " + std::to_string(MenuScreens().size()) + " menu screens into " + options.menuScreens + "\n";
    return 0;
  }
  std::unique_ptr<RunSession> session = StartRun(options, data, error);
  if (!session) {
    err += "tidewell-sim: " + error + "\n";
    return 2;
  }
  // The game's own screenshots (and the one asked for here) are drawn as the window would show them.
  const bool wantShot = !options.screenshot.empty();
  std::unique_ptr<RunPictures> pictures =
      RunPictures::Attach(session->GetEngine(), wantShot ? options.shotWidth : kDefaultShotWidth,
                          wantShot ? options.shotHeight : kDefaultShotHeight, error);
  if (wantShot && !pictures) {
    err += "tidewell-sim: " + error + "\n";
    return 1;
  }
  bool shot = false, shotWritten = false, ended = false;
  auto takeShot = [&] {
    if (!wantShot || shot) return;
    // A game that stops its clock (a pause) would never reach the second; real time bounds the wait.
    if (session->RunSeconds() + 1e-9 < options.atSecond &&
        session->RunUnscaledSeconds() < options.atSecond + kStoppedClockGraceSeconds)
      return;
    if (options.nearWall > 0 && !ended && !HeroNearWall(session->GetEngine(), options.nearWall)) return;
    shot = true;
    shotWritten = session->GetEngine().GetCapture().Capture(options.screenshot);
    // Right after the capture, before the game can draw another picture of its own.
    if (shotWritten && !options.frameCommands.empty() &&
        !pictures->WriteLastCommands(options.frameCommands, error)) {
      err += "tidewell-sim: " + error + "\n";
      shotWritten = false;
    }
  };
  takeShot();
  int continues = 0, replays = 0;
  for (;;) {
    session->Play(takeShot);
    if (!session->EndAttempt()) break;
    bool next = false;
    if (continues < options.continueByVideo) {
      ++continues;
      next = session->ContinueByVideo(error);
    } else if (replays < options.replays) {
      ++replays;
      next = session->PlayAgain(error);
    }
    if (!error.empty()) err += "tidewell-sim: " + error + "\n";
    if (!next) break;
  }
  // A run that ends first leaves the world running to the second asked for, as a player would see it:
  // the level's end and its results.
  ended = true;
  if (wantShot && !shot && options.nearWall > 0)
    err += "tidewell-sim: the hero never came that near the wall; the picture is of the run's end\n";
  while (wantShot && !shot) {
    session->StepAfterEnd();
    takeShot();
  }
  const std::string report = session->Report(options.json);
  // The game's error lines would otherwise vanish with the engine's silenced log.
  for (const auto& line : session->GetEngine().GetLog().Lines()) {
    if (line.level == host::Log::Level::Error) err += "tidewell-sim: " + line.text + "\n";
  }
  out += report;
  // A run whose progress was lost must not pass for one that went well.
  if (!session->Saved()) return 3;
  return wantShot && !shotWritten ? 1 : 0;
}

}  // namespace Tidewell::Sim
