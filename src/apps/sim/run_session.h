#pragma once

#include <functional>
#include <string>

#include "host/engine.h"
#include "host/time.h"

namespace Tidewell::Sim {

// A level played headless by a bot through the app, as the runner drives it whatever the level's kind:
// attempts played to their end and the results, a continue or a replay from there, and the summary.
class RunSession {
 public:
  virtual ~RunSession() = default;

  virtual host::Engine& GetEngine() = 0;
  // Game and real seconds since the level first started, across attempts; none before it starts.
  double RunSeconds() const { return clock_ ? clock_->GameTime() - levelStartTime_ : 0; }
  double RunUnscaledSeconds() const { return clock_ ? clock_->UnscaledTime() - levelStartUnscaled_ : 0; }
  // Plays the attempt until finished, calling `afterFrame` after every frame.
  virtual void Play(const std::function<void()>& afterFrame = {}) = 0;
  // Ends the attempt and lets the level run on to its results; whether the results offer the next
  // attempt.
  virtual bool EndAttempt() = 0;
  // From the results screen, the next attempt: false, with `error` set, when the screen does not offer it.
  virtual bool ContinueByVideo(std::string& error) = 0;
  virtual bool PlayAgain(std::string& error) = 0;
  // A frame after the last attempt: the world goes on without the bot, and no attempt counts it.
  virtual void StepAfterEnd() = 0;
  // Sums the session up, leaves the level for the menu, and writes the summary as JSON or as a table.
  virtual std::string Report(bool json) = 0;
  // Whether every write of the session reached the store on disk; known once Report has run.
  bool Saved() const { return saved_; }

 protected:
  // Once, when the level first starts; `time` is the session's engine's, which outlives the session's use.
  void MarkLevelStart(const host::Time& time) {
    clock_ = &time;
    levelStartTime_ = time.GameTime();
    levelStartUnscaled_ = time.UnscaledTime();
  }

  bool saved_ = true;

 private:
  const host::Time* clock_ = nullptr;
  double levelStartTime_ = 0;
  double levelStartUnscaled_ = 0;
};

}  // namespace Tidewell::Sim
