#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Tidewell::Snake {

// The kinds of trash. The values are array indices everywhere (trash counts, wallet keys, costs,
// labels, medals) and the first character of every trash sprite's name.
enum class TrashType : int {
  Organic = 0,
  Paper = 1,
  Plastic = 2,
  Glass = 3,
  Metal = 4,
  E_waste = 5,
  Toxic = 6,
  Count = 7
};

inline constexpr int kTrashKinds = static_cast<int>(TrashType::Count);

constexpr int TrashIndex(TrashType t) {
  return static_cast<int>(t);
}
constexpr TrashType TrashFromIndex(int i) {
  return static_cast<TrashType>(i);
}

// The enumerator's own name ("E_waste" keeps its underscore); "Count" for Count, "" for anything else.
std::string_view TrashTypeName(TrashType t);
// The name players read: the enumerator's, with "E-waste" for E_waste.
std::string TrashDisplayName(TrashType t);

}  // namespace Tidewell::Snake
