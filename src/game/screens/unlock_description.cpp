#include "game/screens/unlock_description.h"

#include "game/progress/decorator.h"
#include "host/format.h"

namespace Tidewell::Snake {

void UnlockDescription::SetData(const std::shared_ptr<Unlockable>& item) {
  host::Text* text = message.Get();
  if (!text || !item) return;
  // Only the plant's items have a title made for players; anything else goes by its record name.
  const auto decorator = std::dynamic_pointer_cast<Decorator>(item);
  text->SetText(host::Format(format, decorator ? decorator->RecycleTitle : item->Name()));
}

}  // namespace Tidewell::Snake
