// The map screen on the shipped content: levels along the path, stars after a run, decorations, zoom.
#include "content/scenes/map_screen.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/fill_economy.h"
#include "content/load_content.h"
#include "content/scenes/shipped_scenes.h"
#include "game/flow/asked_controller.h"
#include "game/flow/level_controller.h"
#include "game/progress/economy.h"
#include "game/screens/level_view.h"
#include "game/screens/map_scale.h"
#include "game/screens/pinch_zoom.h"
#include "game/screens/unlock_item_view.h"
#include "game/shell/ui.h"
#include "host/camera.h"
#include "host/input.h"
#include "host/ui.h"
#include "support/input_script.h"
#include "support/world.h"

namespace {

using host::Object;
using host::UIRect;
using host::Vec2;
using Tidewell::Content::ContentData;
namespace Snake = Tidewell::Snake;

using flow_testing::AskedController;

// The shipped content's economy, a shell on its canvas with one controller, and the authored map.
class MapScreen : public testing_support::World {
 protected:
  MapScreen() {
    engine().Build([&] {
      economy = &engine().CreateObject("Economy").AddComponent<Snake::Economy>();
      Tidewell::Content::FillEconomy(*data, *economy);
      Object& uiObject = engine().CreateObject("UI");
      ui = &uiObject.AddComponent<Snake::UI>();
      Object& canvasRoot = uiObject.CreateChild("Canvas");
      canvasRoot.AddComponent<UIRect>();
      ui->canvas = canvasRoot.AddComponent<host::Canvas>();
      Object& c = engine().CreateObject("Controller");
      c.SetActive(false);
      controller = &c.AddComponent<AskedController>();
      ui->levelControllers.emplace_back(controller);
      const host::Screen& screen = engine().GetScreen();
      const Tidewell::Content::InterfaceKit kit(std::min(screen.Width(), screen.Height()));
      built = Tidewell::Content::BuildMapScreen(canvasRoot, kit, *data);
      ui->map = built.map;
      ui->screens.emplace_back(built.screen);
    });
    Step();
  }

  void Show() {
    ui->ShowScreen(built.screen);
    Step();
  }
  void Hide() {
    built.screen->SetActive(false);
    Step();
  }
  std::vector<Snake::LevelView*> Views() {
    std::vector<Snake::LevelView*> out;
    for (Object* child : built.map->scalePivot->GetObject().FindChild("Levels")->Children()) {
      if (!child->IsPendingDestroy()) out.push_back(child->GetComponent<Snake::LevelView>());
    }
    return out;
  }
  static Vec2 CentreOf(const Object& o) { return o.GetComponent<UIRect>()->WorldRect().Center(); }
  void Tap(Vec2 at) {
    testing_support::InputScript s;
    const std::int64_t f = engine().GetTime().FrameCount() + 1;
    s.Tap(f, at);
    engine().GetInput().SetScript(std::move(s));
    Step(2);
  }
  template <class T>
  std::vector<T*> OnMap() {
    return built.map->GetObject().GetComponentsInChildren<T>(true);
  }

