/*
 * Runs every name, stored or typed, through one setter that saves it, then sets the button and the
 * hint from what the settings hold afterwards.
 */
#include "game/screens/start_screen.h"

#include "game/screens/settings.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {

void StartScreen::OnCreated() {
  // Puts the stored name back through the setter, so the button and hint match it before any edit.
  SetPlayerName(Settings::PlayerName());
  if (host::Object* panel = settings.Get()) panel->SetActive(Settings::PlayerName().empty());
}

void StartScreen::SetPlayerName(const std::string& playerName) {
  Settings::SetPlayerName(playerName);
  const bool named = !Settings::PlayerName().empty();
  if (host::Button* button = continueButton.Get()) button->SetInteractable(named);
  if (host::Object* words = nameNeeded.Get()) words->SetActive(!named);
}

void StartScreen::BindPlayerNameInput(host::TextInput& input) {
  input.onValueChanged.AddListener([self = host::Ref<StartScreen>(this)](const std::string& name) {
    if (StartScreen* screen = self.Get()) screen->SetPlayerName(name);
  });
}

}  // namespace Tidewell::Snake
