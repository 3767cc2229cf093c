#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/sim/bonus_bot.h"
#include "apps/sim/bonus_summary.h"
#include "apps/sim/run_session.h"
#include "apps/sim/sim_app.h"
#include "apps/sim/sim_options.h"
#include "content/content_data.h"
#include "game/arena/snake.h"
#include "game/bonus/bonus_trash.h"
#include "game/progress/bonus_level.h"
#include "host/engine.h"

namespace Tidewell::Sim {

// A bonus level played headless by the bonus bot through the app as a player meets it: the start screen,
// the level's play control, the intro popup closed, the game, the best-score and medal popups closed,
// the results, and from there a replay or the way back to the menu. Tests and benchmarks step it frame
// by frame; the runner plays it through.
class BonusSession : public RunSession {
 public:
  // Starts the app and the level from its play control on the map and closes the intro, so the game
  // runs. None, with `error` set, for a level that is not one of the data's bonus levels, one the map
  // keeps locked (unless `unlockAll` opens it first) or an app that does not reach the game.
  static std::unique_ptr<BonusSession> Start(const SimOptions& options,
                                             std::shared_ptr<const Content::ContentData> data,
                                             std::string& error);
  ~BonusSession() override;
  BonusSession(const BonusSession&) = delete;
  BonusSession& operator=(const BonusSession&) = delete;

  host::Engine& GetEngine() override { return *engine_; }
  // The game's time is up and its monsters are gone, or the run's time limit has been reached.
  bool Finished() const;
  // The bot's touches for the next frame, then the frame, then the tally of what it brought.
  void Step();
  void Play(const std::function<void()>& afterFrame = {}) override;
  // Ends the game. When its time ran out the level runs on to the results screen, every popup on the
  // way closed as a player would; at the run's time limit nothing is recorded.
  BonusAttempt FinishAttempt();
  // The results offer a game again when the game came to its end.
  bool EndAttempt() override;
  // A bonus game has no run to resume: its results offer no video. Always false, with `error` saying so.
  bool ContinueByVideo(std::string& error) override;
  bool PlayAgain(std::string& error) override;
  void StepAfterEnd() override;
  // Ends the game if it is running, sums the session up and leaves the level for the menu.
  BonusSummary Finish();
  std::string Report(bool json) override;

  const Snake::BonusLevel& Level() const { return *level_; }
  const BonusBot& Bot() const { return bot_; }
  // The game under way, counted so far.
  const BonusAttempt& Current() const { return current_; }
  const std::vector<BonusAttempt>& Attempts() const { return attempts_; }

 private:
  explicit BonusSession(const BonusBotOptions& bot) : bot_(bot) {}

  // Waits for the intro of a game, closes it and takes up the game's monsters.
  bool BeginGame(std::string& error);
  // After a frame of the game: the items swallowed and lost in it, and the multiplier's height.
  void Tally();
  bool GameOver() const;

  struct Watched {
    host::Ref<Snake::BonusTrash> item;
    bool swallowed = false;
  };

  std::shared_ptr<const Content::ContentData> data_;
  std::shared_ptr<Snake::BonusLevel> level_;
  std::unique_ptr<host::Engine> engine_;
  std::optional<AppControls> controls_;
  BonusBot bot_;
  std::uint64_t seed_ = 1;
  std::int64_t frames_ = 0;
  std::int64_t maxFrames_ = 0;
  double gameStart_ = 0;
  int throwsBefore_ = 0;
  bool attemptOver_ = false;
  // The points of this game's monsters, readable after they have gone.
  std::vector<std::shared_ptr<const Snake::Snake::TrashCounts>> counts_;
  std::vector<Watched> watched_;
  BonusAttempt current_;
  std::vector<BonusAttempt> attempts_;
};

}  // namespace Tidewell::Sim
