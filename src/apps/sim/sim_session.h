#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "apps/sim/bot.h"
#include "apps/sim/run_session.h"
#include "apps/sim/run_summary.h"
#include "apps/sim/run_witness.h"
#include "apps/sim/sim_app.h"
#include "apps/sim/sim_options.h"
#include "content/content_data.h"
#include "game/arena/hero.h"
#include "game/progress/snake_level.h"
#include "host/engine.h"

namespace Tidewell::Sim {

// A snake level played headless by the bot through the app as a player meets it: the start screen, the
// level's play control, the level, the popups and the results screen, and from there a continue after a
// rewarded video, a replay, or the way back to the menu. Tests and benchmarks step it frame by frame;
// the runner plays it through.
class SimSession : public RunSession {
 public:
  // Starts the app and the level from its play control on the map, typing a name on the way on a first
  // launch. None, with `error` set, for a level that is not one of the data's snake levels, one the
  // map keeps locked (unless `unlockAll` opens it first) or an app that does not reach the level.
  static std::unique_ptr<SimSession> Start(const SimOptions& options,
                                           std::shared_ptr<const Content::ContentData> data,
                                           std::string& error);
  ~SimSession() override;
  SimSession(const SimSession&) = delete;
  SimSession& operator=(const SimSession&) = delete;

  // Game and real seconds since the level first started, across attempts.
  // A frame after the session's last attempt: the world goes on as the level's end plays out, without
  // the bot, and no attempt counts it.
  void StepAfterEnd() override;
  // The hero of this attempt has died, or the attempt's time limit has been reached.
  bool Finished() const;
  // The bot's touches for the next frame, then the frame.
  void Step();
  // Plays the attempt until finished, calling `afterFrame` after every frame.
  void Play(const std::function<void()>& afterFrame = {}) override;
  // Ends the attempt. After a death the level flow runs on to the results screen, with every popup on the
  // way closed as a player would; at the time limit nothing is recorded, since the game itself has none.
  AttemptSummary FinishAttempt();
  // A death leads on to a continue or a replay; the time limit ends the session.
  bool EndAttempt() override { return FinishAttempt().death != Death::Timeout; }
  // From the results screen, the next attempt: the rewarded video watched to its reward, or the level
  // played again. False, with `error` set, when the screen does not offer it.
  bool ContinueByVideo(std::string& error) override;
  bool PlayAgain(std::string& error) override;
  // Ends the attempt if it is running, sums the session up with the wallet from the store and the ads
  // log, and leaves the level for the menu.
  RunSummary Finish();
  std::string Report(bool json) override;

  host::Engine& GetEngine() override { return *engine_; }
  Snake::Hero& GetHero() { return *hero_.Get(); }
  const Snake::SnakeLevel& Level() const { return *level_; }
  // Frames the bot has played in this attempt.
  std::int64_t Frames() const { return frames_; }
  const std::vector<AttemptSummary>& Attempts() const { return attempts_; }

 private:
  SimSession() = default;

  bool Press(const std::string& path) { return controls_->Press(path); }
  bool Shown(const std::string& path) const { return controls_->Shown(path); }
  bool Wait(const std::function<bool()>& done, std::int64_t limit) { return controls_->Wait(done, limit); }
  // Takes up the hero on the loaded level and starts an attempt's count.
  bool BeginAttempt(std::string& error);

  std::shared_ptr<const Content::ContentData> data_;
  std::shared_ptr<Snake::SnakeLevel> level_;
  std::unique_ptr<host::Engine> engine_;
  std::optional<AppControls> controls_;
  host::Ref<Snake::Hero> hero_;
  host::Ref<RunWitness> witness_;
  Bot bot_;
  std::uint64_t seed_ = 1;
  std::int64_t frames_ = 0;
  std::int64_t maxFrames_ = 0;
  double startTime_ = 0;
  // The steering style the player had chosen, put back when the session ends.
  int savedStyle_ = 0;
  bool attemptOver_ = false;
  std::vector<AttemptSummary> attempts_;
};

// The session for the level the options name: a bonus session for a bonus level, else a snake session.
// None, with `error` set, for options that cannot be played.
std::unique_ptr<RunSession> StartRun(const SimOptions& options,
                                     std::shared_ptr<const Content::ContentData> data, std::string& error);

// The whole program: parses the arguments, plays, and prints. Exit status 2 for arguments that cannot
// run (a preferences folder another program is using among them), 1 for content that does not load,
// 3 when the progress could not be saved, 0 otherwise.
int RunSimProgram(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace Tidewell::Sim
