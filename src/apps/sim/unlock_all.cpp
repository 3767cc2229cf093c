#include "apps/sim/unlock_all.h"

#include <algorithm>
#include <memory>

#include "game/progress/bonus_level.h"
#include "game/progress/snake_level.h"

namespace Tidewell::Sim {

namespace {

void StoreCompleted(const Snake::Level& level, host::Prefs& prefs) {
  if (const auto* snake = dynamic_cast<const Snake::SnakeLevel*>(&level)) {
    prefs.SetInt(snake->StarsKey(), std::max(prefs.GetInt(snake->StarsKey(), 0), 1));
  } else if (const auto* bonus = dynamic_cast<const Snake::BonusLevel*>(&level)) {
    prefs.SetInt(bonus->CompletedKey(), 1);
  }
}

}  // namespace

void StoreUnlockAll(const Content::ContentData& data, host::Prefs& prefs) {
  for (const auto& level : data.levels) {
    for (const auto& done : level->CompletionDependencies) {
      if (done) StoreCompleted(*done, prefs);
    }
    for (const auto& dependency : level->Dependencies) {
      // A level is open when what it waits for is done, never by a stored flag: the loop reaches its
      // own prerequisites as it reaches every level's.
      if (dependency && !std::dynamic_pointer_cast<Snake::Level>(dependency))
        prefs.SetInt(dependency->UnlockedKey(), 1);
    }
  }
}

std::string WhatUnlocks(const Snake::Level& level) {
  if (level.Unlocked()) return {};
  std::string out;
  auto add = [&out](const std::string& part) { out += (out.empty() ? "" : " and ") + part; };
  for (const auto& done : level.CompletionDependencies) {
    if (done && !done->Completed()) add(done->Name() + " is completed");
  }
  for (const auto& dependency : level.Dependencies) {
    if (dependency && !dependency->Unlocked()) add(dependency->Name() + " is unlocked");
  }
  return out;
}

}  // namespace Tidewell::Sim
