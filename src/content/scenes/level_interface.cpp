#include "content/scenes/level_interface.h"

#include <iterator>

#include "content/scenes/main_interface.h"
#include "game/behaviours/pause_on_focus_loss.h"
#include "game/behaviours/pause_when_active.h"
#include "game/flow/continue_prompt.h"
#include "game/presentation/sprite_animation.h"
#include "game/screens/run_progress_view.h"
#include "game/shell/ui.h"

namespace Tidewell::Content {

namespace {

// Bars over the arena sit on a solid face with a rim, so whatever lies beneath reads as under the
// control and never as drawn on it.
// Charging, the bar is the sea's green; ready or running, a bright lime that says "tap now".
constexpr host::Color kBoostCharging{0.30f, 0.74f, 0.42f, 1};
constexpr host::Color kBoostReady{0.62f, 0.93f, 0.22f, 1};

// A band in the panels' style, pinned as the caller says.
host::Image& Bar(host::Object& screen, const InterfaceKit& kit, std::string name) {
  return kit.Panel(screen, std::move(name), {0.5f, 0.95f}, {0.5f, 0.95f}, host::Color::White(),
                   UiSprites::kBand);
}

// The room inside the band's rim, `rim` pixels in, filling `parent`; returns it.
host::Object& BarFace(host::Object& parent, const InterfaceKit& kit, float rim) {
  host::Image& face = kit.Panel(parent, "Face", {0, 0}, {1, 1}, host::Color::Clear());
  face.GetObject().GetComponent<host::UIRect>()->Stretch(kit.Pixels(rim));
  face.raycastTarget = false;
  return face.GetObject();
}

}  // namespace

Snake::BoostIndicator& BuildBoostBar(host::Object& screen, const InterfaceKit& kit) {
  // Top middle, clear of the double-tap corner and the pause control, of one shape on every screen,
  // sized with the shorter side as the texts are.
  host::Image& bar = Bar(screen, kit, "Boost");
  bar.raycastTarget = false;
  bar.GetObject().GetComponent<host::UIRect>()->Pin({0.5f, 0.95f}, {kit.Pixels(296), kit.Pixels(46)});
  host::Object& face = BarFace(bar.GetObject(), kit, 9);
  host::Image& fill = kit.Panel(face, "Fill", {0, 0}, {1, 1}, kBoostCharging, UiSprites::kBoostFill[0]);
  fill.raycastTarget = false;
  // The chevrons march on real time, so the bar is seen to be alive even while it charges slowly.
  auto& march = fill.GetObject().AddComponent<Snake::SpriteAnimation>();
  march.sprites.assign(std::begin(UiSprites::kBoostFill), std::end(UiSprites::kBoostFill));
  march.fps = 6;
  march.image = fill;
  // The face is drawn at the bar's own size, so it fills the room whatever its shape.
  fill.preserveAspect = false;
  auto& boost = bar.GetObject().AddComponent<Snake::BoostIndicator>();
  boost.fillImage = fill;
  boost.inactiveColor = kBoostCharging;
  boost.activeColor = kBoostReady;
  return boost;
}

Snake::RunProgressView& BuildRunProgress(host::Object& screen, const InterfaceKit& kit) {
  // Under the boost bar, the same face: the stars earned on the left, the count on the right.
  host::Image& box = Bar(screen, kit, "RunProgress");
  box.raycastTarget = false;
  box.GetObject().GetComponent<host::UIRect>()->Pin({0.5f, 0.95f}, {kit.Pixels(280), kit.Pixels(58)},
                                                    {0, -kit.Pixels(62)});
  host::Object& face = BarFace(box.GetObject(), kit, 4);
  auto& view = box.GetObject().AddComponent<Snake::RunProgressView>();
  view.earnedSprite = UiSprites::kStarSmallOn;
  view.openSprite = UiSprites::kStarSmallOff;
  for (int i = 0; i < 3; ++i) {
    const float x = 0.03f + 0.11f * static_cast<float>(i);
    host::Image& star = kit.Panel(face, "Star" + std::to_string(i), {x, 0.15f}, {x + 0.11f, 0.85f},
                                  host::Color::White(), UiSprites::kStarSmallOff);
    star.raycastTarget = false;
    star.GetObject().AddComponent<SquareInArea>();
    view.stars.push_back(star);
  }
  // Room for "999 / 1000" on one line.
  view.label = kit.Label(face, "Count", {0.37f, 0}, {0.98f, 1}, "0", 32);
  return view;
}

LevelInterface BuildLevelInterface(host::Object& canvas, const InterfaceKit& kit) {
  LevelInterface out;
  host::Object& screen = kit.Area(canvas, MainPaths::kLevelUI, {0, 0}, {1, 1});
  screen.SetActive(false);
  out.screen = &screen;

  // The joystick's base sits low on the left; the knob is dragged away from it. Both are squares sized in
  // pixels, so they stay round on a screen of any shape.
  host::Image& base =
      kit.Panel(screen, "Joystick", {0, 0}, {0, 0}, {1, 1, 1, 0.6f}, UiSprites::kJoystickBase);
  auto& baseRect = *base.GetObject().GetComponent<host::UIRect>();
  baseRect.Pin({0, 0}, {kit.Pixels(260), kit.Pixels(260)}, {kit.Pixels(40), kit.Pixels(40)});
  baseRect.pivot = {0, 0};
  host::Image& knob = kit.Panel(base.GetObject(), "Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, host::Color::White(),
                                UiSprites::kJoystickKnob);
  knob.GetObject().GetComponent<host::UIRect>()->Pin({0.5f, 0.5f}, {kit.Pixels(112), kit.Pixels(112)});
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

  out.boost = &BuildBoostBar(screen, kit);
  out.progress = &BuildRunProgress(screen, kit);

  // On a dark band of its own: the arena under it may be any colour.
  host::Image& hint =
      kit.Panel(screen, "BoostHint", {0.5f, 0.74f}, {0.5f, 0.74f}, host::Color::White(), UiSprites::kBand);
  hint.raycastTarget = false;
  hint.GetObject().GetComponent<host::UIRect>()->Pin({0.5f, 0.74f}, {kit.Pixels(600), kit.Pixels(90)});
  kit.Label(hint.GetObject(), "Label", {0.03f, 0}, {0.97f, 1}, "<b>Double-tap to boost!</b>", 40);
  hint.GetObject().SetActive(false);
  out.boostHint = &hint.GetObject();

  BuildContinuePrompt(screen, kit);
  out.pausePanel = &BuildPauseControl(screen, kit);
  return out;
}

host::Object& BuildContinuePrompt(host::Object& screen, const InterfaceKit& kit) {
  host::Image& band = kit.Panel(screen, "ContinuePrompt", {0.5f, 0.36f}, {0.5f, 0.36f}, host::Color::White(),
                                UiSprites::kBand);
  band.raycastTarget = false;
  band.GetObject().GetComponent<host::UIRect>()->Pin({0.5f, 0.36f}, {kit.Pixels(520), kit.Pixels(90)});
  kit.Label(band.GetObject(), "Label", {0.03f, 0}, {0.97f, 1}, "<b>Touch to go on</b>", 44).raycastTarget =
      false;
  band.GetObject().SetActive(false);
  auto& prompt = screen.AddComponent<Snake::ContinuePrompt>();
  prompt.prompt = band.GetObject();
  return band.GetObject();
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
  // A player called away from the window comes back to the same panel.
  screen.AddComponent<Snake::PauseOnFocusLoss>().pausePanel = panel;
  return panel;
}

}  // namespace Tidewell::Content
