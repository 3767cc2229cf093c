/*
 * Measures what the engine spends per object on two kinds of per-frame work, ticking a component
 * and resuming a waiting sequence. Each benchmark fills a fresh engine with the same number of
 * objects, steps it once untimed so that first-frame work stays out of the result, then times one
 * step per iteration.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "host/engine.h"

namespace {

constexpr int kObjects = 10000;

std::unique_ptr<host::Engine> MakeEngine() {
  host::EngineConfig config;
  config.dataFolder = std::filesystem::temp_directory_path() / "tidewell-bench";
  config.echoLog = false;
  return std::make_unique<host::Engine>(config);
}

struct Ticker : host::Component {
  int ticks = 0;
  void OnFrameTick() override { benchmark::DoNotOptimize(++ticks); }
};

// One frame of 10,000 ticking components; the time per item is the cost of one frame tick.
void BM_FrameTick(benchmark::State& state) {
  auto engine = MakeEngine();
  engine->Build([&] {
    for (int i = 0; i < kObjects; ++i)
      engine->CreateObject("o").AddComponent<Ticker>();
  });
  engine->Step();
  for (auto _ : state)
    engine->Step();
  state.SetItemsProcessed(state.iterations() * kObjects);
  // Rate and invert together give elapsed seconds divided by ticks: 100 frames make 1,000,000
  // ticks, so 0.02 s in total reads as 20n.
  state.counters["ns_per_tick"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameTick)->Unit(benchmark::kMicrosecond);

struct Waiter : host::Component {
  int resumes = 0;
  // It never finishes, so no sequence has to be restarted between frames. The coroutine reaches
  // its counter through this component, which must therefore outlive it.
  host::Sequence Loop() {
    while (true) {
      co_await host::NextFrame();
      benchmark::DoNotOptimize(++resumes);
    }
  }
};

// One frame in which each of 10,000 sequences resumes once after waiting one frame.
void BM_SequenceResume(benchmark::State& state) {
  auto engine = MakeEngine();
  std::vector<Waiter*> waiters;
  for (int i = 0; i < kObjects; ++i)
    waiters.push_back(&engine->CreateObject("o").AddComponent<Waiter>());
  for (Waiter* w : waiters)
    w->StartSequence(w->Loop());
  engine->Step();
  for (auto _ : state)
    engine->Step();
  state.SetItemsProcessed(state.iterations() * kObjects);
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SequenceResume)->Unit(benchmark::kMicrosecond);

}  // namespace
