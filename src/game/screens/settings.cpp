/*
 * Keeps the panel's controls and the stored values in step, in both directions. Edits to a control
 * arrive through listeners and go to the preferences store or the input manager; UpdateView copies
 * the stored values back into the controls. The name accessors are static and keep no state, so
 * another screen can use them without a panel.
 */
#include "game/screens/settings.h"

#include "game/input/input_manager.h"
#include "host/engine.h"
#include "host/prefs.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {

std::string Settings::PlayerName() {
  host::Engine* engine = host::Engine::Current();
  // Without a current engine the name reads as empty, just as when none is stored, so callers
  // cannot tell the two apart.
  return engine ? engine->GetPrefs().GetString(PlayerNameKey, "") : std::string();
}

void Settings::SetPlayerName(const std::string& playerName) {
  if (host::Engine* engine = host::Engine::Current()) engine->GetPrefs().SetString(PlayerNameKey, playerName);
}

void Settings::OnEnabled() {
  UpdateView();
}

void Settings::OnFirstActive() {
  UpdateView();
}

void Settings::UpdateView() {
  if (updatingView) return;
  updatingView = true;
  if (host::TextInput* input = playerNameInput.Get()) input->SetText(PlayerName());
  if (const InputManager* manager = InputManager::Instance()) {
    host::Toggle* toggle = nullptr;
    switch (manager->InputStyle()) {
      case InputStyle::Arrow:
        toggle = arrowMode.Get();
        break;
      case InputStyle::Target:
        toggle = targetMode.Get();
        break;
      case InputStyle::Joystick:
        toggle = joystickMode.Get();
        break;
    }
    // A stored style outside the known ones matches no toggle.
    if (toggle) toggle->SetIsOn(true);
  }
  updatingView = false;
}

void Settings::SetControlMode(host::Toggle* toggle) {
  if (InputManager* manager = InputManager::Instance(); manager && toggle) {
    // The toggle is known to be non-null here, so an unassigned reference, which yields null,
    // cannot match it.
    if (toggle == arrowMode.Get()) manager->SetInputStyle(InputStyle::Arrow);
    if (toggle == targetMode.Get()) manager->SetInputStyle(InputStyle::Target);
    if (toggle == joystickMode.Get()) manager->SetInputStyle(InputStyle::Joystick);
  }
  // Runs even when no style matched, which puts the controls back on the style the manager holds.
  UpdateView();
}

void Settings::BindControlMode(host::Toggle& toggle) {
  // Both captures are resolved only when the event fires, so a panel reference that no longer
  // resolves is skipped.
  toggle.onValueChanged.AddListener(
      [self = host::Ref<Settings>(this), which = host::Ref<host::Toggle>(toggle)](bool on) {
        if (!on) return;
        if (Settings* settings = self.Get()) settings->SetControlMode(which.Get());
      });
}

void Settings::BindPlayerNameInput(host::TextInput& input) {
  input.onValueChanged.AddListener([](const std::string& name) { SetPlayerName(name); });
}

}  // namespace Tidewell::Snake
