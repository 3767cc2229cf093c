#include "host/log.h"

#include <cstdio>

namespace host {

void Log::Write(Level level, std::string_view text) {
  std::lock_guard lock(mutex_);
  if (echo_) {
    std::fprintf(stderr, "%s %.*s\n", level == Level::Error ? "[error]" : "[info]",
                 static_cast<int>(text.size()), text.data());
  }
  // A capture that grows without end would turn a long soak run into a memory leak; the oldest
  // half goes once it is large, which no test comes near.
  if (lines_.size() >= 100000) lines_.erase(lines_.begin(), lines_.begin() + 50000);
  lines_.push_back({level, std::string(text)});
}

int Log::Count(Level level, std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const Line& l : lines_) {
    if (l.level == level && l.text.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

bool Log::Contains(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  for (const Line& l : lines_) {
    if (l.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace host
