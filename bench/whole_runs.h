#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace bench_support {

// An empty folder of its own for a benchmark's preferences store.
inline std::filesystem::path Scratch(const char* name) {
  auto p = std::filesystem::temp_directory_path() / "tidewell-bench" / name;
  std::filesystem::remove_all(p);
  return p;
}

// Whole runs timed against the game time they cover: `play` plays one run from the app's start to its
// end and answers its game seconds, or none, with `error` set, when the run cannot start.
template <class Play>
void TimeWholeRuns(benchmark::State& state, Play play) {
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    std::string error;
    const std::optional<double> seconds = play(error);
    if (!seconds) {
      state.SkipWithError(error.c_str());
      return;
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    gameSeconds += *seconds;
  }
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["x_realtime"] = gameSeconds / wallSeconds;
}

}  // namespace bench_support
