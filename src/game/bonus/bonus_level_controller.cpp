#include "game/bonus/bonus_level_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/arena/camera_shaker.h"
#include "game/behaviours/utility_extensions.h"
#include "game/bonus/bonus_monster.h"
#include "game/bonus/bonus_trash.h"
#include "game/bonus/bonus_trash_spawner.h"
#include "game/bonus/monster_mania.h"
#include "game/common/popup_wait.h"
#include "game/progress/saved_progress.h"
#include "game/screens/bonus_game_over.h"
#include "host/engine.h"
#include "host/format.h"
#include "host/input.h"
#include "host/time.h"

namespace Tidewell::Snake {

int BonusLevelController::multiplier = 1;

namespace {

constexpr float kEndShake = 1;
constexpr float kEndPause = 0.5f;

// The intro stops the world's clock; should the level be left before the intro closes (the sequence is
// destroyed with its locals), the clock must not stay stopped for the menus and the next level.
class StoppedClock {
 public:
  explicit StoppedClock(host::Time& time) : time_(time) { time_.SetTimeScale(0); }
  StoppedClock(const StoppedClock&) = delete;
  StoppedClock& operator=(const StoppedClock&) = delete;
  ~StoppedClock() { Resume(); }
  void Resume() {
    // Restarts the clock at most once: after an explicit Resume the destructor leaves the time
    // scale alone.
    if (stopped_) time_.SetTimeScale(1);
    stopped_ = false;
  }

 private:
  host::Time& time_;
  bool stopped_ = true;
};

}  // namespace

int BonusLevelController::Hit() {
  const int scored = multiplier;
  // The step grows with the value: by ones up to 10, then 15, 20 and so on up to 100, then 150,
  // 200. The value before the step is what counts, so the first hit after a miss scores 1.
  multiplier += scored < 10 ? 1 : scored < 100 ? 5 : 50;
  return scored;
}

void BonusLevelController::Miss() {
  multiplier = 1;
}

void BonusLevelController::NoteHit() {
  ++tally.hits;
  tally.bestMultiplier = std::max(tally.bestMultiplier, multiplier);
}

void BonusLevelController::NoteMiss() {
  ++tally.misses;
}

bool BonusLevelController::CanPlay(const std::shared_ptr<Level>& level) const {
  return std::dynamic_pointer_cast<BonusLevel>(level) != nullptr;
}

host::Object* BonusLevelController::BaseGameOver() const {
  BonusGameOver* screen = gameOver.Get();
  return screen ? &screen->GetObject() : nullptr;
}

void BonusLevelController::OnDisabled() {
  // Also switches the frame tick's work off until LevelLogic fills the list again.
  bonusMonsters.reset();
  freeTouches.clear();
  boundTouches.clear();
  boundTrash.clear();
}

void BonusLevelController::OnFrameTick() {
  if (!bonusMonsters) return;
  CollectNewTouches();
  BindFreeTouches();
  // A finger stays free, and keeps looking every frame, until it has bound an item; lifted or not.
  for (int id : boundTouches)
    freeTouches.erase(id);
  boundTouches.clear();
  RefreshHighlights();
}

void BonusLevelController::CollectNewTouches() {
  const host::Input& input = GetEngine().GetInput();
  // Starts one below the first touch so that id -1 is asked about too, even with no finger down.
  for (int i = -1; i < input.TouchCount(); ++i) {
    const int id = i < 0 ? -1 : input.GetTouch(i).fingerId;
    if (BonusTrash::IsTouchStarted(id)) freeTouches.insert(id);
  }
}

void BonusLevelController::BindFreeTouches() {
  const BonusTrashSpawner* spawner = BonusTrashSpawner::Instance();
  if (!spawner) return;
  for (int id : freeTouches) {
    const host::Vec3 touch = BonusTrash::GetTouchPosition(id);
    BonusTrash* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const host::Ref<Trash>& ref : spawner->RegisteredTrash()) {
      auto* item = dynamic_cast<BonusTrash*>(ref.Get());
      // A destroyed item stays registered until its object goes at the end of the frame, and must
      // not be picked up in between.
      if (!item || item->IsPendingDestroy()) continue;
      const float d = (item->GetObject().Position() - touch).Length();
      // Strictly nearer only: of equally near items the first made wins.
      if (d < nearestDistance) {
        nearest = item;
        nearestDistance = d;
      }
    }
    if (!nearest || !(nearestDistance < kGrabDistance)) continue;
    // Null when no monster of the item's kind is left; the item is then still bound, but nothing
    // lights up.
    BonusMonster* target = MonsterOf(nearest->Type());
    nearest->BindToFinger(id, target);
    // Only noted here, as erasing from freeTouches would disturb the loop running over it;
    // OnFrameTick takes the id out afterwards.
    boundTouches.insert(id);
    boundTrash.emplace_back(nearest);
    if (target) target->SetIsSelected(true);
  }
}

