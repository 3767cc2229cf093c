#pragma once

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

  const std::vector<Line>& Lines() const { return lines_; }
  // How many captured lines of this level contain `fragment` (the whole line when empty).
  int Count(Level level, std::string_view fragment = {}) const;
  bool Contains(std::string_view fragment) const;
  void ClearCapture() { lines_.clear(); }

  // Tests that provoke errors on purpose silence standard error; the capture keeps everything.
  void SetEcho(bool echo) { echo_ = echo; }

 private:
  void Write(Level level, std::string_view text);

  std::vector<Line> lines_;
  bool echo_ = true;
};

}  // namespace host
