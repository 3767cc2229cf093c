#pragma once

#include <functional>
#include <memory>
#include <string>

#include "apps/sim/bot.h"
#include "apps/sim/run_summary.h"
#include "apps/sim/run_witness.h"
#include "apps/sim/sim_options.h"
#include "content/content_data.h"
#include "game/arena/hero.h"
#include "game/progress/snake_level.h"
#include "host/engine.h"

namespace Tidewell::Sim {

// One snake level played headless by the bot, from the main scene's start to the hero's death or the
// time limit. Tests and benchmarks step it frame by frame; the runner plays it through.
class SimSession {
 public:
  // Loads the main scene and the level's two scenes. None, with `error` set, for a level that is not
  // one of the data's snake levels.
  static std::unique_ptr<SimSession> Start(const SimOptions& options,
                                           std::shared_ptr<const Content::ContentData> data,
                                           std::string& error);
  ~SimSession();
  SimSession(const SimSession&) = delete;
  SimSession& operator=(const SimSession&) = delete;

  // Game and real seconds since the level started.
  double RunSeconds() const;
  double RunUnscaledSeconds() const;
  // The hero has died, or the time limit has been reached.
  bool Finished() const;
  // The bot's touches for the next frame, then the frame.
  void Step();
  // A frame after the run has ended: the world goes on as the level's end plays out, without the bot,
  // and the run's summary does not count it.
  void StepAfterEnd();
  // Plays until finished, calling `afterFrame` after every frame.
  void Play(const std::function<void()>& afterFrame = {});
  // Records a death on the level record, as the level flow will, and sums the run up. The wallet is
  // left as it was: crediting it is the results screen's business.
  RunSummary Finish();

  host::Engine& GetEngine() { return *engine_; }
  Snake::Hero& GetHero() { return *hero_.Get(); }
  const Snake::SnakeLevel& Level() const { return *level_; }
  std::int64_t Frames() const { return frames_; }

 private:
  SimSession() = default;

  std::shared_ptr<const Content::ContentData> data_;
  std::shared_ptr<Snake::SnakeLevel> level_;
  std::unique_ptr<host::Engine> engine_;
  host::Ref<Snake::Hero> hero_;
  host::Ref<RunWitness> witness_;
  Bot bot_;
  std::uint64_t seed_ = 1;
  std::int64_t frames_ = 0;
  std::int64_t maxFrames_ = 0;
  double startTime_ = 0;
  double startUnscaled_ = 0;
  double endSeconds_ = -1;  // the run's length once frames after its end have run
  // The steering style the player had chosen, put back when the run ends.
  int savedStyle_ = 0;
  bool finished_ = false;
};

// The whole program: parses the arguments, plays, and prints. Exit status 2 for arguments that cannot
// run, 1 for content that does not load or a screenshot that could not be written, 0 otherwise.
int RunSimProgram(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace Tidewell::Sim
