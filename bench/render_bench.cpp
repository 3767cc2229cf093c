// What a frame costs to draw on SDL's software renderer, which a machine without a usable GPU gets and
// every headless picture uses: a level under way (the bot playing, so the camera, the texts and the
// animations move between frames as in play) and the level map, each on an off-screen canvas with the
// engine's screen at the canvas's size, as the window lays it out.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "apps/sim/sim_session.h"
#include "content/load_content.h"
#include "platform/sdl/headless_canvas.h"

namespace {

using Tidewell::Sim::SimSession;

std::shared_ptr<const Tidewell::Content::ContentData> Content() {
  static const auto data = [] {
    auto d = std::make_shared<Tidewell::Content::ContentData>();
    host::Log log;
    if (!Tidewell::Content::LoadGameContent(TIDEWELL_CONTENT_DIR, *d, log)) std::abort();
    return std::shared_ptr<const Tidewell::Content::ContentData>(d);
  }();
  return data;
}

struct Scene {
  std::unique_ptr<SimSession> session;
  std::unique_ptr<Tidewell::Platform::HeadlessCanvas> canvas;

  Scene(const std::string& level, int width, int height, double warmSeconds) {
    Tidewell::Sim::SimOptions o;
    o.level = level;
    o.seed = 3;
    o.maxSeconds = 1e6;
    o.unlockAll = true;
    o.screenWidth = width;
    o.screenHeight = height;
    const auto prefs = std::filesystem::temp_directory_path() / "tidewell-bench" / "render";
    std::filesystem::remove_all(prefs);
    o.prefs = prefs.string();
    std::string error;
    session = SimSession::Start(o, Content(), error);
    if (session)
      canvas = Tidewell::Platform::HeadlessCanvas::Create(width, height, TIDEWELL_ASSETS_DIR, error);
    if (!canvas) std::abort();
    // The field fills up and the hero grows a body before the measured frames.
    while (session->RunSeconds() < warmSeconds && !session->Finished())
      session->Step();
  }
  void Draw() { canvas->Renderer().Draw(session->GetEngine()); }
};

// Between measured frames the bot plays one frame on, unmeasured, until its hero's run ends; from then
// on the same frame is drawn again.
void BM_LevelFrame(benchmark::State& state, const char* level) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  Scene scene(level, width, height, 10);
  // Every picture of the opening frame is loaded once, as the window loads it on its first frames.
  scene.Draw();
  for (auto _ : state) {
    scene.Draw();
    state.PauseTiming();
    if (!scene.session->Finished()) scene.session->Step();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(BM_LevelFrame, Park, "Park")
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_LevelFrame, Beach, "Beach")
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The map as a run's end leaves it: the level's way back to the menu, zoomed out as the runner left it.
void BM_MapFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  Scene scene("Beach", width, height, 1);
  scene.session->Finish();
  scene.Draw();
  for (auto _ : state)
    scene.Draw();
}
BENCHMARK(BM_MapFrame)->Args({720, 1280})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
