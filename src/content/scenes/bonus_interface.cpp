/*
 * Builds the overlay of a running bonus game and the popup that opens one. Each overlay label is a
 * child of its own dark band, and a component on that band reads the label's text late in the
 * frame and sets the band's alpha from it. Code that writes a label therefore never has to touch
 * its band.
 */
#include "content/scenes/bonus_interface.h"

#include "content/scenes/level_interface.h"
#include "content/scenes/main_interface.h"
#include "content/scenes/results_screen.h"

namespace Tidewell::Content {

namespace {

constexpr host::Color kBandTint = host::Color::White();

// A band that is drawn only while its label has something to say: the timer before the game starts
// and the multiplier at 1 are empty.
class BandBehindText : public host::Component {
 public:
  host::Ref<host::Image> band;
  host::Ref<host::Text> label;

  void OnLateTick() override {
    host::Image* b = band.Get();
    const host::Text* t = label.Get();
    if (!b || !t) return;
    // Fades the picture instead of deactivating the object, which also holds this component and
    // the label: "" gives alpha 0, "x2" gives kBandTint's.
    b->color.a = t->GetText().empty() ? 0 : kBandTint.a;
  }
};

host::Text& BandedLabel(host::Object& screen, const InterfaceKit& kit, std::string name, host::Vec2 min,
                        host::Vec2 max, int size) {
  host::Image& band = kit.Panel(screen, name + "Band", min, max, kBandTint, UiSprites::kBand);
  // Neither band nor label may take a press, or fingers could not reach items beneath them.
  band.raycastTarget = false;
  // Matches the label's empty start, before the first late tick.
  band.color.a = 0;
  host::Text& label = kit.Label(band.GetObject(), std::move(name), {0, 0}, {1, 1}, "", size);
  label.raycastTarget = false;
  auto& follow = band.GetObject().AddComponent<BandBehindText>();
  follow.band = band;
  follow.label = label;
  return label;
}

}  // namespace

BonusInterface BuildBonusInterface(host::Object& canvas, const InterfaceKit& kit) {
  BonusInterface out;
  host::Object& screen = kit.Area(canvas, MainPaths::kBonusUI, {0, 0}, {1, 1});
  screen.SetActive(false);
  out.screen = &screen;
  // On dark bands, so the white figures read over any backdrop.
  out.timer = &BandedLabel(screen, kit, "Timer", {0.36f, 0.925f}, {0.64f, 0.985f}, 44);
  out.multiplier = &BandedLabel(screen, kit, "Multiplier", {0.74f, 0.925f}, {0.97f, 0.985f}, 48);
  BuildPauseControl(screen, kit);
  return out;
}

Snake::MonsterMania& BuildMonsterManiaPopup(host::Object& canvas, const InterfaceKit& kit) {
  host::Object& o = MessageCard(canvas, kit, MainPaths::kMonsterMania, "Monster mania!", "", "Let's sort!");
  auto& popup = o.AddComponent<Snake::MonsterMania>();
  // These names must match the children MessageCard creates.
  popup.message = o.FindChild("Card")->FindChild("Message")->GetComponent<host::Text>();
  return popup;
}

}  // namespace Tidewell::Content
