#include "game/common/trash_type.h"

#include <algorithm>

namespace Tidewell::Snake {

std::string_view TrashTypeName(TrashType t) {
  // Sized by the kinds, so a kind added without its name reads as none and the kinds' test fails.
  static constexpr std::array<std::string_view, kTrashKinds> kNames = {
      "Organic", "Paper", "Plastic", "Glass", "Metal", "E_waste", "Toxic"};
  if (t == TrashType::Count) return "Count";
  const int i = TrashIndex(t);
  return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(i)]
                                                       : std::string_view{};
}

// Swaps underscores for hyphens: "E_waste" becomes "E-waste".
std::string TrashDisplayName(TrashType t) {
  std::string name(TrashTypeName(t));
  std::replace(name.begin(), name.end(), '_', '-');
  return name;
}

}  // namespace Tidewell::Snake
