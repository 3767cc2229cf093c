// A snake level as it runs: one arena frame on the large layout with a full set of monsters and a long
// hero, and whole bot runs measured against the game time they cover.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "apps/sim/bot_fingers.h"
#include "apps/sim/sim_session.h"
#include "content/load_content.h"
#include "game/arena/monster_spawner.h"
#include "game/arena/play_area.h"
#include "game/arena/snake_monster.h"
#include "game/behaviours/utility_extensions.h"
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

// How the hero's body lies behind its head when the frames begin.
enum class Body {
  // Row after row a unit apart, as a long run leaves it: most of it slack, so a frame moves about a
  // quarter of the links.
  Rows,
  // On the path the head came along, a spiral wound a unit per turn and taut, so every link moves in
  // every frame, as a body trailing its head does in play.
  Trailing,
};

constexpr host::Vec2 kHeadStart{0.5f, 3.5f};

// Where each link lies, head first, spaced `spacing` apart along the body.
std::vector<host::Vec2> BodyPoints(Body body, int links, float spacing) {
  std::vector<host::Vec2> points{kHeadStart};
  if (body == Body::Rows) {
    float x = kHeadStart.x, y = kHeadStart.y, dir = -1;
    for (int i = 0; i < links; ++i) {
      x += dir * spacing;
      if (x < -30 || x > 30) {
        x -= dir * spacing;
        y -= 1;
        dir = -dir;
      }
      points.push_back({x, y});
    }
    return points;
  }
  // The head sits at the bottom of the outermost turn heading right (counter-clockwise); the body winds
  // clockwise inward from it, each link a hair more than `spacing` from the one before, so all are taut.
  constexpr double kPitch = 1 / (2 * 3.141592653589793);  // radius lost per radian: a unit per turn
  constexpr double kInner = 2;
  const double length = static_cast<double>(links) * spacing;
  const double outer = std::sqrt(length / 3.141592653589793 + kInner * kInner);
  const double cx = kHeadStart.x, cy = kHeadStart.y + outer;
  double turned = 0;
  for (int i = 0; i < links; ++i) {
    const double r = std::max(outer - kPitch * turned, 0.5);
    turned += 2 * std::asin(std::min(1.0, 1.001 * spacing / (2 * r)));
    const double radius = std::max(outer - kPitch * turned, 0.5);
    const double phi = -3.141592653589793 / 2 - turned;
    points.push_back(
        {static_cast<float>(cx + radius * std::cos(phi)), static_cast<float>(cy + radius * std::sin(phi))});
  }
  return points;
}

std::unique_ptr<SimSession> StartLarge(Body body, int segments) {
  Tidewell::Sim::SimOptions o;
  o.level = "Landfill";
  o.seed = 5;
  o.maxSeconds = 1e6;
  o.prefs = Scratch("arena").string();
  o.unlockAll = true;
  std::string error;
  auto s = SimSession::Start(o, LargeArenaContent(), error);
  if (!s) std::abort();
  // The hero heads right along an open row (y 3.5) with its body behind it.
  Snake::Hero& hero = s->GetHero();
  hero.angle = host::kPi / 2;
  // Grown from the tail, which is where a grow from the head ends up, without a walk down the chain each.
  Snake::SnakeSegment* tail = &hero;
  for (int i = 0; i < segments; ++i) {
    tail->Grow(tail, hero.tailTemplate);
    tail = tail->NextSegment();
  }
  const std::vector<host::Vec2> points = BodyPoints(body, segments, hero.segmentsDistance);
  std::size_t i = 0;
  for (Snake::SnakeSegment* link = &hero; link; link = link->NextSegment())
    link->GetObject().SetPosition({points[i++], 0});
  return s;
}

// A run of frames from the start, with the hero steered right by a finger as the target style reads it.
// A hero that has run its row or died starts over.
class ArenaRun {
 public:
  ArenaRun(Body body, int segments) : body_(body), segments_(segments) { Restart(); }

  bool Over() const { return frames_ >= 480 || (!session_->GetHero().IsMoving() && frames_ > 10); }
  void Restart() {
    session_.reset();
    session_ = StartLarge(body_, segments_);
    fingers_ = {};
    frames_ = 0;
  }
  void Step() {
    host::Engine& e = session_->GetEngine();
    const host::Camera* camera = Snake::UtilityExtensions::MainCamera();
    const host::Vec2 hero = camera->WorldToScreen(session_->GetHero().GetObject().Position()).xy();
    e.GetInput().Queue(fingers_.Next(hero, {1, 0}, false, {1080, 1920}));
    e.Step();
    ++frames_;
  }
  Snake::Hero& Hero() { return session_->GetHero(); }

