#include "apps/sim/sim_session.h"

#include <cmath>
#include "apps/sim/run_pictures.h"
#include "host/capture.h"

#include "content/load_content.h"
#include "content/scenes/game_scenes.h"
#include "game/flow/level_controller.h"
#include "game/input/input_manager.h"
#include "game/progress/economy.h"
#include "host/prefs.h"

namespace Tidewell::Sim {

namespace {

// Until the level flow exists, the runner starts and leaves its level itself; only a level controller
// may name the current level.
class RunnerLevelStart : public Snake::LevelController {
 public:
  using LevelController::SetConfig;
};

// How long past the screenshot's second, in real time, the runner waits for a stopped game clock.
constexpr double kStoppedClockGraceSeconds = 30;

// Scene loads complete at the end of a later frame; this many is far more than two loads take.
constexpr int kMaxLoadFrames = 10;

// The stars a total earns, for a run that ended at the time limit: nothing is recorded then, since the
// game itself has no time limit and the record would claim a run that never ended.
int StarsFor(const Snake::SnakeLevel& level, int total) {
  int stars = 0;
  for (std::size_t i = 0; i < level.MinStarTrash().size(); ++i) {
    if (total >= level.MinStarTrash()[i]) stars = static_cast<int>(i) + 1;
  }
  return stars;
}

std::string LevelNames(const Content::ContentData& data) {
  std::string names;
  for (const auto& level : data.levels) {
    if (!data.FindLayout(level->Name())) continue;
    if (!names.empty()) names += ", ";
    names += level->Name();
  }
  return names;
}

}  // namespace

std::unique_ptr<SimSession> SimSession::Start(const SimOptions& options,
                                              std::shared_ptr<const Content::ContentData> data,
                                              std::string& error) {
  std::shared_ptr<Snake::SnakeLevel> level;
  if (options.level.empty()) {
    for (const auto& l : data->levels) {
      level = std::dynamic_pointer_cast<Snake::SnakeLevel>(l);
      if (level) break;
    }
  } else if (auto found = data->FindLevel(options.level)) {
    level = std::dynamic_pointer_cast<Snake::SnakeLevel>(found);
    if (!level) {
      error = "level \"" + options.level +
              "\" is a bonus level; the runner plays snake levels: " + LevelNames(*data);
      return nullptr;
    }
  }
  if (!level || !data->FindLayout(level->Name())) {
    error = "unknown level \"" + options.level + "\"; the snake levels are: " + LevelNames(*data);
    return nullptr;
  }

  std::unique_ptr<SimSession> s(new SimSession());
  s->data_ = std::move(data);
  s->level_ = level;
  s->seed_ = options.seed;
  host::EngineConfig config;
  config.seed = options.seed;
  config.dataFolder = host::Prefs::ResolveFolder(options.prefs);
  config.echoLog = false;
  s->engine_ = std::make_unique<host::Engine>(config);
  host::Engine& engine = *s->engine_;
  // Before the scenes are built: the camera's first place depends on the view's width.
  if (options.screenWidth > 0) engine.GetScreen().SetSize(options.screenWidth, options.screenHeight);
  Content::RegisterGameScenes(engine, s->data_);
  engine.LoadScene(Content::kMainScene);

  RunnerLevelStart::SetConfig(level);
  const host::SceneOperation ground = engine.LoadSceneAsync(level->SceneName);
  const host::SceneOperation shared = engine.LoadSceneAsync(Content::kSnakeSharedScene);
  for (int i = 0; i < kMaxLoadFrames && !(ground.IsDone() && shared.IsDone()); ++i)
    engine.Step();
  // One more frame brings the level to life: the spawners lay out their trash and monsters when they
  // first become active, so the run starts on a stocked field.
  engine.Step();

  Snake::Hero* hero = engine.FindFirst<Snake::Hero>();
  Snake::InputManager* input = Snake::InputManager::Instance();
  if (!hero || !input) {
    error = "level \"" + level->Name() + "\" has no hero or no input manager after loading";
    return nullptr;
  }
  s->hero_ = hero;
  // The bot plays in the target style; the player's own choice is put back when the run ends.
  s->savedStyle_ = engine.GetPrefs().GetInt(Snake::InputManager::PrefsKey, 0);
  input->SetInputStyle(Snake::InputStyle::Target);
  auto& witness = hero->GetObject().AddComponent<RunWitness>();
  witness.hero = hero;
  s->witness_ = witness;
  s->startTime_ = engine.GetTime().GameTime();
  s->startUnscaled_ = engine.GetTime().UnscaledTime();
  s->maxFrames_ = std::max<std::int64_t>(1, std::llround(options.maxSeconds / config.fixedStep));
  return s;
}

SimSession::~SimSession() {
  engine_.reset();
  RunnerLevelStart::SetConfig(nullptr);
}

double SimSession::RunSeconds() const {
  return engine_->GetTime().GameTime() - startTime_;
}

double SimSession::RunUnscaledSeconds() const {
  return engine_->GetTime().UnscaledTime() - startUnscaled_;
}

bool SimSession::Finished() const {
  const Snake::Hero* hero = hero_.Get();
  return finished_ || !hero || hero->IsStuck() || frames_ >= maxFrames_;
}

void SimSession::Step() {
  if (const Snake::Hero* hero = hero_.Get()) engine_->GetInput().Queue(bot_.NextInput(*engine_, *hero));
  engine_->Step();
  ++frames_;
}

void SimSession::StepAfterEnd() {
  if (endSeconds_ < 0) endSeconds_ = RunSeconds();
  engine_->Step();
}

void SimSession::Play(const std::function<void()>& afterFrame) {
  while (!Finished()) {
    Step();
    if (afterFrame) afterFrame();
  }
}

RunSummary SimSession::Finish() {
  RunSummary summary;
  summary.level = level_->Name();
  summary.seed = seed_;
  summary.frames = frames_;
  summary.seconds = endSeconds_ >= 0 ? endSeconds_ : RunSeconds();
  const Snake::Hero* hero = hero_.Get();
  if (hero) summary.trash = hero->Trash();
  for (int n : summary.trash)
    summary.total += n;
  const bool died = hero && hero->IsStuck();
  if (!finished_ && died) {
    level_->RecordStars(summary.trash);
    level_->RecordTotalTrash(summary.total);
  }
  summary.stars = died ? level_->CurrentStars() : StarsFor(*level_, summary.total);
  summary.best = level_->BestTrashCount();
  summary.death = died && witness_ ? witness_->Cause() : Death::Timeout;
  summary.monstersKilled = witness_ ? witness_->MonstersKilled() : 0;
  for (int k = 0; k < kTrashKinds; ++k)
    summary.wallet[static_cast<std::size_t>(k)] = Snake::Economy::GetTrash(TrashFromIndex(k));
  if (Snake::InputManager* input = Snake::InputManager::Instance())
    input->SetInputStyle(static_cast<Snake::InputStyle>(savedStyle_));
  engine_->GetPrefs().Flush();
  finished_ = true;
  return summary;
}

int RunSimProgram(const std::vector<std::string>& args, std::string& out, std::string& err) {
  const ParsedOptions parsed = ParseSimOptions(args);
  if (!parsed.options) {
    err += "tidewell-sim: " + parsed.error + "\n" + kSimUsage + "\n";
    return 2;
  }
  auto data = std::make_shared<Content::ContentData>();
  host::Log log;
  log.SetEcho(false);
  if (!Content::LoadGameContent(TIDEWELL_CONTENT_DIR, *data, log)) {
    for (const auto& line : log.Lines())
      err += "tidewell-sim: " + line.text + "\n";
    return 1;
  }
  const SimOptions& options = *parsed.options;
  std::string error;
  std::unique_ptr<SimSession> session = SimSession::Start(options, data, error);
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
  bool shot = false, shotWritten = false;
  auto takeShot = [&] {
    if (!wantShot || shot) return;
    // A game that stops its clock (a pause) would never reach the second; real time bounds the wait.
    if (session->RunSeconds() + 1e-9 < options.atSecond &&
        session->RunUnscaledSeconds() < options.atSecond + kStoppedClockGraceSeconds)
      return;
    shot = true;
    shotWritten = session->GetEngine().GetCapture().Capture(options.screenshot);
  };
  takeShot();
  session->Play(takeShot);
  // A run that ends first leaves the world running to the second asked for, as a player would see it:
  // the level's end and its results.
  while (wantShot && !shot) {
    session->StepAfterEnd();
    takeShot();
  }
  const RunSummary summary = session->Finish();
  // The game's error lines would otherwise vanish with the engine's silenced log.
  for (const auto& line : session->GetEngine().GetLog().Lines()) {
    if (line.level == host::Log::Level::Error) err += "tidewell-sim: " + line.text + "\n";
  }
  out += options.json ? SummaryJson(summary) : SummaryTable(summary);
  return wantShot && !shotWritten ? 1 : 0;
}

}  // namespace Tidewell::Sim