  std::shared_ptr<ContentData> data = shipped_scenes::LoadShipped();
  Snake::Economy* economy = nullptr;
  Snake::UI* ui = nullptr;
  AskedController* controller = nullptr;
  Tidewell::Content::MapScreen built;
};

TEST_F(MapScreen, ShowsEveryLevelAlongItsPathAndStartsTheFirstFromItsPlayButton) {
  EXPECT_FALSE(built.screen->ActiveSelf()) << "built hidden, for the shell to show";
  EXPECT_FLOAT_EQ(built.map->Scale(), 2) << "a phone starts at the default zoom";
  Show();
  const auto views = Views();
  ASSERT_EQ(views.size(), data->levels.size());
  const host::PixelRect picture = built.map->scalePivot->WorldRect();
  for (std::size_t i = 0; i < views.size(); ++i) {
    SCOPED_TRACE(data->levels[i]->Name());
    EXPECT_EQ(views[i]->level, data->levels[i]);
    const host::PixelRect pin = views[i]->GetObject().GetComponent<UIRect>()->WorldRect();
    EXPECT_TRUE(picture.Contains(pin.min) && picture.Contains(pin.max));
    for (std::size_t j = 0; j < i; ++j) {
      const host::PixelRect other = views[j]->GetObject().GetComponent<UIRect>()->WorldRect();
      const bool apart = pin.min.x > other.max.x || other.min.x > pin.max.x || pin.min.y > other.max.y ||
                         other.min.y > pin.max.y;
      EXPECT_TRUE(apart) << "overlaps " << data->levels[j]->Name();
    }
    // On a first launch only the first level is open, and it is the one to play next.
    EXPECT_EQ(views[i]->playButton->GetObject().ActiveSelf(), i == 0);
    EXPECT_EQ(views[i]->currentLevelHighlight->ActiveSelf(), i == 0);
  }

  // Out to the whole map with the zoom button, then play the first level.
  Object& zoomOut = *built.screen->FindChild("ZoomOut");
  Tap(CentreOf(zoomOut));
  Tap(CentreOf(zoomOut));
  EXPECT_FLOAT_EQ(built.map->Scale(), 1);
  Tap(CentreOf(*built.screen->FindChild("ZoomIn")));
  EXPECT_FLOAT_EQ(built.map->Scale(), 1.5f);
  Tap(CentreOf(zoomOut));
  Tap(CentreOf(Views()[0]->playButton->GetObject()));
  EXPECT_EQ(log().Count(host::Log::Level::Info, "OnClickPlayLevel LevelView"), 1);
  ASSERT_EQ(controller->asked.size(), 1u);
  EXPECT_EQ(controller->asked[0], data->levels[0]);
}

TEST_F(MapScreen, ShownAgainAfterARunItShowsTheNewStarsAndTheNextLevel) {
  Show();
  Hide();
  engine().GetPrefs().SetInt(data->levels[0]->Name() + ".Stars", 2);
  Show();
  const auto views = Views();
  ASSERT_EQ(views.size(), data->levels.size());
  int lit = 0;
  for (const auto& star : views[0]->stars)
    lit += star->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(lit, 2);
  EXPECT_FALSE(views[0]->currentLevelHighlight->ActiveSelf());
  EXPECT_TRUE(views[1]->currentLevelHighlight->ActiveSelf());
  EXPECT_TRUE(views[1]->playButton->GetObject().ActiveSelf());
}

TEST_F(MapScreen, BonusLevelsHaveNoStarRow) {
  Show();
  for (Snake::LevelView* view : Views()) {
    const bool snake = std::dynamic_pointer_cast<Snake::SnakeLevel>(view->level) != nullptr;
    EXPECT_EQ(view->stars[0]->Parent()->ActiveSelf(), snake) << view->level->Name();
  }
}

TEST_F(MapScreen, EveryDecorationHasAViewAndAnAnchorAndCanBeHighlighted) {
  const auto decorations = Tidewell::Content::MapDecorations(*data);
  ASSERT_FALSE(decorations.empty());
  const auto views = OnMap<Snake::UnlockItemView>();
  const auto anchors = OnMap<Snake::UnlockItemPreviewAnchor>();
  for (const auto& item : data->unlockItems) {
    const bool onMap = std::find(decorations.begin(), decorations.end(), item) != decorations.end();
    const bool forCharacter = std::any_of(data->characters.begin(), data->characters.end(),
                                          [&](const auto& c) { return c.UnlockedBy == item; });
    EXPECT_NE(onMap, forCharacter) << item->Name();
    auto ofItem = [&](const auto& list) {
      return std::count_if(list.begin(), list.end(), [&](const auto* c) { return c->Item() == item; });
    };
    EXPECT_EQ(ofItem(views), onMap ? 1 : 0) << item->Name();
    EXPECT_EQ(ofItem(anchors), onMap ? 1 : 0) << item->Name();
  }

  const auto& bench = decorations.front();
  Snake::UnlockItemView* view = nullptr;
  for (auto* v : views) {
    if (v->Item() == bench) view = v;
  }
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->GetObject().ActiveSelf()) << "locked on a first launch";
  bench->Unlock();
  EXPECT_TRUE(view->GetObject().ActiveSelf());

  auto running = ui->StartSequence(built.map->Highlighting(bench));
  EXPECT_FALSE(ui->Canvas()->IsEnabled());
  EXPECT_FLOAT_EQ(built.map->Scale(), Tidewell::Content::kMapItemZoom);
  // The anchor is brought into the view, as near the middle as the map's edges allow.
  const Vec2 anchorAt = CentreOf(*view->GetObject().Parent()->FindChild("Anchor " + bench->Name()));
  EXPECT_TRUE((host::PixelRect{{0, 0}, {1080, 1920}}.Contains(anchorAt)));
  for (int i = 0; i < 200 && running.IsRunning(); ++i)
    Step();
  EXPECT_FALSE(running.IsRunning());
  EXPECT_TRUE(ui->Canvas()->IsEnabled());
  EXPECT_FLOAT_EQ(built.map->Scale(), 2);
}

TEST_F(MapScreen, TwoFingersOnTheMapZoomIt) {
  Show();
  auto* pinch = built.screen->GetComponent<Snake::PinchZoom>();
  ASSERT_NE(pinch, nullptr);
  testing_support::InputScript s;
  const std::int64_t f = engine().GetTime().FrameCount() + 1;
  s.Drag({440, 960}, {340, 960}, f, 5, 0);
  s.Drag({640, 960}, {740, 960}, f, 5, 1);
  engine().GetInput().SetScript(std::move(s));
  Step(6);
  EXPECT_TRUE(pinch->Scaling());
  EXPECT_TRUE(pinch->blocker->IsEnabled());
  EXPECT_FLOAT_EQ(built.map->Scale(), 3) << "twice the distance at zoom 2 asks for 4";
  Step(2);
  EXPECT_FALSE(pinch->Scaling());
  EXPECT_FALSE(pinch->blocker->IsEnabled());
}

}  // namespace
