#pragma once

#include <string>

#include "game/progress/saved_progress.h"
#include "host/component.h"
#include "host/ref.h"

namespace host {
class TextInput;
class Toggle;
}  // namespace host

namespace Tidewell::Snake {

// The settings panel: the steering style, read from and written to the live input manager, and the
// player name, kept in the preferences store. Every change is stored at once.
class Settings : public host::Component {
 public:
  static constexpr const char* PlayerNameKey = kPlayerNameKey;

  // The stored name; empty when none has been stored.
  static std::string PlayerName();
  // Stores the name, an empty one too. It is the property's setter and also what the name input is bound
  // to, which is why there is a single static operation for both.
  static void SetPlayerName(const std::string& playerName);

  void OnEnabled() override;
  void OnFirstActive() override;

  void UpdateView();
  void SetControlMode(host::Toggle* toggle);

  // Bindings for the authored panel. A style toggle calls SetControlMode only when it is switched on: in
  // an exclusive group the toggle going off reports too, and it must not select its own style.
  void BindControlMode(host::Toggle& toggle);
  void BindPlayerNameInput(host::TextInput& input);

  // Authored, in declaration order.
  host::Ref<host::Toggle> arrowMode;
  host::Ref<host::Toggle> targetMode;
  host::Ref<host::Toggle> joystickMode;
  host::Ref<host::TextInput> playerNameInput;
  // Set while UpdateView runs: the view's own changes to the controls call back into it.
  bool updatingView = false;
};

}  // namespace Tidewell::Snake
