#include "game/progress/economy.h"

#include "game/progress/decorator.h"
#include "game/progress/level.h"
#include "game/progress/saved_progress.h"
#include "host/engine.h"
#include "host/format.h"
#include "host/log.h"
#include "host/prefs.h"
#include "host/random.h"

namespace Tidewell::Snake {

InstanceSlot<Economy> Economy::instance_;

namespace {
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
}  // namespace

std::string Economy::CurrentKey(TrashType type) {
  return host::Format("Trash[{0}].Current", TrashIndex(type));
}
std::string Economy::TotalKey(TrashType type) {
  return host::Format("Trash[{0}].Total", TrashIndex(type));
}

void Economy::OnCreated() {
  GetLog().Info("Economy awaken");
  // A duplicate is an authoring fault worth a line, but the newest economy still takes over; after a
  // reload of the main scene the old one is gone and no duplicate is reported.
  instance_.Claim(*this, GetLog());
}

void Economy::OnDestroyed() {
  instance_.Release(*this);
}

std::string Economy::GetTrashSprite(TrashType type) {
  std::vector<const std::string*> matching;
  for (const std::string& sprite : trashSprites) {
    if (!sprite.empty() && IsDigit(sprite[0]) && sprite[0] - '0' == TrashIndex(type))
      matching.push_back(&sprite);
  }
  if (matching.empty()) return {};
  return *matching[static_cast<std::size_t>(GetRandom().Range(0, static_cast<int>(matching.size())))];
}

std::string Economy::GetTrashSprite(const Level& level) {
  return GetTrashSprite(DrawTrashType(level));
}

TrashType Economy::DrawTrashType(const Level& level) {
  const std::vector<TrashType>& kinds = level.TrashTypes;
  if (kinds.empty()) return TrashType::Count;
  const int n = static_cast<int>(kinds.size());
  const float upper = kinds.back() == TrashType::Toxic ? static_cast<float>(n) - 0.8f : static_cast<float>(n);
  // The draw includes its upper end; landing exactly there takes the last entry.
  int index = static_cast<int>(GetRandom().Range(0.0f, upper));
  if (index >= n) index = n - 1;
  return kinds[static_cast<std::size_t>(index)];
}

const SnakeMonsterTemplate* Economy::GetGarbageMonster(const Level& level) {
  const TrashType kind = DrawTrashType(level);
  for (const SnakeMonsterTemplate& tmpl : monsterTemplates) {
    if (tmpl.trashType == kind) return &tmpl;
  }
  return nullptr;
}

std::shared_ptr<Level> Economy::GetSuggestedLevel() const {
  for (auto it = Levels.rbegin(); it != Levels.rend(); ++it) {
    const std::shared_ptr<Level>& level = *it;
    if (!level || !level->Unlocked()) continue;
    // Once the final level is done there is nothing left to suggest.
    if (it == Levels.rbegin() && level->Completed()) return nullptr;
    return level;
  }
  return nullptr;
}

void Economy::ResetProgress() {
  for (const auto& item : UnlockItems) {
    if (item) item->Reset();
  }
  for (const auto& level : Levels) {
    if (level) level->Reset();
  }
  for (int i = 0; i < kTrashKinds; ++i) {
    GetPrefs().SetInt(CurrentKey(TrashFromIndex(i)), 0);
    GetPrefs().SetInt(TotalKey(TrashFromIndex(i)), 0);
  }
  if (ClearedWithProgress* controller = achievementsController.Get()) controller->Reset();
  // Outside a frame the reload destroys this economy at once, so nothing may follow it.
  GetEngine().LoadScene(kMainScene);
}

// The wallet lives in the store like every other saved progress, so it works with no economy loaded.
int Economy::GetTrash(TrashType type) {
  return ReadProgress(CurrentKey(type));
}

int Economy::GetTotalTrash(TrashType type) {
  return ReadProgress(TotalKey(type));
}

void Economy::AddTrash(TrashType type, int newCount) {
  // A store may hold counts near the limit (edited by hand, or years of play): they stop there rather
  // than wrap round to a negative wallet.
  const std::string current = CurrentKey(type);
  WriteProgress(current, SaturatingSum(std::int64_t{ReadProgress(current)} + newCount));
  const std::string total = TotalKey(type);
  WriteProgress(total, SaturatingSum(std::int64_t{ReadProgress(total)} + newCount));
}

}  // namespace Tidewell::Snake
