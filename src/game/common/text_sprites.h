#pragma once

#include "game/common/trash_type.h"

namespace Tidewell::Snake {

// Texts show pictures by "<sprite index=N>" tags into the sheet of their label. A kind is its own
// number on every sheet; the total comes right after the last kind; the results screens' time takes
// the first kind's slot, as their sheet shows no kind there.
inline constexpr int kTotalSpriteIndex = kTrashKinds;
inline constexpr int kTimeSpriteIndex = 0;
inline constexpr int kTextSpriteCount = kTrashKinds + 1;

}  // namespace Tidewell::Snake
