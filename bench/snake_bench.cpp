#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "game/arena/snake.h"
#include "host/engine.h"

namespace {

using Tidewell::Snake::SnakeSegment;

constexpr int kSegments = 1000;

// Circles gently so the taut chain bends and every link moves every frame.
class CirclingSnake : public Tidewell::Snake::Snake {
 protected:
  host::Vec3 GetInputDirection() override {
    phase += 0.01f;
    return {std::sin(phase), std::cos(phase), 0};
  }

 private:
  float phase = 0;
};

struct Arena {
  std::unique_ptr<host::Engine> engine;
  CirclingSnake* snake = nullptr;
};

// A head at top speed with its whole body stretched straight out behind it, under one arena object.
Arena MakeArena() {
  Arena a;
  host::EngineConfig config;
  config.dataFolder = std::filesystem::temp_directory_path() / "tidewell-bench";
  config.echoLog = false;
  a.engine = std::make_unique<host::Engine>(config);
  host::Object& arena = a.engine->CreateObject("arena");
  host::Object& head = a.engine->CreateObject("snake", &arena);
  a.snake = &head.AddComponent<CirclingSnake>();
  a.snake->MaxMoveSpeed = 3;
  a.snake->moveSpeed = 3;
  host::TemplateOf<SnakeSegment> segment("segment",
                                         [](host::Object& root) { root.AddComponent<SnakeSegment>(); });
  for (int i = 0; i < kSegments; ++i)
    a.snake->Grow(nullptr, segment);
  float y = 0;
  for (SnakeSegment* s = a.snake->NextSegment(); s; s = s->NextSegment())
    s->GetObject().SetPosition({0, y += a.snake->segmentsDistance, 0});
  a.engine->Step();  // first-active hooks out of the way; the frame time is now one fixed step
  return a;
}

// The snake's own frame tick: steering, motion and dragging all 1,000 links.
void BM_SnakeFrameTick(benchmark::State& state) {
  Arena a = MakeArena();
  for (auto _ : state)
    a.snake->OnFrameTick();
  benchmark::DoNotOptimize(a.snake->GetObject().Position());
}
BENCHMARK(BM_SnakeFrameTick)->Unit(benchmark::kMicrosecond);

// The same inside a whole engine frame, to see what the frame around it costs.
void BM_SnakeEngineFrame(benchmark::State& state) {
  Arena a = MakeArena();
  for (auto _ : state)
    a.engine->Step();
  benchmark::DoNotOptimize(a.snake->GetObject().Position());
}
BENCHMARK(BM_SnakeEngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
