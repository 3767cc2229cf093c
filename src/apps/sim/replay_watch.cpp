/*
 * Watches a running engine from outside and sums up the levels played, the attempts at them and a
 * checksum of the scenes. AfterFrame must be called once after each frame: it compares the current
 * level, hero and bonus controller with what it saw the frame before and opens or closes attempts
 * when they change. Finish closes whatever is still open and reads the wallet, so it comes last.
 * The summary is then written out as one line of JSON.
 */
#include "apps/sim/replay_watch.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "apps/sim/run_witness.h"
#include "game/bonus/bonus_level_controller.h"
#include "game/bonus/bonus_monster.h"
#include "game/flow/level_controller.h"
#include "game/progress/bonus_level.h"
#include "game/progress/economy.h"
#include "game/progress/saved_progress.h"
#include "game/progress/snake_level.h"
#include "game/screens/bonus_game_over.h"
#include "host/checksum.h"
#include "host/object.h"
#include "host/scene.h"

namespace Tidewell::Sim {

namespace {

std::string LevelName() {
  const auto& level = Snake::LevelController::Config();
  return level ? level->Name() : std::string();
}

// Walks the tree from parent to children, feeding each result into the next, so names, local
// positions, active flags and the order of children all affect the value.
std::uint64_t HashObject(const host::Object& o, std::uint64_t hash) {
  const host::Vec3 p = o.LocalPosition();
  // The bits are hashed, not the rounded values, so even a difference in a float's last bit shows;
  // 0.0 and -0.0 differ too.
  const std::uint32_t bits[] = {std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(p.y),
                                std::bit_cast<std::uint32_t>(p.z), o.ActiveSelf() ? 1u : 0u};
  hash = host::Fnv1a64(o.Name(), hash);
  hash = host::Fnv1a64({reinterpret_cast<const char*>(bits), sizeof bits}, hash);
  for (const host::Object* child : o.Children())
    hash = HashObject(*child, hash);
  return hash;
}

}  // namespace

const char* AttemptEndName(AttemptEnd end) {
  switch (end) {
    case AttemptEnd::Finished:
      return "finished";
    case AttemptEnd::Left:
      return "left";
    case AttemptEnd::Running:
      return "running";
  }
  return "running";
}

ReplayWatch::ReplayWatch(host::Engine& engine) : engine_(&engine) {
  summary_.seed = engine.Config().seed;
  summary_.world = host::kFnvStart;
  startUnscaled_ = engine.GetTime().UnscaledTime();
}

void ReplayWatch::AfterFrame() {
  ++summary_.frames;
  // A level counts as played from the moment it is started, whether or not an attempt begins.
  const auto& level = Snake::LevelController::Config();
  // Records are compared by pointer. Going back to the menu clears the current level, so playing
  // the same one again after that makes a new entry.
  if (level && level != level_)
    summary_.levels.push_back(
        {level->Name(), std::dynamic_pointer_cast<Snake::BonusLevel>(level) != nullptr, {}, {}, {}});
  level_ = level;
  WatchHero();
  WatchBonus();
  HashWorld();
}

void ReplayWatch::HashWorld() {
  // Goes on from the previous frame's value, so a difference in one frame carries through to the
  // final checksum.
  std::uint64_t hash = summary_.world;
  for (const host::Scene* scene : engine_->LoadedScenes()) {
    for (const host::Object* root : scene->Roots())
      hash = HashObject(*root, hash);
  }
  summary_.world = hash;
}

// Reuses the last entry when both its name and its kind match, else adds one. The reference holds
// only until the next entry is added.
LevelPlaySummary& ReplayWatch::LevelEntry(bool bonus) {
  const std::string name = LevelName();
  if (summary_.levels.empty() || summary_.levels.back().level != name ||
      summary_.levels.back().bonus != bonus)
    summary_.levels.push_back({name, bonus, {}, {}, {}});
  return summary_.levels.back();
}

void ReplayWatch::WatchHero() {
  Snake::Hero* hero = engine_->FindFirst<Snake::Hero>();
  if (hero != hero_.Get() || !hero) {
    // Has to come before hero_ and witness_ are replaced, because the summary of the attempt is
    // read from them.
    if (attemptOpen_) EndSnakeAttempt(AttemptEnd::Left);
    hero_ = hero;
    witness_ = nullptr;
    if (!hero) return;
    auto& witness = hero->GetObject().AddComponent<RunWitness>();
    witness.hero = hero;
    witness_ = witness;
  }
  if (!attemptOpen_ && !hero->IsStuck()) {
    // A new hero, or the same one going on after a rewarded video.
    if (RunWitness* w = witness_.Get()) w->Restart();
    LevelEntry(false);
    attemptOpen_ = true;
    attemptStart_ = engine_->GetTime().GameTime();
  }
  // An attempt opens only while the hero is not stuck, so it cannot open and finish in the same
  // frame.
  if (attemptOpen_ && hero->IsStuck()) EndSnakeAttempt(AttemptEnd::Finished);
}

void ReplayWatch::EndSnakeAttempt(AttemptEnd end) {
  attemptOpen_ = false;
  AttemptSummary a;
  a.seconds = engine_->GetTime().GameTime() - attemptStart_;
  if (const Snake::Hero* hero = hero_.Get()) a.trash = hero->Trash();
  a.total = Snake::RunTotal(a.trash);
  // The witness is asked for a cause only when the hero really stopped; an attempt that was left
  // or is still running is given Timeout.
  a.death = end == AttemptEnd::Finished && witness_ ? witness_->Cause() : Death::Timeout;
  if (auto level = std::dynamic_pointer_cast<Snake::SnakeLevel>(Snake::LevelController::Config()))
    a.stars = level->StarsFor(a.total);
  if (summary_.levels.empty()) LevelEntry(false);
  summary_.levels.back().attempts.push_back(a);
  // Pushed together with the attempt, because the JSON writer reads both lists with the same
  // index.
  summary_.levels.back().ends.push_back(end);
}

void ReplayWatch::WatchBonus() {
  const Snake::BonusLevelController* controller = engine_->FindFirst<Snake::BonusLevelController>();
  // Used only to open a game. A time scale of 0 later on, as in a pause, does not close it.
  const bool running = controller && controller->bonusMonsters && engine_->GetTime().TimeScale() > 0;
  if (running && !gameOpen_) {
    // The game's clock starts when the intro closes.
    gameOpen_ = true;
    gameStart_ = engine_->GetTime().GameTime();
    bestMultiplier_ = 1;
    // Gathered at the start because the list of monsters is already gone when a finished game is
    // summed up.
    counts_.clear();
    for (const auto& ref : *controller->bonusMonsters) {
      if (const Snake::BonusMonster* m = ref.Get()) counts_.push_back(m->Counts());
    }
    LevelEntry(true);
  }
  if (!gameOpen_) return;
  // Keeps the highest value seen: 1, 3, then 2 leaves 3.
  bestMultiplier_ = std::max(bestMultiplier_, Snake::BonusLevelController::multiplier);
  // The game over resets the monsters' list with the controller still up; leaving takes the controller.
  if (!controller)
    EndBonusGame(AttemptEnd::Left);
  else if (!controller->bonusMonsters)
    EndBonusGame(AttemptEnd::Finished);
}

void ReplayWatch::EndBonusGame(AttemptEnd end) {
  gameOpen_ = false;
  BonusGameSummary g;
  g.seconds = engine_->GetTime().GameTime() - gameStart_;
  g.bestMultiplier = bestMultiplier_;
  g.end = end;
  g.points = Snake::BonusPoints(counts_);
  g.total = Snake::RunTotal(g.points);
  if (summary_.levels.empty()) LevelEntry(true);
  summary_.levels.back().games.push_back(g);
}

ReplaySummary ReplayWatch::Finish() {
  // Anything still open when the recording ends is closed as running, so it is not lost from the
  // summary.
  if (attemptOpen_) EndSnakeAttempt(AttemptEnd::Running);
  if (gameOpen_) EndBonusGame(AttemptEnd::Running);
  // Covers the whole replay in unscaled time, while attempts and bonus games are measured in game
  // time, so their seconds need not add up to this.
  summary_.seconds = engine_->GetTime().UnscaledTime() - startUnscaled_;
  // From this engine's store: the economy's own reader asks whichever engine is current.
  for (int k = 0; k < Snake::kTrashKinds; ++k)
    summary_.wallet[static_cast<std::size_t>(k)] =
        engine_->GetPrefs().GetInt(Snake::Economy::CurrentKey(Snake::TrashFromIndex(k)), 0);
  return summary_;
}

std::string ReplaySummaryJson(const ReplaySummary& s) {
  std::string out = "{\"seed\": " + std::to_string(s.seed);
  out += ", \"frames\": " + std::to_string(s.frames);
  out += ", \"seconds\": " + SecondsText(s.seconds);
  out += ", \"levels\": [";
  for (std::size_t i = 0; i < s.levels.size(); ++i) {
    const LevelPlaySummary& l = s.levels[i];
    if (i) out += ", ";
    // The JSON library quotes and escapes the name; the rest of the line is put together by hand,
    // which fixes the order of the keys.
    out += "{\"level\": " + nlohmann::json(l.level).dump();
    out += l.bonus ? ", \"kind\": \"bonus\"" : ", \"kind\": \"snake\"";
    out += ", \"attempts\": [";
    std::vector<std::string> attempts;
    for (std::size_t a = 0; a < l.attempts.size(); ++a) {
      std::string one = AttemptJson(l.attempts[a]);
      one.pop_back();  // the closing brace: "end" joins the runner's fields
      attempts.push_back(one + ", \"end\": \"" + AttemptEndName(l.ends[a]) + "\"}");
    }
    // Bonus games go into the same "attempts" list as snake runs; "kind" tells a reader which
    // fields to expect.
    for (const BonusGameSummary& g : l.games) {
      attempts.push_back("{\"points\": " + ByKindJson(g.points) + ", \"total\": " + std::to_string(g.total) +
                         ", \"seconds\": " + SecondsText(g.seconds) + ", \"best_multiplier\": " +
                         std::to_string(g.bestMultiplier) + ", \"end\": \"" + AttemptEndName(g.end) + "\"}");
    }
    for (std::size_t a = 0; a < attempts.size(); ++a)
      out += (a ? ", " : "") + attempts[a];
    out += "]}";
  }
  out += "], \"wallet\": " + ByKindJson(s.wallet);
  char world[32];
  // Padded to 16 hex digits, so 255 becomes 00000000000000ff. It is written as a string because
  // many JSON readers keep numbers as doubles, which are exact only up to 2^53.
  std::snprintf(world, sizeof world, "%016llx", static_cast<unsigned long long>(s.world));
  out += ", \"world\": \"" + std::string(world) + "\"}\n";
  return out;
}

}  // namespace Tidewell::Sim