 private:
  Body body_;
  int segments_;
  std::unique_ptr<SimSession> session_;
  Tidewell::Sim::BotFingers fingers_;
  int frames_ = 0;
};

// Frames a fresh session plays before any is timed: the first steps enter every collider in the world
// and find all their pairs at once, many times a steady frame, and with few iterations they would be
// much of the median.
constexpr int kWarmUpFrames = 8;

// One frame of the arena; the setting up, and the first frames after it, are not timed.
void ArenaFrame(benchmark::State& state, Body body) {
  ArenaRun run(body, static_cast<int>(state.range(0)));
  auto warmUp = [&run] {
    for (int i = 0; i < kWarmUpFrames && !run.Over(); ++i)
      run.Step();
  };
  warmUp();
  for (auto _ : state) {
    if (run.Over()) {
      state.PauseTiming();
      run.Restart();
      warmUp();
      state.ResumeTiming();
    }
    run.Step();
  }
  const auto* spawner = Snake::MonsterSpawner::Instance();
  state.counters["monsters"] = spawner ? static_cast<double>(spawner->monsters.size()) : 0;
}
void BM_ArenaFrame(benchmark::State& state) {
  ArenaFrame(state, Body::Rows);
}
void BM_ArenaFrameTrailing(benchmark::State& state) {
  ArenaFrame(state, Body::Trailing);
}
BENCHMARK(BM_ArenaFrame)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArenaFrameTrailing)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The floor under a frame: the body's pull rule alone on a plain array of the same points, with the
// head taken along the path it follows in BM_ArenaFrame (recorded from a run, not timed).
host::Vec2 Pull(host::Vec2 leader, host::Vec2 own, float distance) {
  const host::Vec2 away = own - leader;
  const float length = away.Length();
  if (!(length > distance)) return own;
  return length > host::kNormalizeEpsilon ? leader + away * (distance / length) : leader;
}

void PullFloor(benchmark::State& state, Body body) {
  const int segments = static_cast<int>(state.range(0));
  ArenaRun run(body, segments);
  const float spacing = run.Hero().segmentsDistance;
  std::vector<host::Vec2> heads;
  while (!run.Over()) {
    run.Step();
    heads.push_back(run.Hero().GetObject().Position().xy());
  }
  const std::vector<host::Vec2> start = BodyPoints(body, segments, spacing);
  // The floor must be the game's own rule: after the recorded frames its points are the game's, bit for
  // bit (links the hero grew on the way, at its tail, are not in it), and it counts how many links a
  // frame moves.
  std::vector<host::Vec2> points = start;
  double moved = 0;
  for (host::Vec2 head : heads) {
    points[0] = head;
    for (std::size_t i = 1; i < points.size(); ++i) {
      const host::Vec2 was = points[i];
      points[i] = Pull(points[i - 1], was, spacing);
      moved += points[i] != was;
    }
  }
  std::size_t i = 0;
  for (Snake::SnakeSegment* link = &run.Hero(); link && i < points.size(); link = link->NextSegment()) {
    if (link->GetObject().Position().xy() != points[i++]) {
      state.SkipWithError("the floor's points differ from the game's");
      return;
    }
  }

  points = start;
  std::size_t frame = 0;
  for (auto _ : state) {
    if (frame == heads.size()) {
      state.PauseTiming();
      points = start;
      frame = 0;
      state.ResumeTiming();
    }
    points[0] = heads[frame++];
    for (std::size_t k = 1; k < points.size(); ++k)
      points[k] = Pull(points[k - 1], points[k], spacing);
    benchmark::DoNotOptimize(points.data());
    benchmark::ClobberMemory();
  }
  state.counters["moved"] = moved / static_cast<double>(heads.size());
}
void BM_PullFloor(benchmark::State& state) {
  PullFloor(state, Body::Rows);
}
void BM_PullFloorTrailing(benchmark::State& state) {
  PullFloor(state, Body::Trailing);
}
BENCHMARK(BM_PullFloor)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PullFloorTrailing)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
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
// The largest level: on seed 20 the bot lives the whole 300 seconds and ends with about 200 links; on
// seed 26 it dies at 215 seconds with a body of nearly 400.
BENCHMARK_CAPTURE(BM_BotRun, Landfill_20, "Landfill", 20)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_BotRun, Landfill_26, "Landfill", 26)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
