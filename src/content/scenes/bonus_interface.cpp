#include "content/scenes/bonus_interface.h"

#include "content/scenes/level_interface.h"
#include "content/scenes/results_screen.h"

namespace Tidewell::Content {

BonusInterface BuildBonusInterface(host::Object& canvas, const InterfaceKit& kit) {
  BonusInterface out;
  host::Object& screen = kit.Area(canvas, "BonusUI", {0, 0}, {1, 1});
  screen.SetActive(false);
  out.screen = &screen;
  // On dark bands, so the white figures read over any backdrop.
  host::Image& timeBand = kit.Panel(screen, "TimerBand", {0.36f, 0.925f}, {0.64f, 0.985f}, {0, 0, 0, 0.55f});
  timeBand.raycastTarget = false;
  out.timer = &kit.Label(timeBand.GetObject(), "Timer", {0, 0}, {1, 1}, "", 44);
  out.timer->raycastTarget = false;
  host::Image& band = kit.Panel(screen, "MultiplierBand", {0.74f, 0.925f}, {0.97f, 0.985f}, {0, 0, 0, 0});
  band.raycastTarget = false;
  out.multiplier = &kit.Label(band.GetObject(), "Multiplier", {0, 0}, {1, 1}, "", 48);
  out.multiplier->raycastTarget = false;
  BuildPauseControl(screen, kit);
  return out;
}

Snake::MonsterMania& BuildMonsterManiaPopup(host::Object& canvas, const InterfaceKit& kit) {
  host::Object& o = MessageCard(canvas, kit, "MonsterManiaPopup", "Monster mania!", "", "Let's sort!");
  auto& popup = o.AddComponent<Snake::MonsterMania>();
  popup.message = o.FindChild("Card")->FindChild("Message")->GetComponent<host::Text>();
  return popup;
}

}  // namespace Tidewell::Content
