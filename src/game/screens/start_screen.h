#pragma once

#include <string>

#include "host/component.h"
#include "host/object.h"
#include "host/ref.h"

namespace host {
class Button;
class TextInput;
}  // namespace host

namespace Tidewell::Snake {

// The first screen of the menus. On a first launch, with no name stored, it opens the settings panel and
// keeps the way on closed until a name is entered. It decides about the panel once, when created; after
// that only the continue button follows the name.
class StartScreen : public host::Component {
 public:
  void OnCreated() override;

  void SetPlayerName(const std::string& playerName);
  // Reports every edit of the start screen's name input to SetPlayerName.
  void BindPlayerNameInput(host::TextInput& input);

  // Authored, in declaration order.
  host::Ref<host::Button> continueButton;
  host::Ref<host::Object> settings;
  // Says what the continue button waits for; shown exactly while it waits.
  host::Ref<host::Object> nameNeeded;
};

}  // namespace Tidewell::Snake
