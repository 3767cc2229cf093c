#include <benchmark/benchmark.h>

#include <filesystem>

#include "host/engine.h"
#include "host/input.h"
#include "host/ui.h"

namespace {

// A busy menu: 20 panels of 10 labelled buttons each, about 420 graphics, every hit test walking all of
// them as the interface does.
struct Menu {
  Menu() : engine(Config()) {
    host::Object& canvas = engine.CreateObject("canvas");
    canvas.AddComponent<host::Canvas>();
    canvas.AddComponent<host::UIRect>();
    for (int p = 0; p < 20; ++p) {
      host::Object& panel = canvas.CreateChild("panel");
      panel.AddComponent<host::UIRect>().Stretch(static_cast<float>(p));
      panel.AddComponent<host::Image>();
      for (int b = 0; b < 10; ++b) {
        host::Object& button = panel.CreateChild("button");
        button.AddComponent<host::UIRect>().Pin({0.5f, 0.1f * static_cast<float>(b)}, {300, 80});
        button.AddComponent<host::Image>();
        button.AddComponent<host::Button>().onClick.AddListener([this] { ++clicks; });
        host::Object& label = button.CreateChild("label");
        label.AddComponent<host::UIRect>().Stretch();
        label.AddComponent<host::Text>("Play");
      }
    }
  }
  static host::EngineConfig Config() {
    host::EngineConfig c;
    c.dataFolder = std::filesystem::temp_directory_path() / "tidewell-ui-bench";
    c.echoLog = false;
    return c;
  }
  host::Engine engine;
  int clicks = 0;
};

void BM_RaycastBusyMenu(benchmark::State& state) {
  Menu menu;
  host::Interface& ui = menu.engine.GetInterface();
  float x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ui.Raycast({x, 960}));
    x = x > 1080 ? 0 : x + 7;
  }
}
BENCHMARK(BM_RaycastBusyMenu);

// A tap on a button: the frame the finger goes down and the frame it comes up, routing included.
void BM_TapOnBusyMenu(benchmark::State& state) {
  Menu menu;
  host::Input& input = menu.engine.GetInput();
  for (auto _ : state) {
    for (auto phase : {host::TouchPhase::Began, host::TouchPhase::Ended}) {
      host::FrameInput f;
      f.touches.push_back({0, phase, {540, 584}, {}});
      input.Queue(f);
      menu.engine.Step();
    }
  }
  if (menu.clicks != static_cast<int>(state.iterations())) state.SkipWithError("a tap did not click");
}
BENCHMARK(BM_TapOnBusyMenu);

}  // namespace
