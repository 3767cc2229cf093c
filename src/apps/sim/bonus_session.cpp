#include "apps/sim/bonus_session.h"

#include <algorithm>
#include <cmath>

#include "content/scenes/main_interface.h"
#include "game/bonus/bonus_level_controller.h"
#include "game/bonus/bonus_monster.h"
#include "game/bonus/bonus_trash_spawner.h"
#include "game/progress/saved_progress.h"
#include "game/screens/bonus_game_over.h"
#include "host/ads.h"
#include "host/engine.h"
#include "host/time.h"

namespace Tidewell::Sim {

namespace {

namespace Paths = Content::MainPaths;

std::string BonusLevelNames(const Content::ContentData& data) {
  std::string names;
  for (const auto& level : data.levels) {
    if (!std::dynamic_pointer_cast<Snake::BonusLevel>(level)) continue;
    if (!names.empty()) names += ", ";
    names += level->Name();
  }
  return names;
}

const Snake::BonusLevelController* RunningBonus() {
  return dynamic_cast<const Snake::BonusLevelController*>(RunningController());
}

// Swallowed: off the belt, let go of and stopped in the air, which only a monster's mouth does to an item.
bool Swallowed(const Snake::BonusTrash& item) {
  return !item.GetObject().Parent() && !item.IsTouched() && !(item.velocity.Length() > 0);
}

}  // namespace

std::unique_ptr<BonusSession> BonusSession::Start(const SimOptions& options,
                                                  std::shared_ptr<const Content::ContentData> data,
                                                  std::string& error) {
  auto level = std::dynamic_pointer_cast<Snake::BonusLevel>(data->FindLevel(options.level));
  if (!level) {
    error = "\"" + options.level + "\" is not a bonus level; the bonus levels are: " + BonusLevelNames(*data);
    return nullptr;
  }
  BonusBotOptions bot;
  bot.fingers = options.fingers;
  bot.mouse = options.mouse;
  bot.accuracy = options.accuracy;
  bot.seed = options.seed;
  std::unique_ptr<BonusSession> s(new BonusSession(bot));
  s->data_ = std::move(data);
  s->level_ = level;
  s->seed_ = options.seed;
  s->engine_ = StartApp(options, s->data_, false, error);
  if (!s->engine_) return nullptr;
  host::Engine& engine = *s->engine_;
  s->controls_.emplace(engine);
  if (!s->controls_->ToLevel(*level, error)) return nullptr;
  s->maxFrames_ = std::max<std::int64_t>(
      1, std::llround(std::min(options.maxSeconds, kMaxRunSeconds) / engine.Config().fixedStep));
  if (!s->BeginGame(error)) return nullptr;
  s->MarkLevelStart(engine.GetTime());
  return s;
}

BonusSession::~BonusSession() {
  // The current level outlives the engine; a session dropped half way leaves none behind.
  if (Snake::LevelController* controller = RunningController()) controller->ExitToMenu();
  engine_.reset();
}

bool BonusSession::BeginGame(std::string& error) {
  auto intro = [this] {
    const Snake::BonusLevelController* bonus = RunningBonus();
    return controls_->Shown(Paths::kMonsterMania) && bonus && bonus->bonusMonsters;
  };
  if (!controls_->Wait(intro, kMaxLoadFrames)) {
    error = "level \"" + level_->Name() + "\" did not come up with its intro from its play control";
    return false;
  }
  // An interstitial shown on the way (after "Play again") lies over the intro and takes the presses
  // until it ends; a player waits for it, and so does the bot. The world stands still meanwhile.
  const host::Ads& ads = engine_->GetAds();
  controls_->Wait([&ads] { return !ads.IsShowingAd(); }, ads.ShowingFramesLeft() + 2);
  counts_.clear();
  for (const auto& ref : *RunningBonus()->bonusMonsters) {
    if (const Snake::BonusMonster* m = ref.Get()) counts_.push_back(m->Counts());
  }
  // The world stands still until the intro is closed; the game's clock starts with the next frame.
  if (!controls_->Press(Paths::kMonsterManiaClose)) {
    error = "the intro of level \"" + level_->Name() + "\" has no close control on screen";
    return false;
  }
  watched_.clear();
  current_ = {};
  throwsBefore_ = bot_.Throws();
  gameStart_ = engine_->GetTime().GameTime();
  frames_ = 0;
  attemptOver_ = false;
  return true;
}

bool BonusSession::GameOver() const {
  const Snake::BonusLevelController* bonus = RunningBonus();
  if (!bonus || !bonus->bonusMonsters) return true;
  // A monster already destroyed counts as dead, and an empty list counts as over.
  return std::all_of(bonus->bonusMonsters->begin(), bonus->bonusMonsters->end(),
                     [](const host::Ref<Snake::BonusMonster>& m) { return !m || m->dead; });
}

bool BonusSession::Finished() const {
  return attemptOver_ || GameOver() || frames_ >= maxFrames_;
}

void BonusSession::Step() {
  // The frame in which the monsters die still counts: its contacts come before their end.
  const bool running = !GameOver();
  // The input has to be queued before the engine steps, so that this frame acts on what the bot
  // saw after the last one.
  engine_->GetInput().Queue(bot_.NextInput(*engine_));
  engine_->Step();
  ++frames_;
  if (running) Tally();
}

void BonusSession::Tally() {
  current_.bestMultiplier = std::max(current_.bestMultiplier, Snake::BonusLevelController::multiplier);
  // An item is counted once. If it is swallowed, the flag is set and a hit added, and its later
  // removal adds nothing; if it goes with the flag still unset, it is a miss. The list keeps its
  // own references, so an item is followed to its end whether or not the spawner still lists it.
  std::erase_if(watched_, [this](Watched& w) {
    const Snake::BonusTrash* item = w.item.Get();
    if (!item || item->IsPendingDestroy()) {
      if (!w.swallowed) ++current_.misses;
      return true;
    }
    if (!w.swallowed && Swallowed(*item)) {
      w.swallowed = true;
      ++current_.hits;
    }
    return false;
  });
  const Snake::BonusTrashSpawner* spawner = Snake::BonusTrashSpawner::Instance();
  if (!spawner) return;
  for (const host::Ref<Snake::Trash>& ref : spawner->RegisteredTrash()) {
    auto* item = dynamic_cast<Snake::BonusTrash*>(ref.Get());
    if (!item || item->IsPendingDestroy()) continue;
    auto same = [item](const Watched& w) { return w.item.Get() == item; };
    // The search keeps an item from being watched, and so counted, twice. One that is already
    // swallowed when first seen starts with the flag set and adds neither a hit nor a miss.
    if (std::none_of(watched_.begin(), watched_.end(), same)) watched_.push_back({item, Swallowed(*item)});
  }
}

void BonusSession::Play(const std::function<void()>& afterFrame) {
  // The frame limit ends this loop even if the monsters never die.
  while (!Finished()) {
    Step();
    if (afterFrame) afterFrame();
  }
}

void BonusSession::StepAfterEnd() {
  // Runs without bot input, tally or frame count, so the finished game's figures stay as they
  // were.
  engine_->Step();
}

BonusAttempt BonusSession::FinishAttempt() {
  const bool ended = GameOver();
  // The figures are settled before the popups are closed, so time spent on those screens is not
  // added to the game. The points are still readable because the session shares ownership of the
  // monsters' counts.
  current_.seconds = engine_->GetTime().GameTime() - gameStart_;
  current_.throws = bot_.Throws() - throwsBefore_;
  current_.trash = Snake::BonusPoints(counts_);
  current_.total = Snake::RunTotal(current_.trash);
  // The level flow records the game and fills the results; the popups on the way wait for the player.
  if (ended) controls_->CloseUntil(Paths::kBonusResults, {Paths::kBestScoreClose, Paths::kGoldMedalClose});
  attemptOver_ = true;
  attempts_.push_back(current_);
  return current_;
}

bool BonusSession::EndAttempt() {
  FinishAttempt();
  // False after a game cut off by the frame limit, unless the results are on screen anyway.
  return controls_->Shown(Paths::kBonusResults);
}

bool BonusSession::ContinueByVideo(std::string& error) {
  error = "the bonus results offer no rewarded video: a bonus game has no run to resume";
  return false;
}

bool BonusSession::PlayAgain(std::string& error) {
  if (!controls_->Shown(Paths::kBonusResults) || !controls_->Press(Paths::kBonusPlayAgain)) {
    error = "the bonus results were not up to play again after game " + std::to_string(attempts_.size());
    return false;
  }
  return BeginGame(error);
}

BonusSummary BonusSession::Finish() {
  // Ensures the list of attempts has an entry, which the call to back() below relies on.
  if (!attemptOver_) FinishAttempt();
  BonusSummary summary;
  summary.level = level_->Name();
  summary.seed = seed_;
  summary.last = attempts_.back();
  summary.best = level_->BestTrashCount();
  summary.attempts = attempts_;

  // Back to the menu: from the results screen, or from the pause panel when the run's time ran out.
  if (!controls_->Press(Paths::kBonusExit) && controls_->Press(Paths::kBonusPause))
    controls_->Press(std::string(Paths::kBonusPausePanel) + "/Card/Exit");
  // The outcome of the wait is not checked: the summary is completed even if the map does not
  // appear. Wallet and log are read after it, and the flush comes last.
  controls_->Wait([this] { return controls_->Shown(Paths::kMapScreen); }, kMaxLoadFrames);

  summary.wallet = StoredWallet();
  summary.log = AdsLog(*engine_);
  summary.saved = engine_->GetPrefs().Flush();
  return summary;
}

std::string BonusSession::Report(bool json) {
  const BonusSummary summary = Finish();
  saved_ = summary.saved;
  return json ? BonusSummaryJson(summary) : BonusSummaryTable(summary);
}

}  // namespace Tidewell::Sim
