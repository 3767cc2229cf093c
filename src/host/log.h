#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The device log. Every line goes to standard error and into a capture that tests read back,
// because the game's fixed log texts are part of its observable behaviour.
class Log {
 public:
  enum class Level { Info, Error };
  struct Line {
    Level level;
    std::string text;
  };

  void Info(std::string_view text) { Write(Level::Info, text); }
  void Error(std::string_view text) { Write(Level::Error, text); }

  // A copy, so a reader never races a writer on another thread.
  std::vector<Line> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  // How many captured lines of this level contain `fragment` (the whole line when empty).
  int Count(Level level, std::string_view fragment = {}) const;
  bool Contains(std::string_view fragment) const;
  void ClearCapture() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

  // Tests that provoke errors on purpose silence standard error; the capture keeps everything.
  void SetEcho(bool echo) { echo_ = echo; }

 private:
  void Write(Level level, std::string_view text);

  // A real ads service may call the game's handlers, which log, from its own thread.
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  bool echo_ = true;
};

}  // namespace host
