#pragma once

#include "game/common/trash_type.h"

namespace Tidewell::Snake {

// Shape sizes, in world units. The hero's trigger reaches further than its solid circle, so it takes in
// the items it passes beside, and an item is eaten before the head reaches it. Its solid circle and a
// link together stay under the links' spacing of 0.5: links grown in quick succession stack on the
// tail, and one stacked right behind the neck must not already touch the head.
inline constexpr float kHeroSolidRadius = 0.28f;
inline constexpr float kHeroTriggerRadius = 0.6f;
inline constexpr float kSegmentRadius = 0.2f;
inline constexpr float kMonsterHeadRadius = 0.45f;
inline constexpr float kTrashRadius = 0.4f;

// Items a monster of the kind drops on top of the level's count: the rarer the kind, the richer the drop.
int ExtraTrash(TrashType kind);

}  // namespace Tidewell::Snake
