// A menu with a shell, an economy of given levels and a scrolling, zoomable map, for the map tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/flow/asked_controller.h"
#include "game/flow/level_controller.h"
#include "game/progress/bonus_level.h"
#include "game/progress/decorator.h"
#include "game/progress/economy.h"
#include "game/progress/snake_level.h"
#include "game/screens/level_selection.h"
#include "game/screens/level_view.h"
#include "game/screens/map_scale.h"
#include "game/shell/ui.h"
#include "host/ui.h"
#include "host/ui_fixture.h"
#include "host/ui_scroll.h"

namespace map_testing {

namespace Snake = Tidewell::Snake;
using host::Object;
using host::UIRect;
using host::Vec2;

using flow_testing::AskedController;

// A menu on the 1080 x 1920 screen: a shell whose canvas is the interface canvas, an economy with the
// given levels, and a map: a full-screen scroll view whose content carries the MapScale, a picture
// (the scale pivot) holding the level container, and a screen with the LevelSelection.
class MapTest : public ui_testing::UiTest {
 protected:
  void MakeShell() {
    engine().Build([&] {
      Object& o = engine().CreateObject("UI");
      ui = &o.AddComponent<Snake::UI>();
      ui->canvas = canvas.GetComponent<host::Canvas>();
      Object& c = engine().CreateObject("Controller");
      c.SetActive(false);
      controller = &c.AddComponent<AskedController>();
      ui->levelControllers.emplace_back(controller);
    });
  }

  void MakeEconomy(std::vector<std::shared_ptr<Snake::Level>> levels) {
    engine().Build([&] {
      economy = &engine().CreateObject("Economy").AddComponent<Snake::Economy>();
      economy->Levels = std::move(levels);
    });
  }

  // The map on a canvas of its own, below the shell's canvas, so switching the shell's canvas off
  // leaves the map in sight.
  void MakeMap(std::vector<float> zoomLevels = {1, 1.5f, 2, 3}, int defaultLevel = 2) {
    engine().Build([&] {
      Object& mapCanvas = MakeCanvas("MapCanvas");
      mapCanvas.GetComponent<host::Canvas>()->sortOrder = -1;
      Object& scrollObject = mapCanvas.CreateChild("Scroll");
      scrollObject.AddComponent<UIRect>().Stretch();
      scrollObject.AddComponent<host::Image>();
      scroll = &scrollObject.AddComponent<host::ScrollView>();
      Object& contentObject = scrollObject.CreateChild("Content");
      auto& contentRect = contentObject.AddComponent<UIRect>().Stretch();
      scroll->content = contentRect;
      map = &contentObject.AddComponent<Snake::MapScale>();
      map->content = contentRect;
      map->zoomLevels = std::move(zoomLevels);
      map->defaultLevel = defaultLevel;
      Object& pivotObject = contentObject.CreateChild("Picture");
      map->scalePivot = pivotObject.AddComponent<UIRect>().Stretch();
      levels = &pivotObject.CreateChild("Levels");
      levels->AddComponent<UIRect>().Stretch();
      sound = &contentObject.AddComponent<host::AudioSource>();
      sound->SetClip(std::make_shared<const host::AudioClip>(host::AudioClip{"unlock", 1, ""}));
      map->unlockSound = sound;
      if (ui) ui->map = map;

      screen = &canvas.CreateChild("MapScreen");
      screen->AddComponent<UIRect>().Stretch();
      screen->SetActive(false);
      selection = &screen->AddComponent<Snake::LevelSelection>();
      selection->levelTemplate = ViewTemplate();
      selection->levelsContainer = levels;
    });
  }

  // A view 200 pixels wide: play button, three stars in a row, a highlight, a lock.
  static host::TemplateOf<Snake::LevelView> ViewTemplate() {
    return {"LevelView", [](Object& root) {
              root.AddComponent<UIRect>().Pin({0, 0}, {200, 200});
              root.GetComponent<UIRect>()->pivot = {0, 0};
              auto& view = root.AddComponent<Snake::LevelView>();
              view.currentLevelHighlight = root.CreateChild("Highlight");
              view.preview = root.AddComponent<host::Image>("level_pin");
              Object& title = root.CreateChild("Title");
              title.AddComponent<UIRect>().Pin({0.5f, 1}, {200, 40});
              view.title = title.AddComponent<host::Text>();
              view.locked = root.CreateChild("Locked");
              Object& play = root.CreateChild("Play");
              auto& playRect = play.AddComponent<UIRect>();
              playRect.anchorMin = playRect.anchorMax = playRect.pivot = {0, 0};
              playRect.sizeDelta = {200, 100};
              play.AddComponent<host::Image>("play_button");
              view.playButton = play.AddComponent<host::Button>();
              Object& row = root.CreateChild("Stars");
              for (int i = 0; i < 3; ++i)
                view.stars.emplace_back(row.CreateChild("Star" + std::to_string(i)));
            }};
  }

  // Shows the map screen and lays the views out side by side, 200 pixels apart from the left.
  std::vector<Snake::LevelView*> ShowMap() {
    screen->SetActive(true);
    Step();
    return Views();
  }
  std::vector<Snake::LevelView*> Views() {
    std::vector<Snake::LevelView*> out;
    for (Object* child : levels->Children()) {
      if (child->IsPendingDestroy()) continue;
      auto* view = child->GetComponent<Snake::LevelView>();
      child->GetComponent<UIRect>()->anchoredPosition = {200.0f * static_cast<float>(out.size()), 0};
      out.push_back(view);
    }
    return out;
  }
  void HideMap() {
    screen->SetActive(false);
    Step();
  }

  static bool Shown(const host::Ref<Object>& o) { return o.Get() && o->ActiveSelf(); }
  static bool Shown(const host::Ref<host::Button>& b) { return b.Get() && b->GetObject().ActiveSelf(); }
  static int StarsShown(const Snake::LevelView& view) {
    int n = 0;
    for (const auto& star : view.stars)
      n += Shown(star) ? 1 : 0;
    return n;
  }
  void SetStars(const std::string& level, int stars) { engine().GetPrefs().SetInt(level + ".Stars", stars); }

  Snake::UI* ui = nullptr;
  AskedController* controller = nullptr;
  Snake::Economy* economy = nullptr;
  host::ScrollView* scroll = nullptr;
  Snake::MapScale* map = nullptr;
  host::AudioSource* sound = nullptr;
  Object* levels = nullptr;
  Object* screen = nullptr;
  Snake::LevelSelection* selection = nullptr;
};

}  // namespace map_testing
