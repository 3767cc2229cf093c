// The platform renderer asks for the draw list every frame, so it must stay cheap for a full arena:
// a long snake (segments under one root, each a little farther back) and loose trash.
#include <benchmark/benchmark.h>

#include "host/engine.h"
#include "host/render.h"

namespace {

void BM_DrawList(benchmark::State& state) {
  host::EngineConfig config;
  config.echoLog = false;
  config.dataFolder = std::filesystem::temp_directory_path() / "tidewell-bench";
  host::Engine engine(config);
  engine.GetSprites().Register({"piece", {1, 1}, {0.5f, 0.5f}, ""});
  const int count = static_cast<int>(state.range(0));
  host::Object& snake = engine.CreateObject("snake");
  for (int i = 0; i < count; ++i) {
    const bool segment = i % 2 == 0;
    host::Object& o = engine.CreateObject("piece", segment ? &snake : nullptr);
    o.SetLocalPosition({static_cast<float>(i % 37), static_cast<float>(i % 53), segment ? 0.01f * i : 0});
    o.AddComponent<host::SpriteRenderer>("piece").SetSortingOrder(i % 3);
  }
  for (auto _ : state) {
    auto list = engine.GetSprites().DrawList();
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DrawList)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
