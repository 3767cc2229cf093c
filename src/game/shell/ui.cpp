#include "game/shell/ui.h"

#include <algorithm>

#include "game/presentation/screen_entrance.h"
#include "host/camera.h"
#include "host/engine.h"
#include "host/log.h"

namespace Tidewell::Snake {

InstanceSlot<UI> UI::instance_;

namespace {

// Half the visible height in world units on a 4:3 screen: wider than a phone, so the same arena needs
// less height to keep its sides in view.
constexpr float kTabletCameraSize = 4.8f;
constexpr float kTabletLongestRatio = 1.3666667f;

}  // namespace

void UI::OnCreated() {
  if (auto* page = welcomePage.Get()) page->SetActive(true);
  instance_.Claim(*this, GetLog());
  if (IsiPad()) {
    if (auto* camera = GetEngine().GetScreen().MainCamera()) camera->SetOrthographicSize(kTabletCameraSize);
  }
}

void UI::OnDestroyed() {
  instance_.Release(*this);
}

bool UI::IsiPad() const {
  const host::Screen& screen = GetEngine().GetScreen();
  const float w = static_cast<float>(screen.Width());
  const float h = static_cast<float>(screen.Height());
  return std::max(w, h) / std::min(w, h) <= kTabletLongestRatio;
}

void UI::ShowScreen(host::Object* screen) {
  ShowScreen(screen, true);
}

void UI::ShowScreen(host::Object* screen, bool stack) {
  for (const auto& ref : screens) {
    if (auto* other = ref.Get(); other && other != screen) other->SetActive(false);
  }
  host::Object* current = currentScreen.Get();
  if (current && current != screen) current->SetActive(false);
  // The screen being replaced goes on the history even when it is the one shown again, so one GoBack
  // returns to it.
  if (stack) screenStack.push(currentScreen);
  if (screen && screen == startScreen.Get()) screenStack = {};
  if (screen) screen->SetActive(true);
  if (auto* e = entrance.Get(); e && screen && screen != current) e->Enter();
  currentScreen = screen;
}

void UI::ShowMenuAfterLevel(host::Object* menu) {
  if (!beforeLevel_) {
    ShowScreen(menu);
    return;
  }
  History before = std::move(*beforeLevel_);
  beforeLevel_.reset();
  // The screen on display (the loading screen) is hidden by ShowScreen; the history is the one the level
  // found, with the screen the level was started from on top unless that is the menu itself.
  screenStack = std::move(before.stack);
  host::Object* from = before.current.Get();
  if (from && from != menu) screenStack.push(before.current);
  ShowScreen(menu, false);
}

void UI::GoBack() {
  if (screenStack.empty()) return;
  host::Ref<host::Object> previous = screenStack.top();
  screenStack.pop();
  ShowScreen(previous.Get(), false);
}

}  // namespace Tidewell::Snake
