#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/common/trash_type.h"

namespace Tidewell::Snake {

// Saved progress lives in the platform's preferences store, which records reach without being
// components. Every key a record owns is its name followed by a fixed suffix (".Unlocked", ".Stars",
// ".BestTrashCount", ".Completed"), so two records must never share a name.
//
// The settings' keys, which no record owns. A progress reset leaves them as they are.
inline constexpr const char* kInputStyleKey = "InputStyle";
inline constexpr const char* kSoundOnKey = "SoundOn";
inline constexpr const char* kMusicOnKey = "MusicOn";
inline constexpr const char* kPlayerNameKey = "PlayerName";
inline constexpr std::array<const char*, 4> kSettingsKeys = {kInputStyleKey, kSoundOnKey, kMusicOnKey,
                                                             kPlayerNameKey};

// With no engine running there is no store: reads give the absent value and writes go nowhere.
int ReadProgress(const std::string& key, int absent = 0);
void WriteProgress(const std::string& key, int value);

// A sum of stored counters, done in 64 bits, as the int a counter can hold: it stops at the limits
// instead of wrapping round.
int SaturatingSum(std::int64_t sum);

// A run's total, as its results show it and its level records it: the counts of every kind, summed
// without wrapping round.
int RunTotal(const std::array<int, kTrashKinds>& counts);

}  // namespace Tidewell::Snake
