#include "game/common/trash_type.h"

std::string_view TrashTypeName(TrashType t) {
  static constexpr std::array<std::string_view, 8> kNames = {"Organic", "Paper",   "Plastic", "Glass",
                                                             "Metal",   "E_waste", "Toxic",   "Count"};
  const int i = TrashIndex(t);
  return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(i)]
                                                       : std::string_view{};
}
