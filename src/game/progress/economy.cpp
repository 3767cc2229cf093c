#include "game/progress/economy.h"

#include "host/engine.h"
#include "host/format.h"

namespace Tidewell::Snake {

host::Ref<Economy> Economy::instance_;

namespace {
// The wallet is a platform-store concern: with no engine running there is nothing to read or write.
host::Prefs* Store() {
  host::Engine* engine = host::Engine::Current();
  return engine ? &engine->GetPrefs() : nullptr;
}
}  // namespace

std::string Economy::CurrentKey(TrashType type) {
  return host::Format("Trash[{0}].Current", TrashIndex(type));
}
std::string Economy::TotalKey(TrashType type) {
  return host::Format("Trash[{0}].Total", TrashIndex(type));
}

int Economy::GetTrash(TrashType type) {
  host::Prefs* prefs = Store();
  return prefs ? prefs->GetInt(CurrentKey(type), 0) : 0;
}

int Economy::GetTotalTrash(TrashType type) {
  host::Prefs* prefs = Store();
  return prefs ? prefs->GetInt(TotalKey(type), 0) : 0;
}

void Economy::AddTrash(TrashType type, int newCount) {
  host::Prefs* prefs = Store();
  if (!prefs) return;
  const std::string current = CurrentKey(type);
  prefs->SetInt(current, prefs->GetInt(current, 0) + newCount);
  const std::string total = TotalKey(type);
  prefs->SetInt(total, prefs->GetInt(total, 0) + newCount);
}

}  // namespace Tidewell::Snake
