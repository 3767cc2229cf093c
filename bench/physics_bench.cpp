// Physics cost per frame with the numbers of a busy arena: 2,000 moving circles teleported every frame
// among 500 static boxes and circles, every begun contact handed to a counting component.

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/engine.h"
#include "host/physics2d.h"

namespace {

constexpr int kMoving = 2000;
constexpr int kStatic = 500;
constexpr float kArena = 120;  // square side, world units
constexpr int kFramesOfMoves = 64;

class Counter : public host::Component {
 public:
  explicit Counter(long& count) : count_(&count) {}
  void OnTriggerContact(host::Collider2D&) override { ++*count_; }
  void OnCollisionContact(host::Collider2D&) override { ++*count_; }

 private:
  long* count_;
};

// An engine on a throwaway preferences folder, filled with the arena.
class Arena {
 public:
  Arena() {
    // Built in steps: g++ 12 warns falsely (-Wrestrict) on a string literal plus a temporary at -O2.
    std::string leaf = "tidewell-bench-";
    leaf += std::to_string(std::random_device{}());
    folder_ = std::filesystem::temp_directory_path() / leaf;
    host::EngineConfig config;
    config.seed = 7;
    config.dataFolder = folder_;
    config.echoLog = false;
    engine_ = std::make_unique<host::Engine>(config);

    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(0, kArena);
    std::uniform_real_distribution<float> size(1, 3);
    engine_->Build([&] {
      for (int i = 0; i < kStatic; ++i) {
        host::Object& o = engine_->CreateObject("static");
        o.SetPosition({coord(rng), coord(rng), 0});
        o.AddComponent<Counter>(contacts);
        if (i % 2 == 0)
          o.AddComponent<host::BoxCollider2D>(host::Vec2{size(rng), size(rng)});
        else
          o.AddComponent<host::CircleCollider2D>(size(rng) * 0.5f).SetTrigger(i % 4 == 1);
      }
      for (int i = 0; i < kMoving; ++i) {
        host::Object& o = engine_->CreateObject("moving");
        o.AddComponent<Counter>(contacts);
        o.AddComponent<host::CircleCollider2D>(0.5f).SetTrigger(i % 2 == 0);
        moving_.push_back(&o);
      }
    });
    for (auto& frame : moves_) {
      frame.resize(kMoving);
      for (auto& p : frame)
        p = {coord(rng), coord(rng), 0};
    }
  }
  ~Arena() {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  void TeleportAll() {
    const auto& frame = moves_[static_cast<std::size_t>(frame_++ % kFramesOfMoves)];
    for (int i = 0; i < kMoving; ++i)
      moving_[static_cast<std::size_t>(i)]->SetPosition(frame[static_cast<std::size_t>(i)]);
  }
  host::Engine& engine() { return *engine_; }

  long contacts = 0;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<host::Engine> engine_;
  std::vector<host::Object*> moving_;
  std::array<std::vector<host::Vec3>, kFramesOfMoves> moves_;
  int frame_ = 0;
};

void BM_Physics2DStepTeleportingCircles(benchmark::State& state) {
  Arena arena;
  host::Physics2D& physics = arena.engine().GetPhysics2D();
  arena.TeleportAll();
  physics.Step();
  arena.contacts = 0;
  for (auto _ : state) {
    arena.TeleportAll();
    physics.Step();
  }
  state.counters["contacts/frame"] =
      benchmark::Counter(static_cast<double>(arena.contacts) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Physics2DStepTeleportingCircles)->Unit(benchmark::kMicrosecond);

// The same through a whole engine frame, which has nothing else to do here.
void BM_EngineFrameTeleportingCircles(benchmark::State& state) {
  Arena arena;
  arena.TeleportAll();
  arena.engine().Step();
  for (auto _ : state) {
    arena.TeleportAll();
    arena.engine().Step();
  }
}
BENCHMARK(BM_EngineFrameTeleportingCircles)->Unit(benchmark::kMicrosecond);

// One circle query in that world, right after the moves: it reads every transform first.
void BM_OverlapCircleAfterMoves(benchmark::State& state) {
  Arena arena;
  host::Physics2D& physics = arena.engine().GetPhysics2D();
  std::array<host::Collider2D*, 16> found{};
  long hits = 0;
  for (auto _ : state) {
    arena.TeleportAll();
    hits += physics.OverlapCircle({kArena / 2, kArena / 2}, 3, found);
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_OverlapCircleAfterMoves)->Unit(benchmark::kMicrosecond);

}  // namespace
