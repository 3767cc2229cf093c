#include "game/shell/ui.h"

#include <algorithm>

#include "host/camera.h"
#include "host/engine.h"
#include "host/log.h"

namespace Tidewell::Snake {

host::Ref<UI> UI::instance_;

namespace {

// Half the visible height in world units on a 4:3 screen: wider than a phone, so the same arena needs
// less height to keep its sides in view.
constexpr float kTabletCameraSize = 4.8f;
constexpr float kTabletLongestRatio = 1.3666667f;

}  // namespace

void UI::OnCreated() {
  if (auto* page = welcomePage.Get()) page->SetActive(true);
  if (instance_) GetLog().Error("Duplicate Instance");
  instance_ = this;
  if (IsiPad()) {
    if (auto* camera = GetEngine().GetScreen().MainCamera()) camera->SetOrthographicSize(kTabletCameraSize);
  }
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
  currentScreen = screen;
}

void UI::GoBack() {
  if (screenStack.empty()) return;
  host::Ref<host::Object> previous = screenStack.top();
  screenStack.pop();
  ShowScreen(previous.Get(), false);
}

}  // namespace Tidewell::Snake
