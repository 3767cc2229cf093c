// The survey a snake level's play area runs when it is created: one circle query per cell of a 100 x 100
// area, a third of whose cells hold an obstacle collider under the background.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "game/arena/play_area.h"
#include "host/collider2d.h"
#include "host/engine.h"
#include "host/render.h"

namespace {

constexpr int kSide = 100;

class Level {
 public:
  Level() {
    // Built in steps: g++ 12 warns falsely (-Wrestrict) on a string literal plus a temporary at -O2.
    std::string leaf = "tidewell-bench-";
    leaf += std::to_string(std::random_device{}());
    folder_ = std::filesystem::temp_directory_path() / leaf;
    host::EngineConfig config;
    config.dataFolder = folder_;
    config.echoLog = false;
    engine_ = std::make_unique<host::Engine>(config);

    std::vector<int> keys(kSide * kSide);
    std::iota(keys.begin(), keys.end(), 0);
    std::shuffle(keys.begin(), keys.end(), std::mt19937(11));
    keys.resize(keys.size() / 3);
    engine_->Build([&] {
      host::Object& ground = engine_->CreateObject("Background");
      background_ = &ground.AddComponent<host::SpriteRenderer>();
      for (int key : keys) {
        host::Object& rock = ground.CreateChild("rock");
        rock.SetPosition({static_cast<float>(key % kSide) + 0.5f - kSide / 2.0f,
                          static_cast<float>(key / kSide) + 0.5f - kSide / 2.0f, 0});
        rock.AddComponent<host::BoxCollider2D>(host::Vec2{0.9f, 0.9f});
      }
    });
    engine_->Step();
  }
  ~Level() {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // A new area over the same ground; its survey runs inside this call.
  Tidewell::Snake::PlayArea& Survey() {
    Tidewell::Snake::PlayArea* area = nullptr;
    engine_->Build([&] {
      area = &engine_->CreateObject("PlayArea").AddComponent<Tidewell::Snake::PlayArea>();
      area->size = {kSide, kSide};
      area->background = background_;
    });
    return *area;
  }
  void Remove(Tidewell::Snake::PlayArea& area) {
    area.GetObject().Destroy();
    engine_->Step();
    engine_->GetLog().ClearCapture();
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<host::Engine> engine_;
  host::SpriteRenderer* background_ = nullptr;
};

void BM_PlayAreaSurvey100x100ThirdBlocked(benchmark::State& state) {
  Level level;
  std::size_t usable = 0;
  for (auto _ : state) {
    auto& area = level.Survey();
    usable = area.UsableCells().size();
    state.PauseTiming();
    level.Remove(area);
    state.ResumeTiming();
  }
  state.counters["usable"] = static_cast<double>(usable);
}
BENCHMARK(BM_PlayAreaSurvey100x100ThirdBlocked)->Unit(benchmark::kMillisecond);

}  // namespace
