/*
 * Works the app's menus as a player's pointer would: a control is found by its path under the
 * shell, a press and release on its centre is queued, and the engine steps so that the tap is
 * handled. PastTheStartScreen chains such taps and stops at the first that fails.
 */
#include "apps/sim/shell_taps.h"

#include "content/scenes/interface_kit.h"
#include "content/scenes/main_interface.h"
#include "game/shell/ui.h"
#include "host/input.h"
#include "host/ui.h"
#include "host/ui_controls.h"
#include "host/ui_rect.h"

namespace Tidewell::Sim {

namespace Paths = Content::MainPaths;

host::Object* UnderShell(const std::string& path) {
  Snake::UI* ui = Snake::UI::Instance();
  return ui ? Content::FindPath(ui->GetObject(), path) : nullptr;
}

bool TapOn(host::Engine& engine, host::Object& control) {
  const host::UIRect* rect = control.GetComponent<host::UIRect>();
  if (!rect || !control.ActiveInScene()) return false;
  host::FrameInput click;
  click.pointerPosition = rect->WorldRect().Center();
  // Press and release share one frame, so a single Step carries the whole tap.
  click.pointerDown = click.pointerUp = true;
  engine.GetInput().Queue(std::move(click));
  engine.Step();
  return true;
}

std::string PastTheStartScreen(host::Engine& engine, const std::string& name) {
  auto tap = [&engine](const char* path) {
    host::Object* o = UnderShell(path);
    return o && TapOn(engine, *o);
  };
  if (!tap(Paths::kWelcomeClose)) return Paths::kWelcomeClose;
  // A first launch: the start screen keeps its way on closed until a name is typed into its field.
  const host::Object* settings = UnderShell(Paths::kStartSettings);
  if (settings && settings->ActiveInScene()) {
    if (!tap(Paths::kStartNameInput)) return Paths::kStartNameInput;
    // Typing goes to the focused input, so the tap on the field has to come first.
    host::TextInput* field = engine.GetInterface().FocusedInput();
    if (!field) return Paths::kStartNameInput;
    field->SetTextFromPlatform(name);
    // Gives the typed name a frame before the continue control is tapped.
    engine.Step();
  }
  if (!tap(Paths::kStartContinue)) return Paths::kStartContinue;
  return {};
}

}  // namespace Tidewell::Sim
