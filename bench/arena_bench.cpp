// A snake level as it runs: one arena frame on the large layout with a full set of monsters and a long
// hero, and whole bot runs measured against the game time they cover.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "apps/sim/bot_fingers.h"
#include "apps/sim/sim_session.h"
#include "content/load_content.h"
#include "game/arena/monster_spawner.h"
#include "game/arena/play_area.h"
#include "game/arena/snake_monster.h"
#include "game/arena/utility_extensions.h"
#include "host/camera.h"
#include "whole_runs.h"

namespace {

using Tidewell::Sim::SimSession;
namespace Snake = Tidewell::Snake;

using bench_support::Scratch;

// The shipped content, with the large layout's level set to a full arena of 15 monsters.
std::shared_ptr<const Tidewell::Content::ContentData> LargeArenaContent() {
  static const auto data = [] {
    auto d = std::make_shared<Tidewell::Content::ContentData>();
    host::Log log;
    if (!Tidewell::Content::LoadGameContent(TIDEWELL_CONTENT_DIR, *d, log)) std::abort();
    auto level = std::dynamic_pointer_cast<Snake::SnakeLevel>(d->FindLevel("Landfill"));
    level->startMonsterCount = 15;
    level->maxMonsterCount = 15;
    return std::shared_ptr<const Tidewell::Content::ContentData>(d);
  }();
  return data;
}

std::unique_ptr<SimSession> StartLarge(int segments) {
  Tidewell::Sim::SimOptions o;
  o.level = "Landfill";
  o.seed = 5;
  o.maxSeconds = 1e6;
  o.prefs = Scratch("arena").string();
  o.unlockAll = true;
  std::string error;
  auto s = SimSession::Start(o, LargeArenaContent(), error);
  if (!s) std::abort();
  // The hero heads right along an open row (y 3.5) with its body laid out behind it, row after row a
  // unit apart, as a long run leaves it.
  Snake::Hero& hero = s->GetHero();
  hero.GetObject().SetPosition({0.5f, 3.5f, 0});
  hero.angle = host::kPi / 2;
  for (int i = 0; i < segments; ++i)
    hero.Grow(&hero, hero.tailTemplate);
  float x = 0.5f, y = 3.5f, dir = -1;
  for (Snake::SnakeSegment* link = hero.NextSegment(); link; link = link->NextSegment()) {
    x += dir * hero.segmentsDistance;
    if (x < -30 || x > 30) {
      x -= dir * hero.segmentsDistance;
      y -= 1;
      dir = -dir;
    }
    link->GetObject().SetPosition({x, y, 0});
  }
  return s;
}

// One frame of the arena with the hero steered right by a finger, as the target style reads it.
void BM_ArenaFrame(benchmark::State& state) {
  const int segments = static_cast<int>(state.range(0));
  std::unique_ptr<SimSession> s = StartLarge(segments);
  Tidewell::Sim::BotFingers fingers;
  int frames = 0;
  for (auto _ : state) {
    // A hero that has run its row or died starts over; the setting up is not timed.
    if (frames >= 480 || (!s->GetHero().IsMoving() && frames > 10)) {
      state.PauseTiming();
      s.reset();
      s = StartLarge(segments);
      fingers = {};
      frames = 0;
      state.ResumeTiming();
    }
    host::Engine& e = s->GetEngine();
    const host::Camera* camera = Snake::UtilityExtensions::MainCamera();
    const host::Vec2 hero = camera->WorldToScreen(s->GetHero().GetObject().Position()).xy();
    e.GetInput().Queue(fingers.Next(hero, {1, 0}, false, {1080, 1920}));
    e.Step();
    ++frames;
  }
  const auto* spawner = Snake::MonsterSpawner::Instance();
  state.counters["monsters"] = spawner ? static_cast<double>(spawner->monsters.size()) : 0;
}
BENCHMARK(BM_ArenaFrame)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// A whole run of the bot, from loading the level to its end, against the game time it covers.
void BM_BotRun(benchmark::State& state, const char* level, std::uint64_t seed) {
  static const auto data = [] {
    auto d = std::make_shared<Tidewell::Content::ContentData>();
    host::Log log;
    if (!Tidewell::Content::LoadGameContent(TIDEWELL_CONTENT_DIR, *d, log)) std::abort();
    return std::shared_ptr<const Tidewell::Content::ContentData>(d);
  }();
  bench_support::TimeWholeRuns(state, [&](std::string& error) -> std::optional<double> {
    Tidewell::Sim::SimOptions o;
    o.level = level;
    o.seed = seed;
    o.maxSeconds = 300;
    o.prefs = Scratch("run").string();
    o.unlockAll = true;
    auto s = SimSession::Start(o, data, error);
    if (!s) return std::nullopt;
    s->Play();
    return s->Finish().seconds;
  });
}
// Seeds whose bot lives the whole 300 seconds: a shorter run would measure a smaller field and snake.
BENCHMARK_CAPTURE(BM_BotRun, Park_8, "Park", 8)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_BotRun, Harbour_11, "Harbour", 11)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_BotRun, Market_8, "Market", 8)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
