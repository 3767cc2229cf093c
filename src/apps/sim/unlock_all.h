#pragma once

#include <string>

#include "content/content_data.h"
#include "game/progress/level.h"
#include "host/prefs.h"

namespace Tidewell::Sim {

// Stores the progress that opens every level of the map, as a player who got that far would have it:
// at least one star on each snake level some level waits for, each such bonus level played through,
// and each unlock item a level waits for unlocked. Earlier records are kept where they are better;
// nothing else is touched, so the characters stay locked. The toxic container is among those items,
// which makes toxic trash food from then on.
void StoreUnlockAll(const Content::ContentData& data, host::Prefs& prefs);

// Why `level` is locked, for a player: what it waits for that is not done yet ("Beach is completed",
// "Bench is unlocked"), joined by " and "; empty when it is open.
std::string WhatUnlocks(const Snake::Level& level);

}  // namespace Tidewell::Sim
