#include "game/progress/saved_progress.h"

#include "host/engine.h"

namespace Tidewell::Snake {

int ReadProgress(const std::string& key, int absent) {
  host::Engine* engine = host::Engine::Current();
  return engine ? engine->GetPrefs().GetInt(key, absent) : absent;
}

void WriteProgress(const std::string& key, int value) {
  if (host::Engine* engine = host::Engine::Current()) engine->GetPrefs().SetInt(key, value);
}

}  // namespace Tidewell::Snake
