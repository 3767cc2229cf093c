/*
 * Copies a stored string into the label on enable; a key with nothing stored leaves the label
 * empty.
 */
#include "game/behaviours/string_pref_text_view.h"

#include "host/prefs.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {

void StringPrefTextView::OnEnabled() {
  if (host::Text* text = label.Get()) text->SetText(GetPrefs().GetString(prefsKey, ""));
}

}  // namespace Tidewell::Snake
