/*
 * Fills the popup for one trash kind; a kind beyond the authored names gets an empty name, and one
 * beyond the pictures leaves the sprite unchanged.
 */
#include "game/screens/medal_popup.h"
#include "host/format.h"

namespace Tidewell::Snake {

void MedalPopup::SetData(TrashType type) {
  const auto i = static_cast<std::size_t>(type);
  if (auto* text = message.Get())
    text->SetText(host::Format(format, i < trashNames.size() ? trashNames[i] : ""));
  if (auto* image = monster.Get(); image && i < monsters.size()) image->sprite = monsters[i];
}

}  // namespace Tidewell::Snake
