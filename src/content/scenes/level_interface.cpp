#include "content/scenes/level_interface.h"

#include "game/behaviours/pause_when_active.h"
#include "game/shell/ui.h"

namespace Tidewell::Content {

LevelInterface BuildLevelInterface(host::Object& canvas, const InterfaceKit& kit) {
  LevelInterface out;
  host::Object& screen = kit.Area(canvas, "LevelUI", {0, 0}, {1, 1});
  screen.SetActive(false);
  out.screen = &screen;

  // The joystick's base sits low on the left; the knob is dragged away from it.
  host::Image& base = kit.Panel(screen, "Joystick", {0.05f, 0.05f}, {0.35f, 0.22f}, {1, 1, 1, 0.6f},
                                UiSprites::kJoystickBase);
  host::Image& knob = kit.Panel(base.GetObject(), "Knob", {0.3f, 0.2f}, {0.7f, 0.8f}, host::Color::White(),
                                UiSprites::kJoystickKnob);
  out.joystick = &knob.GetObject().AddComponent<Snake::Joystick>();
  out.joystick->ui = base.GetObject();

  // The arrow is carried to the hero on screen and turned to the steering angle; it takes no press.
  host::Object& arrowRoot = kit.Area(screen, "Arrow", {0, 0}, {1, 1});
  out.arrow = &arrowRoot.AddComponent<Snake::ArrowIndicator>();
  host::Object& position = arrowRoot.CreateChild("Position");
  auto& positionRect = position.AddComponent<host::UIRect>();
  positionRect.Pin({0.5f, 0.5f}, {kit.Pixels(160), kit.Pixels(160)});
  host::Object& rotation = position.CreateChild("Rotation");
  rotation.AddComponent<host::UIRect>().Stretch();
  auto& arrowImage =
      kit.Panel(rotation, "Image", {0.3f, 0.5f}, {0.7f, 1}, {1, 1, 1, 0.85f}, UiSprites::kArrowIndicator);
  arrowImage.raycastTarget = false;
  out.arrow->positionPivot = positionRect;
  out.arrow->rotationPivot = rotation.GetComponent<host::UIRect>();

  // The boost bar, top middle, clear of the double-tap corner and the pause control.
  host::Image& bar = kit.Panel(screen, "Boost", {0.5f, 0.95f}, {0.5f, 0.95f}, {0, 0, 0, 0.45f});
  bar.raycastTarget = false;
  // A bar of one shape on every screen, sized with the shorter side as the texts are.
  bar.GetObject().GetComponent<host::UIRect>()->Pin({0.5f, 0.95f}, {kit.Pixels(288), kit.Pixels(38)});
  host::Image& fill =
      kit.Panel(bar.GetObject(), "Fill", {0, 0}, {1, 1}, {0, 1, 0, 1}, UiSprites::kBoostIndicator);
  fill.raycastTarget = false;
  out.boost = &bar.GetObject().AddComponent<Snake::BoostIndicator>();
  out.boost->fillImage = fill;

  // On a dark band of its own: the arena under it may be any colour.
  host::Image& hint = kit.Panel(screen, "BoostHint", {0.5f, 0.74f}, {0.5f, 0.74f}, {0, 0, 0, 0.6f});
  hint.raycastTarget = false;
  hint.GetObject().GetComponent<host::UIRect>()->Pin({0.5f, 0.74f}, {kit.Pixels(600), kit.Pixels(90)});
  kit.Label(hint.GetObject(), "Label", {0.03f, 0}, {0.97f, 1}, "<b>Double-tap to boost!</b>", 40);
  hint.GetObject().SetActive(false);
  out.boostHint = &hint.GetObject();

  out.pausePanel = &BuildPauseControl(screen, kit);
  return out;
}

host::Object& BuildPauseControl(host::Object& screen, const InterfaceKit& kit) {
  // A dim veil over the game that also keeps presses off it while paused.
  host::Image& veil = kit.Panel(screen, "PausePanel", {0, 0}, {1, 1}, {0, 0, 0, 0.55f});
  host::Object& panel = veil.GetObject();
  panel.SetActive(false);
  panel.AddComponent<Snake::PauseWhenActive>();
  host::Image& card = kit.Card(panel, {0.15f, 0.35f}, {0.85f, 0.65f});
  kit.CardTitle(card, "Paused");
  ClosesOnClick(kit.Button(card.GetObject(), "Resume", {0.08f, 0.44f}, {0.92f, 0.76f}, "Resume"), panel);
  host::Button& exit =
      kit.Button(card.GetObject(), "Exit", {0.08f, 0.08f}, {0.92f, 0.40f}, "Exit", UiSprites::kButtonOrange);
  // Leaving closes the panel first, so game time runs again for the way out.
  ClosesOnClick(exit, panel);
  exit.onClick.AddListener([] {
    if (auto* ui = Snake::UI::Instance()) ui->ExitToMenu();
  });

  host::Button& pause = kit.RoundButtonAt(screen, "Pause", {0, 1}, 84, {62, -56}, UiSprites::kIconPause);
  host::Ref<host::Object> panelRef = panel;
  pause.onClick.AddListener([panelRef] {
    if (host::Object* p = panelRef.Get()) p->SetActive(true);
  });
  // The pause panel draws over the pause control.
  panel.SetAsLastSibling();
  return panel;
}

}  // namespace Tidewell::Content
