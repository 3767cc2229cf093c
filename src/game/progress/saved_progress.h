#pragma once

#include <cstdint>
#include <string>

namespace Tidewell::Snake {

// Saved progress lives in the platform's preferences store, which records reach without being
// components. Every key a record owns is its name followed by a fixed suffix (".Unlocked", ".Stars",
// ".BestTrashCount", ".Completed"), so two records must never share a name.
//
// With no engine running there is no store: reads give the absent value and writes go nowhere.
int ReadProgress(const std::string& key, int absent = 0);
void WriteProgress(const std::string& key, int value);

// A sum of stored counters, done in 64 bits, as the int a counter can hold: it stops at the limits
// instead of wrapping round.
int SaturatingSum(std::int64_t sum);

}  // namespace Tidewell::Snake
