#pragma once

#include "content/scenes/interface_kit.h"
#include "host/component.h"
#include "host/object.h"
#include "host/ref.h"

namespace Tidewell::Snake {
class Settings;
}

namespace Tidewell::Content {

// Where the parts of a settings panel sit under it.
namespace SettingsPaths {
inline constexpr const char* kArrow = "Styles/Arrow";
inline constexpr const char* kTarget = "Styles/Target";
inline constexpr const char* kJoystick = "Styles/Joystick";
inline constexpr const char* kName = "Name/Input";
inline constexpr const char* kSound = "Switches/Sound";
inline constexpr const char* kMusic = "Switches/Music";
}  // namespace SettingsPaths

// Names longer than this do not fit the menu's label.
inline constexpr int kPlayerNameLimit = 16;

// How a panel reports its name input's edits: to the panel's own `Settings`, or to the start screen
// that waits for a name before it lets the player on.
enum class NameBinding { Settings, StartScreen };

struct SettingsPanel {
  host::Object* object = nullptr;
  Snake::Settings* settings = nullptr;
  host::TextInput* nameInput = nullptr;
};

// A settings panel over `min` to `max` of `parent`: the three steering styles as an exclusive group of
// toggles, the name input, and the sound and music switches. With NameBinding::StartScreen the name
// input is left for the caller to bind.
SettingsPanel BuildSettingsPanel(host::Object& parent, const InterfaceKit& kit, std::string name,
                                 host::Vec2 min, host::Vec2 max, NameBinding names);

// The control "ResetProgress" over `min` to `max` of `parent` that sets the saved progress back to a
// first launch (`Economy.ResetProgress`, which reloads the main scene), behind the popup
// "ResetProgressPopup" over `parent` that asks first: one stray tap must not cost the player everything.
// The popup's card has "Cancel", which only closes it, and "Confirm".
host::Button& BuildProgressReset(host::Object& parent, const InterfaceKit& kit, host::Vec2 min,
                                 host::Vec2 max);

// Shows `mark` while the toggle on the same object is on, however it got there: by a press, by its
// group, or by the settings view's refresh, which switches toggles on without the player.
class ToggleMark : public host::Component {
 public:
  void OnLateTick() override;

  host::Ref<host::Object> mark;
};

// Shows `hint` while the text input on the same object holds nothing and is not being typed into, so an
// empty field still says what it is for; while the field has the keyboard its text shows a blinking
// caret at its end, the empty field too, so the player sees where the typing goes.
class HintWhileEmpty : public host::Component {
 public:
  void OnLateTick() override;

  host::Ref<host::Object> hint;
  // The caret is on for this long, then off for as long.
  static constexpr float kBlinkSeconds = 0.5f;
  static constexpr const char* kCaret = "|";

 private:
  bool wasFocused_ = false;
  double focusedAt_ = 0;
};

// The sound system keeps one face of each switch; several panels carry switches, so whichever panel
// is showing hands the system its own faces and has them brought up to date.
class SoundSwitchFaces : public host::Component {
 public:
  void OnEnabled() override;

  host::Ref<host::Object> soundOn, soundOff, musicOn, musicOff;
};

}  // namespace Tidewell::Content
