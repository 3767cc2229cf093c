#include "game/behaviours/auto_click_on_first_encounter.h"

#include "host/object.h"
#include "host/prefs.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {

void AutoClickOnFirstEncounter::OnEnabled() {
  if (key.empty()) return;
  host::Prefs& prefs = GetPrefs();
  if (prefs.GetInt(key, 0) != 0) return;
  prefs.SetInt(key, 1);
  // The event itself, not Button::Click: the first encounter counts even while the button is greyed out.
  if (auto* button = GetObject().GetComponent<host::Button>()) button->onClick.Invoke();
}

}  // namespace Tidewell::Snake
