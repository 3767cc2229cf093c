/*
 * Builds the settings controls under a parent object and keeps what they show in step with their
 * state. BuildSettingsPanel creates the steering toggles, the name field and the sound switches,
 * and hands the first two to a Settings component on the panel. Small components placed beside the
 * controls do the rest: ToggleMark and HintWhileEmpty compare state in each late tick, while
 * SoundSwitchFaces passes its faces to the sound system when enabled. BuildProgressReset stands
 * apart from the panel and puts a confirming popup between the player and Economy's reset.
 */
#include "content/scenes/settings_panel.h"

#include "game/progress/economy.h"
#include "game/screens/settings.h"
#include "game/sound/sounds_system.h"
#include "host/time.h"
#include "host/ui_controls.h"

namespace Tidewell::Content {

namespace {

// On a 720-pixel-wide phone; the start screen's panel leaves the switches about 130 pixels of height.
constexpr float kSwitchSide = 110;

// `name` serves twice, as the object's name and as its caption. The paths in SettingsPaths end in
// the same words, so rewording a caption through this argument also breaks the lookup by path.
host::Toggle& StyleToggle(host::Object& styles, const InterfaceKit& kit, std::string name, float left,
                          float right, host::ToggleGroup& group) {
  host::Image& off =
      kit.Panel(styles, name, {left, 0.05f}, {right, 0.95f}, host::Color::White(), UiSprites::kButtonBlue);
  host::Object& o = off.GetObject();
  host::Image& on = kit.Panel(o, "On", {0, 0}, {1, 1}, host::Color::White(), UiSprites::kButtonGreen);
  // The green face covers the whole blue one, so it is kept out of hit testing and the press is
  // left to the object that carries the toggle.
  on.raycastTarget = false;
  on.GetObject().SetActive(false);
  kit.Label(o, "Caption", {0.06f, 0.1f}, {0.94f, 0.9f}, name, 28);
  auto& toggle = o.AddComponent<host::Toggle>();
  toggle.SetGroup(&group);
  // ToggleMark looks for the toggle on its own object, so both components have to be added to `o`.
  // The mark starts hidden and comes up in the first late tick that finds the toggle on.
  o.AddComponent<ToggleMark>().mark = on.GetObject();
  return toggle;
}

// A round switch with two faces, one of which the sound system shows; centred on `at` of its parent and
// square whatever the parent's shape.
host::Button& Switch(host::Object& parent, const InterfaceKit& kit, std::string name, host::Vec2 at,
                     const char* onIcon, const char* offIcon, host::Ref<host::Object>& onFace,
                     host::Ref<host::Object>& offFace) {
  // Both corners are `at`, which gives a rect without any extent; the Pin below supplies the real
  // size, equal on both sides, so the parent's proportions do not stretch the switch.
  host::Button& button = kit.RoundButton(parent, std::move(name), at, at, {});
  const float side = kit.Pixels(kSwitchSide);
  button.GetObject().GetComponent<host::UIRect>()->Pin(at, {side, side});
  // The tuples carry pointers to the caller's refs because the loop works on copies: writing
  // through the pointer is what gets each face back to the caller. Both faces are left active
  // here, and the choice between them belongs to the sound system.
  for (auto [face, icon, ref] : {std::tuple{"On", onIcon, &onFace}, std::tuple{"Off", offIcon, &offFace}}) {
    host::Image& glyph =
        kit.Panel(button.GetObject(), face, {0.2f, 0.2f}, {0.8f, 0.8f}, host::Color::White(), icon);
    glyph.raycastTarget = false;
    *ref = glyph.GetObject();
  }
  return button;
}

}  // namespace

// Lighter than the ink, so the hint is not taken for a name already typed.
constexpr host::Color kHintInk{0.32f, 0.36f, 0.44f, 1};

// The returned struct holds plain pointers into the object tree, so they are good only while the
// panel exists.
SettingsPanel BuildSettingsPanel(host::Object& parent, const InterfaceKit& kit, std::string name,
                                 host::Vec2 min, host::Vec2 max, NameBinding names) {
  // The welcome card's frame, its title on the frame's band, so settings read as the same kind of card.
  host::Image& back =
      kit.Panel(parent, std::move(name), min, max, host::Color::White(), UiSprites::kPopupFrame);
  host::Object& o = back.GetObject();
  SettingsPanel out;
  out.object = &o;
  auto& settings = o.AddComponent<Snake::Settings>();
  out.settings = &settings;
  kit.Label(o, "Title", {0.14f, 0.875f}, {0.86f, 0.995f}, "<b>Settings</b>", 36);

  kit.Label(o, "Steering", {0.05f, 0.75f}, {0.95f, 0.85f}, "Steering", 30).color = InterfaceKit::kInkColor;
  host::Object& styles = kit.Area(o, "Styles", {0.03f, 0.60f}, {0.97f, 0.75f});
  auto& group = styles.AddComponent<host::ToggleGroup>();
  // Three columns of 0.32 with two gaps of 0.02 fill the row: 3 * 0.32 + 2 * 0.02 = 1. A fourth
  // style would need new fractions as well as a larger array.
  host::Toggle* toggles[3] = {&StyleToggle(styles, kit, "Arrow", 0.00f, 0.32f, group),
                              &StyleToggle(styles, kit, "Target", 0.34f, 0.66f, group),
                              &StyleToggle(styles, kit, "Joystick", 0.68f, 1.00f, group)};
  settings.arrowMode = *toggles[0];
  settings.targetMode = *toggles[1];
  settings.joystickMode = *toggles[2];
  // Binding comes after all three fields are set, so no toggle is bound while Settings still lacks
  // one of the others.
  for (host::Toggle* toggle : toggles)
    settings.BindControlMode(*toggle);

  host::Object& nameArea = kit.Area(o, "Name", {0.05f, 0.32f}, {0.95f, 0.56f});
  kit.Label(nameArea, "Label", {0, 0.55f}, {1, 1}, "Your name", 30).color = InterfaceKit::kInkColor;
  host::Image& field =
      kit.Panel(nameArea, "Input", {0.1f, 0}, {0.9f, 0.5f}, host::Color::White(), UiSprites::kPlate);
  auto& input = field.GetObject().AddComponent<host::TextInput>();
  input.characterLimit = kPlayerNameLimit;
  host::Text& hint =
      kit.Label(field.GetObject(), "Hint", {0.04f, 0}, {0.96f, 1}, "Tap to type your name", 26);
  hint.color = kHintInk;
  // This has to sit on the field itself, beside the TextInput, as it finds the input through its
  // own object.
  field.GetObject().AddComponent<HintWhileEmpty>().hint = hint.GetObject();
  host::Text& typed = kit.Label(field.GetObject(), "Text", {0.04f, 0}, {0.96f, 1}, "", 32);
  typed.color = InterfaceKit::kInkColor;
  // HintWhileEmpty reaches the label through this link too; without it the typed text would get no
  // caret.
  input.textComponent = typed;
  settings.playerNameInput = input;
  // Settings knows the field in both modes; the mode decides only whether its edits are bound
  // here.
  if (names == NameBinding::Settings) settings.BindPlayerNameInput(input);
  out.nameInput = &input;

  host::Object& switches = kit.Area(o, "Switches", {0.05f, 0.04f}, {0.95f, 0.28f});
  // Created before the switches because each Switch call writes its two faces straight into this
  // component's refs.
  auto& faces = o.AddComponent<SoundSwitchFaces>();
  Switch(switches, kit, "Sound", {0.28f, 0.5f}, UiSprites::kIconSoundOn, UiSprites::kIconSoundOff,
         faces.soundOn, faces.soundOff)
      .onClick.AddListener([] {
        // The system is looked up at each press rather than captured, so a press while there is
        // none does nothing.
        if (auto* sounds = Snake::SoundsSystem::Instance()) sounds->ToggleSound();
      });
  Switch(switches, kit, "Music", {0.72f, 0.5f}, UiSprites::kIconMusicOn, UiSprites::kIconMusicOff,
         faces.musicOn, faces.musicOff)
      .onClick.AddListener([] {
        if (auto* sounds = Snake::SoundsSystem::Instance()) sounds->ToggleMusic();
      });
  return out;
}

// The popup is a sibling of the control and covers the whole of `parent`, not just `min` to `max`.
// It is built after the control and starts hidden; the control only shows it, and the reset runs
// from "Confirm" alone.
host::Button& BuildProgressReset(host::Object& parent, const InterfaceKit& kit, host::Vec2 min,
                                 host::Vec2 max) {
  host::Button& control =
      kit.Button(parent, "ResetProgress", min, max, "Reset progress", UiSprites::kButtonOrange);

  // The veil keeps presses off the screen under the card.
  host::Image& veil = kit.Panel(parent, "ResetProgressPopup", {0, 0}, {1, 1}, {0, 0, 0, 0.6f});
  host::Object& popup = veil.GetObject();
  popup.SetActive(false);
  host::Image& face = kit.Card(popup, {0.08f, 0.33f}, {0.92f, 0.67f});
  host::Object& card = face.GetObject();
  // The title on the card's band, as every popup has it; the message in ink on the light face.
  kit.CardTitle(face, "Reset all progress?");
  kit.CardText(face, "Message", {0.08f, 0.32f}, {0.92f, 0.80f},
               "Stars, unlocked items, trash and claimed achievements go back to the start. Your name and "
               "settings stay.",
               28);
  ClosesOnClick(kit.Button(card, "Cancel", {0.06f, 0.07f}, {0.47f, 0.27f}, "Cancel", UiSprites::kButtonBlue),
                popup);
  // The handlers hold a Ref and test it at each press, so they do not depend on the popup still
  // being there.
  host::Ref<host::Object> popupRef = popup;
  kit.Button(card, "Confirm", {0.53f, 0.07f}, {0.94f, 0.27f}, "<b>Reset</b>", UiSprites::kButtonOrange)
      .onClick.AddListener([popupRef] {
        if (host::Object* p = popupRef.Get()) p->SetActive(false);
        // The reset reloads the main scene, this popup with it: nothing may follow it.
        if (auto* economy = Snake::Economy::Instance()) economy->ResetProgress();
      });
  control.onClick.AddListener([popupRef] {
    if (host::Object* p = popupRef.Get()) p->SetActive(true);
  });
  return control;
}

// When the group moves the choice from Arrow to Target, the next late tick hides one mark and
// shows the other. SetActive is called only on a difference, so a settled toggle costs just the
// comparison.
void ToggleMark::OnLateTick() {
  const host::Toggle* toggle = GetObject().GetComponent<host::Toggle>();
  if (host::Object* o = mark.Get(); o && toggle && o->ActiveSelf() != toggle->IsOn())
    o->SetActive(toggle->IsOn());
}

// The hint goes as soon as the field has focus, even before a letter is typed, and returns if
// focus leaves it empty. With no input on the object the hint is hidden and the caret part is
// skipped.
void HintWhileEmpty::OnLateTick() {
  const host::TextInput* input = GetObject().GetComponent<host::TextInput>();
  const bool focused = input && input->IsFocused();
  const bool showHint = input && input->GetText().empty() && !focused;
  if (host::Object* o = hint.Get(); o && o->ActiveSelf() != showHint) o->SetActive(showHint);
  host::Text* label = input ? input->textComponent.Get() : nullptr;
  if (!label) return;
  // Unscaled: the menu's clock, whatever the game's does. The blink starts on with the focus.
  const double now = GetTime().UnscaledTime();
  if (focused && !wasFocused_) focusedAt_ = now;
  wasFocused_ = focused;
  // Counts the half seconds since focus; even counts show the caret. With focus at 10.0, time 10.3
  // gives 0 (on), 10.7 gives 1 (off) and 11.2 gives 2 (on again).
  const auto phase = static_cast<long long>((now - focusedAt_) / kBlinkSeconds);
  const bool caretOn = focused && phase % 2 == 0;
  // The caret is added to a copy that goes to the label, so it does not become part of the input's
  // text. Once focus is lost, the comparison below finds a leftover caret and writes the plain
  // text back.
  std::string shown = input->GetText();
  if (caretOn) shown += kCaret;
  if (label->GetText() != shown) label->SetText(shown);
}

void SoundSwitchFaces::OnEnabled() {
  Snake::SoundsSystem* sounds = Snake::SoundsSystem::Instance();
  if (!sounds) return;
  sounds->soundOnView = soundOn;
  sounds->soundOffView = soundOff;
  sounds->musicOnView = musicOn;
  sounds->musicOffView = musicOff;
  // Comes last so that the refresh works on this panel's four faces and not on those of the panel
  // shown before.
  sounds->UpdateViews();
}

}  // namespace Tidewell::Content