void BonusLevelController::RefreshHighlights() {
  // An item that is gone can no longer tell its kind, so there is no knowing which monster to
  // darken. When any went, the light of every monster is worked out anew from the items still
  // held. Dropping the empty references first also lets the code below use the rest without
  // testing them.
  const auto removed = std::erase_if(boundTrash, [](const host::Ref<BonusTrash>& r) { return !r; });
  if (removed == 0) {
    // Only the monsters of items let go lose their light, even while another item of the kind is held.
    for (const host::Ref<BonusTrash>& ref : boundTrash) {
      if (ref->IsTouched()) continue;
      if (BonusMonster* m = MonsterOf(ref->Type())) m->SetIsSelected(false);
    }
  } else if (bonusMonsters) {
    for (const host::Ref<BonusMonster>& ref : *bonusMonsters) {
      BonusMonster* m = ref.Get();
      if (!m) continue;
      const bool held = std::any_of(
          boundTrash.begin(), boundTrash.end(),
          [m](const host::Ref<BonusTrash>& t) { return t->IsTouched() && t->Type() == m->Type(); });
      m->SetIsSelected(held);
    }
  }
  // Comes last, because the pass above needs the items just let go to find the monsters whose
  // light goes out.
  std::erase_if(boundTrash, [](const host::Ref<BonusTrash>& r) { return !r->IsTouched(); });
}

BonusMonster* BonusLevelController::MonsterOf(TrashType kind) const {
  if (!bonusMonsters) return nullptr;
  for (const host::Ref<BonusMonster>& ref : *bonusMonsters) {
    if (BonusMonster* m = ref.Get(); m && m->Type() == kind) return m;
  }
  return nullptr;
}

std::string BonusLevelController::TimerText(float seconds) {
  // Halves go to the even second, so the last half second already reads 0:00.
  const auto s = static_cast<long long>(std::nearbyint(seconds));
  // Rounding before the split keeps 59.6 from reading 0:60: it becomes 60 and shows as 1:00.
  // Likewise 9 shows as 0:09.
  return host::Format("{0:0}:{1:00}", s / 60, s % 60);
}

void BonusLevelController::ShowLabels(float remaining) const {
  if (host::Text* label = timerLabel.Get()) label->SetText(TimerText(remaining));
  if (host::Text* label = multiplierLabel.Get())
    label->SetText(multiplier == 1 ? std::string() : host::Format("x{0}", multiplier));
}

host::Sequence BonusLevelController::LevelLogic() {
  if (host::Camera* camera = UtilityExtensions::MainCamera()) {
    host::Object& o = camera->GetObject();
    o.SetPosition({0, 0, o.Position().z});
  }
  bonusMonsters.emplace();
  // The points are read after the monsters have died and gone; their count handles outlive them.
  std::vector<std::shared_ptr<const Snake::TrashCounts>> counts;
  for (BonusMonster* m : GetEngine().FindAll<BonusMonster>()) {
    bonusMonsters->emplace_back(m);
    counts.push_back(m->Counts());
  }
  multiplier = 1;
  tally = {};
  const std::shared_ptr<BonusLevel> level = Config();
  float remaining = level ? static_cast<float>(level->timeLimit) : 0;
  // Behind the intro the labels already show this game, not the end of the one played before.
  ShowLabels(remaining);

  {
    StoppedClock intro(GetTime());
    if (MonsterMania* popup = monsterManiaPopup.Get()) {
      if (level) popup->SetData(*level);
      host::Ref<host::Object> popupObject = popup->GetObject();
      co_await ShowPopup(popupObject);
    }
    intro.Resume();
  }

  while (remaining > 0) {
    ShowLabels(remaining);
    co_await host::NextFrame();
    remaining -= GetTime().DeltaTime();
  }

  for (const host::Ref<BonusMonster>& ref : *bonusMonsters) {
    if (BonusMonster* m = ref.Get()) m->Die();
  }
  CameraShaker::Shake(kEndShake);
  co_await host::WaitSeconds(kEndPause);

  if (const std::shared_ptr<BonusLevel> played = Config()) {
    played->RecordCompletion();
    if (played->RecordTotalTrash(RunTotal(BonusPoints(counts)))) {
      co_await ShowPopup(bestScorePopup);
    }
  }

  if (BonusGameOver* screen = gameOver.Get()) {
    screen->SetTally(tally);
    screen->SetData(counts, Config());
  }
  bonusMonsters.reset();
}

}  // namespace Tidewell::Snake
