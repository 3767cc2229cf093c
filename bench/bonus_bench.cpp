// The belt game as it runs: one frame with a crowded belt, items in the air and six monsters, and whole
// bot games measured against the game time they cover.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "apps/sim/bonus_session.h"
#include "content/load_content.h"
#include "game/behaviours/utility_extensions.h"
#include "game/bonus/bonus_monster.h"
#include "game/bonus/bonus_trash.h"
#include "game/bonus/bonus_trash_spawner.h"
#include "host/camera.h"
#include "whole_runs.h"

namespace {

using Tidewell::Sim::BonusSession;
namespace Snake = Tidewell::Snake;

using bench_support::Scratch;

// The shipped content; `timeLimit` replaces the bonus levels' own when given.
std::shared_ptr<const Tidewell::Content::ContentData> Content(int timeLimit) {
  auto d = std::make_shared<Tidewell::Content::ContentData>();
  host::Log log;
  if (!Tidewell::Content::LoadGameContent(TIDEWELL_CONTENT_DIR, *d, log)) std::abort();
  if (timeLimit > 0) {
    for (const auto& level : d->levels) {
      if (auto bonus = std::dynamic_pointer_cast<Snake::BonusLevel>(level)) bonus->timeLimit = timeLimit;
    }
  }
  return d;
}

std::unique_ptr<BonusSession> StartScrapHeap(std::shared_ptr<const Tidewell::Content::ContentData> data,
                                             const char* scratch) {
  Tidewell::Sim::SimOptions o;
  o.level = "ScrapHeap";
  o.seed = 5;
  o.maxSeconds = 1e6;
  o.prefs = Scratch(scratch).string();
  o.unlockAll = true;
  std::string error;
  auto s = BonusSession::Start(o, std::move(data), error);
  if (!s) std::abort();
  return s;
}

constexpr std::size_t kOnBelt = 40;
constexpr std::size_t kInFlight = 10;

// Lays `kOnBelt` items along the belt line across the view and throws `kInFlight` more up into the air in
// front of the monsters, replacing what has gone since the last call.
void Stock(host::Engine& engine, std::vector<host::Ref<Snake::BonusTrash>>& belt,
           std::vector<host::Ref<Snake::BonusTrash>>& flying) {
  Snake::BonusTrashSpawner& spawner = *Snake::BonusTrashSpawner::Instance();
  const host::Camera& camera = *Snake::UtilityExtensions::MainCamera();
  const float halfW = camera.ViewWidth() / 2;
  const float beltY = spawner.offset.y - camera.ViewHeight() / 2;
  auto make = [&](host::Vec3 at) -> Snake::BonusTrash* {
    spawner.SpawnInPosition(at, 1, Snake::TrashType::Count);
    auto* item = dynamic_cast<Snake::BonusTrash*>(spawner.RegisteredTrash().back().Get());
    if (item) item->GetObject().SetPosition(at);
    return item;
  };
  std::erase_if(belt, [](const auto& r) { return !r || !r->GetObject().Parent(); });
  for (std::size_t i = belt.size(); i < kOnBelt; ++i) {
    if (Snake::BonusTrash* item = make({0, beltY, 0})) belt.emplace_back(item);
  }
  // Every item back to its place, clear of the left edge, so none rides off before the next top-up.
  for (std::size_t i = 0; i < belt.size(); ++i) {
    const float x = -halfW + 1.5f + (2 * halfW - 2) * static_cast<float>(i) / kOnBelt;
    belt[i]->GetObject().SetPosition({x, beltY, 0});
  }
  std::erase_if(flying, [](const auto& r) { return !r; });
  for (std::size_t i = flying.size(); i < kInFlight; ++i) {
    if (Snake::BonusTrash* item = make({0, beltY, 0})) flying.emplace_back(item);
  }
  // Every flight starts anew, so all of them are up for the frames that follow.
  for (std::size_t i = 0; i < flying.size(); ++i) {
    Snake::BonusTrash* item = flying[i].Get();
    item->GetObject().SetParent(nullptr);
    item->GetObject().SetPosition({-halfW + 1 + static_cast<float>(i) * 0.7f, beltY + 0.5f, 0});
    item->velocity = {0.5f, 7, 0.3f};
  }
  engine.Step();
}

// One frame of the game with 40 items on the belt, 10 in flight and the six monsters of the scrap heap.
void BM_BonusFrame(benchmark::State& state) {
  std::unique_ptr<BonusSession> s = StartScrapHeap(Content(100000), "bonus-frame");
  host::Engine& engine = s->GetEngine();
  // The benchmark's own items only: the belt's feed would add to them by the second.
  Snake::BonusTrashSpawner::Instance()->interval = 1e9f;
  std::vector<host::Ref<Snake::BonusTrash>> belt, flying;
  Stock(engine, belt, flying);
  int frames = 0;
  for (auto _ : state) {
    // The flights last about a second; the stock is topped up well before, outside the timing.
    if (++frames % 30 == 0) {
      state.PauseTiming();
      Stock(engine, belt, flying);
      state.ResumeTiming();
    }
    engine.Step();
  }
  int onBelt = 0, inFlight = 0;
  for (const auto& ref : Snake::BonusTrashSpawner::Instance()->RegisteredTrash()) {
    const auto* item = dynamic_cast<const Snake::BonusTrash*>(ref.Get());
    if (!item) continue;
    onBelt += item->GetObject().Parent() != nullptr;
    inFlight += item->GetObject().Parent() == nullptr && item->velocity.Length() > 0;
  }
  state.counters["on_belt"] = onBelt;
  state.counters["in_flight"] = inFlight;
  state.counters["monsters"] = static_cast<double>(engine.FindAll<Snake::BonusMonster>().size());
}
BENCHMARK(BM_BonusFrame)->Unit(benchmark::kMillisecond);

// A whole game of the bot, from the app's start to the results and back to the map, against the game
// time it covers.
void BM_BonusRun(benchmark::State& state, int fingers) {
  static const auto data = Content(0);
  bench_support::TimeWholeRuns(state, [&](std::string& error) -> std::optional<double> {
    Tidewell::Sim::SimOptions o;
    o.level = "ScrapHeap";
    o.seed = 5;
    o.fingers = fingers;
    o.prefs = Scratch("bonus-run").string();
    o.unlockAll = true;
    auto s = BonusSession::Start(o, data, error);
    if (!s) return std::nullopt;
    s->Play();
    return s->Finish().last.seconds;
  });
}
BENCHMARK_CAPTURE(BM_BonusRun, ScrapHeap_one_finger, 1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_BonusRun, ScrapHeap_two_fingers, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
