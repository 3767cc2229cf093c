// The map screen on the shipped content: levels along the path, stars after a run, decorations, zoom.
#include "content/scenes/map_screen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "content/fill_economy.h"
#include "content/load_content.h"
#include "content/scenes/interface_kit.h"
#include "content/scenes/shipped_scenes.h"
#include "game/flow/asked_controller.h"
#include "game/flow/level_controller.h"
#include "game/progress/economy.h"
#include "game/screens/level_view.h"
#include "game/screens/locked_feedback.h"
#include "game/screens/map_scale.h"
#include "game/screens/opens_on_current_level.h"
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
  // The economy is filled before the map is built, and both read the same ContentData, so the
  // tests can compare a view's level with `data->levels` by pointer. The raw pointers set in here
  // are plain references for the tests; none of them owns its object.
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
      // The kit is sized by the shorter side of the screen, so 1080x1920 and 1920x1080 give the
      // same kit. It is made once: a test that calls SetSize later does not make another.
      const Tidewell::Content::InterfaceKit kit(std::min(screen.Width(), screen.Height()));
      built = Tidewell::Content::BuildMapScreen(canvasRoot, kit, *data);
      ui->map = built.map;
      ui->screens.emplace_back(built.screen);
    });
    // One frame passes after the build, before a test looks at anything.
    Step();
  }

  // Goes through the shell, as opening the map does in play, and runs one frame, so a test that
  // follows sees the screen after its first frame.
  void Show() {
    ui->ShowScreen(built.screen);
    Step();
  }
  // Switches the screen off directly, not through the shell. Calling Show afterwards counts as a
  // fresh opening, which the tests use to have the map read progress and choose its place again.
  void Hide() {
    built.screen->SetActive(false);
    Step();
  }
  // The views come in the order of `data->levels`, and the tests index both lists alike. Fetch
  // them again after showing the screen anew, since a view from before may be one that is about to
  // go.
  std::vector<Snake::LevelView*> Views() {
    std::vector<Snake::LevelView*> out;
    for (Object* child : built.map->scalePivot->GetObject().FindChild("Levels")->Children()) {
      // An object waiting to be destroyed is still listed among the children; counting it would
      // give more views than levels.
      if (!child->IsPendingDestroy()) out.push_back(child->GetComponent<Snake::LevelView>());
    }
    return out;
  }
  // World positions on this canvas are used as input positions too: the result goes straight to
  // Tap and Wheel.
  static Vec2 CentreOf(const Object& o) { return o.GetComponent<UIRect>()->WorldRect().Center(); }
  void Tap(Vec2 at) {
    testing_support::InputScript s;
    // The script starts on the frame that has not run yet. At frame 10 the tap is set for 11, and
    // the two steps below run 11 and 12. Set for the current frame, its beginning would be missed.
    const std::int64_t f = engine().GetTime().FrameCount() + 1;
    s.Tap(f, at);
    engine().GetInput().SetScript(std::move(s));
    Step(2);
  }
  // The map object is the scrolled content, and the ScrollView sits two levels above it. The
  // rectangle of that outer object is what the player sees of the map, so a change to this nesting
  // breaks the helper and the tests that fetch the ScrollView the same way.
  const host::PixelRect View() {
    return built.map->GetObject().Parent()->Parent()->GetComponent<UIRect>()->WorldRect();
  }
  const host::PixelRect Content() { return built.map->GetObject().GetComponent<UIRect>()->WorldRect(); }
  // The map covers the viewport: no scroll or zoom shows what lies beyond it.
  ::testing::AssertionResult CoversTheView() {
    const host::PixelRect v = View(), c = Content();
    // Half a pixel of slack on each edge absorbs rounding in the scaled layout.
    const float e = 0.5f;
    if (c.min.x <= v.min.x + e && c.min.y <= v.min.y + e && c.max.x >= v.max.x - e && c.max.y >= v.max.y - e)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "map (" << c.min.x << ", " << c.min.y << ")-(" << c.max.x << ", " << c.max.y
           << ") leaves part of the view (" << v.max.x << " x " << v.max.y << ") empty";
  }
  // `o` is in the middle of the view's height, or the map lies against the view's edge on the side that
  // keeps it from going further; and `o` with `title` lies within the view's width.
  ::testing::AssertionResult CentredWithinLimits(const Object& o, const Object& title) {
    const host::PixelRect v = View(), c = Content();
    const host::PixelRect pin = o.GetComponent<UIRect>()->WorldRect();
    const host::PixelRect words = title.GetComponent<UIRect>()->WorldRect();
    const float at = pin.Center().y, mid = v.Center().y;
    const float e = 1;
    // Heights grow upwards. With a view from 0 to 1280 the middle is 640: a pin at 300 needs the
    // map moved up, which is only impossible once the map's bottom lies at the view's bottom, so
    // `c.min.y` has to be within 1 of 0. A pin above the middle is judged by the top edges in the
    // same way.
    const bool y = std::abs(at - mid) < e || (at < mid && std::abs(c.min.y - v.min.y) < e) ||
                   (at > mid && std::abs(c.max.y - v.max.y) < e);
    // Sideways the pin need not be in the middle. It is enough that the pin and its title, taken
    // as one span, stay inside the view, because a title can be wider than its pin.
    const bool x =
        std::min(pin.min.x, words.min.x) >= v.min.x - e && std::max(pin.max.x, words.max.x) <= v.max.x + e;
    if (x && y) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << o.Name() << " from x " << std::min(pin.min.x, words.min.x) << " to "
           << std::max(pin.max.x, words.max.x) << " at height " << at << "; the view's width " << v.Width()
           << " and middle " << mid << ", the map's bottom " << c.min.y << " and top " << c.max.y;
  }
  void Wheel(float notches, Vec2 at) {
    testing_support::InputScript s;
    s.Wheel(engine().GetTime().FrameCount() + 1, notches, at);
    engine().GetInput().SetScript(std::move(s));
    // A single frame is enough, as the notches arrive all in the one frame they are scripted for.
    Step();
  }
  template <class T>
  std::vector<T*> OnMap() {
    // `true` takes in inactive objects as well. Decorations that are still locked have inactive
    // views, and those must be counted too.
    return built.map->GetObject().GetComponentsInChildren<T>(true);
  }

  // Member initialisers run before the constructor's body, so the content is loaded by the time
  // the build uses it.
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
  // The pivot's rectangle is that of the picture as scaled, so the pins are held to the picture
  // itself and not to the part of it in view.
  const host::PixelRect picture = built.map->scalePivot->WorldRect();
  for (std::size_t i = 0; i < views.size(); ++i) {
    SCOPED_TRACE(data->levels[i]->Name());
    EXPECT_EQ(views[i]->level, data->levels[i]);
    const host::PixelRect pin = views[i]->GetObject().GetComponent<UIRect>()->WorldRect();
    EXPECT_TRUE(picture.Contains(pin.min) && picture.Contains(pin.max));
    // Comparing with the earlier pins alone covers each pair once. The comparisons are strict, so
    // two pins that just touch count as overlapping.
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
  // The buttons move in steps: two taps out take the map from 2 to 1, and one tap in from there
  // gives 1.5.
  Tap(CentreOf(zoomOut));
  Tap(CentreOf(zoomOut));
  EXPECT_FLOAT_EQ(built.map->Scale(), 1);
  Tap(CentreOf(*built.screen->FindChild("ZoomIn")));
  EXPECT_FLOAT_EQ(built.map->Scale(), 1.5f);
  Tap(CentreOf(zoomOut));
  // The button's place is worked out only now, because each change of zoom moves the pins.
  Tap(CentreOf(Views()[0]->playButton->GetObject()));
  EXPECT_EQ(log().Count(host::Log::Level::Info, "OnClickPlayLevel LevelView"), 1);
  // The log shows that the view heard the press, and the controller's list shows that the request
  // arrived there, once and for the right level.
  ASSERT_EQ(controller->asked.size(), 1u);
  EXPECT_EQ(controller->asked[0], data->levels[0]);
}

TEST_F(MapScreen, ShownAgainAfterARunItShowsTheNewStarsAndTheNextLevel) {
  Show();
  Hide();
  // Stars are kept in the preferences under the level's name with ".Stars" added. They are written
  // while the screen is hidden, so only the second Show can bring them onto the map.
  engine().GetPrefs().SetInt(data->levels[0]->Name() + ".Stars", 2);
  Show();
  const auto views = Views();
  ASSERT_EQ(views.size(), data->levels.size());
  int lit = 0;
  for (const auto& star : views[0]->stars)
    lit += star->ActiveSelf() ? 1 : 0;
  // Lit stars are active objects and unlit ones inactive, so the count of active stars is the
  // rating shown.
  EXPECT_EQ(lit, 2);
  EXPECT_FALSE(views[0]->currentLevelHighlight->ActiveSelf());
  EXPECT_TRUE(views[1]->currentLevelHighlight->ActiveSelf());
  EXPECT_TRUE(views[1]->playButton->GetObject().ActiveSelf());
}

TEST_F(MapScreen, BonusLevelsHaveNoStarRow) {
  Show();
  for (Snake::LevelView* view : Views()) {
    // The level's class decides, not its name. A bonus level's view still has star objects; it is
    // their parent, the row, that is switched off.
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
    // Every item must have exactly one use: it is either a decoration on the map or the thing that
    // opens a character. An item with both uses, or with neither, fails here.
    EXPECT_NE(onMap, forCharacter) << item->Name();
    // Generic in the list, so the same count serves the views and the anchors, which are unrelated
    // types that both have Item().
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
  // No step follows, so the view has to appear during the call to Unlock itself.
  bench->Unlock();
  EXPECT_TRUE(view->GetObject().ActiveSelf());

  // The checks just below run before any further frame: starting the sequence must at once turn
  // the canvas off, which keeps presses out, and set the zoom for the item.
  auto running = ui->StartSequence(built.map->Highlighting(bench));
  EXPECT_FALSE(ui->Canvas()->IsEnabled());
  EXPECT_FLOAT_EQ(built.map->Scale(), Tidewell::Content::kMapItemZoom);
  // The anchor is brought into the view, as near the middle as the map's edges allow.
  const Vec2 anchorAt = CentreOf(*view->GetObject().Parent()->FindChild("Anchor " + bench->Name()));
  EXPECT_TRUE((host::PixelRect{{0, 0}, {1080, 1920}}.Contains(anchorAt)));
  // The bound of 200 frames makes a sequence that never ends fail the next check instead of
  // hanging the test.
  for (int i = 0; i < 200 && running.IsRunning(); ++i)
    Step();
  EXPECT_FALSE(running.IsRunning());
  EXPECT_TRUE(ui->Canvas()->IsEnabled());
  EXPECT_FLOAT_EQ(built.map->Scale(), 2);
}

TEST_F(MapScreen, OpensCentredOnTheLevelToPlayNextAtEveryZoomAndShape) {
  struct Case {
    const char* what;
    int width, height;
    int starsOnFirst;  // 1 opens the second level
    bool reset;
  };
  const Case cases[] = {
      {"first launch, phone", 1080, 1920, 0, false},
      {"first launch, small phone", 720, 1280, 0, false},
      {"first launch, landscape", 1280, 720, 0, false},
      {"first launch, tablet", 1024, 768, 0, false},
      {"second level open", 720, 1280, 1, false},
      {"second level open, landscape", 1280, 720, 1, false},
      {"after a reset", 720, 1280, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine().GetScreen().SetSize(c.width, c.height);
    // All cases share one set of preferences, so the value is written even when it is 0; otherwise
    // a star from an earlier case would remain.
    engine().GetPrefs().SetInt(data->levels[0]->Name() + ".Stars", c.starsOnFirst);
    if (c.reset) economy->ResetProgress();
    // One star on the first level makes the second, index 1, the one to play. In the last case the
    // star is written and then wiped by the reset, so index 0 is expected again.
    const std::size_t current = c.starsOnFirst > 0 && !c.reset ? 1 : 0;
    for (std::size_t zoom = 0; zoom < Tidewell::Content::kMapZoomLevels.size(); ++zoom) {
      SCOPED_TRACE("zoom " + std::to_string(zoom));
      Hide();
      // The zoom is set before the scroll position, because setting the zoom also pulls the map
      // back over the view and would undo a position set earlier.
      built.map->SetScale(Tidewell::Content::kMapZoomLevels[zoom]);
      // Scrolled away first, as a player leaves it, to the far end from the level and to a side.
      built.map->GetObject().GetComponent<UIRect>()->anchoredPosition = {2000, -5000};
      Show();
      const auto views = Views();
      ASSERT_GT(views.size(), current);
      ASSERT_TRUE(views[current]->currentLevelHighlight->ActiveSelf());
      // In the frame the screen appears and after the titles have taken their size.
      for (int frame = 0; frame < 2; ++frame) {
        EXPECT_TRUE(
            CentredWithinLimits(views[current]->GetObject(), *views[current]->title->GetObject().Parent()))
            << "frame " << frame;
        EXPECT_TRUE(CoversTheView());
        EXPECT_TRUE(View().Contains(CentreOf(views[current]->playButton->GetObject())));
        Step();
      }
    }
  }
}

TEST_F(MapScreen, APhoneTurnedOnTheMapKeepsTheLevelInViewUntilThePlayerMovesTheMap) {
  engine().GetScreen().SetSize(720, 1280);
  Show();
  // The opening is given a few frames to settle before the first turn. The references below remain
  // good because the screen is not hidden again in this test.
  Step(3);
  Snake::LevelView& current = *Views()[0];
  Object& title = *current.title->GetObject().Parent();
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{1024, 768}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine().GetScreen().SetSize(w, h);
    Step(2);
    EXPECT_TRUE(CentredWithinLimits(current.GetObject(), title));
    EXPECT_TRUE(View().Contains(CentreOf(current.playButton->GetObject())));
    EXPECT_TRUE(CoversTheView());
  }
  // Once the player has moved the map, a turn leaves the level where the player put the map, only kept
  // over the view.
  engine().GetScreen().SetSize(720, 1280);
  Step(2);
  const host::PixelRect v = View();
  testing_support::InputScript s;
  s.Drag(v.Center() + Vec2{0, -60}, v.Center() + Vec2{0, 60}, engine().GetTime().FrameCount() + 1, 8);
  engine().GetInput().SetScript(std::move(s));
  Step(10);
  // Ends the glide that a released drag leaves behind, so the position measured next is one at
  // rest.
  built.map->GetObject().Parent()->Parent()->GetComponent<host::ScrollView>()->StopMovement();
  Step();
  const float pinBefore = CentreOf(current.GetObject()).y - View().Center().y;
  engine().GetScreen().SetSize(1280, 720);
  Step(2);
  EXPECT_TRUE(CoversTheView());
  // Scrolled as far as the map goes, then turned: the scroll that was the end in one shape is past it in
  // the other.
  auto* scroll = built.map->GetObject().Parent()->Parent()->GetComponent<host::ScrollView>();
  // Each pass starts in the shape its entry names. The screen is 1280x720 from above, the first
  // pass turns it to 720x1280, and the second starts from there.
  for (const auto& [w, h, far] :
       {std::tuple{1280, 720, Vec2{-5000, -5000}}, std::tuple{720, 1280, Vec2{5000, 5000}}}) {
    built.map->GetObject().GetComponent<UIRect>()->anchoredPosition = far;
    // The position set above is far beyond the map, and this call brings it back to the very end
    // that can be reached.
    scroll->KeepContentInside();
    Step();
    engine().GetScreen().SetSize(w == 1280 ? 720 : 1280, h == 720 ? 1280 : 720);
    Step(2);
    EXPECT_TRUE(CoversTheView()) << "turned from " << w << "x" << h << " at the map's end";
  }
  engine().GetScreen().SetSize(1280, 720);
  Step(2);
  EXPECT_GT(std::abs(CentreOf(current.GetObject()).y - View().Center().y), 20) << "not centred anew";
  EXPECT_GT(std::abs(pinBefore), 20) << "the drag moved the level out of the middle";
}

TEST_F(MapScreen, TheZoomControlsKeepTheLevelInViewUntilThePlayerMovesTheMap) {
  // A tablet opens on the whole map, where there is nothing to scroll; the zoom controls bring the level
  // in, not the middle of the map.
  engine().GetScreen().SetSize(1024, 768);
  built.map->SetScale(1);
  Show();
  Object& zoomIn = *built.screen->FindChild("ZoomIn");
  Object& zoomOut = *built.screen->FindChild("ZoomOut");
  Object& level = Views()[0]->GetObject();
  Object& title = *Views()[0]->title->GetObject().Parent();
  // Three steps in and one out, with the level checked after each. No drag has happened yet, so
  // the level is still what the zoom follows.
  for (Object* button : {&zoomIn, &zoomIn, &zoomIn, &zoomOut}) {
    Tap(CentreOf(*button));
    EXPECT_TRUE(CentredWithinLimits(level, title)) << "at zoom " << built.map->Scale();
  }
  // A drag puts the player in charge: the next step zooms about the middle of the view. The drag is short,
  // so the map keeps room on both sides and the zoom is not pulled against its end.
  const host::PixelRect v = View();
  testing_support::InputScript s;
  s.Drag(v.Center() + Vec2{0, 60}, v.Center() + Vec2{0, -60}, engine().GetTime().FrameCount() + 1, 8);
  engine().GetInput().SetScript(std::move(s));
  Step(10);
  built.map->GetObject().Parent()->Parent()->GetComponent<host::ScrollView>()->StopMovement();
  Step();
  const host::PixelRect before = Content();
  // The place on the map at the view's middle, as a share of the map's height, which stays the
  // same at any zoom. With the middle at 400, a bottom at -600 and a height of 2000 the share is
  // 0.5; at a height of 1500 the bottom must then be at -350.
  const float spot = (v.Center().y - before.min.y) / before.Height();
  Tap(CentreOf(zoomOut));
  const host::PixelRect after = Content();
  EXPECT_NEAR(after.min.y + spot * after.Height(), v.Center().y, 1) << "the map was not pulled back";
}

TEST_F(MapScreen, EveryZoomKeepsTheMapOverTheWholeView) {
  Show();
  Object& zoomIn = *built.screen->FindChild("ZoomIn");
  Object& zoomOut = *built.screen->FindChild("ZoomOut");
  // The first level lies low on the map: at the largest zoom the map rests against the view's bottom.
  Tap(CentreOf(zoomIn));
  ASSERT_FLOAT_EQ(built.map->Scale(), 3);
  // Opened again at the largest zoom, so the steps out begin from where the opening placed the
  // map.
  Hide();
  Show();
  for (Object* button : {&zoomOut, &zoomOut, &zoomIn, &zoomIn, &zoomOut}) {
    Tap(CentreOf(*button));
    EXPECT_TRUE(CoversTheView()) << "at zoom " << built.map->Scale();
  }
  // The pinch goes through the same zoom.
  built.map->SetScale(1.2f);
  // 1.2 lies between two steps of the buttons, and no frame runs before the check, so SetScale
  // itself has to keep the map over the view.
  EXPECT_TRUE(CoversTheView());
}

TEST_F(MapScreen, TheWheelZoomsAboutThePointerOverTheMapOnly) {
  Show();
  built.map->SetScale(1.5f);
  // A spot near the middle, where the scroll limits leave room either way.
  const host::PixelRect v = View();
  // Off the middle on both axes, 54 pixels to the left in a view 1080 wide, so that a zoom about
  // the view's middle would shift the spot under the pointer.
  const Vec2 pointer{v.min.x + v.Width() * 0.45f, v.min.y + v.Height() * 0.55f};
  const host::PixelRect before = Content();
  const Vec2 spot{(pointer.x - before.min.x) / before.Width(), (pointer.y - before.min.y) / before.Height()};
  Wheel(1, pointer);
  EXPECT_FLOAT_EQ(built.map->Scale(), 1.5f * Snake::PinchZoom::kWheelStep);
  const host::PixelRect after = Content();
  EXPECT_NEAR(after.min.x + spot.x * after.Width(), pointer.x, 1) << "the spot under the pointer stays there";
  EXPECT_NEAR(after.min.y + spot.y * after.Height(), pointer.y, 1);
  // One notch multiplies the zoom by the step and a notch back divides by it, so the pair returns
  // to 1.5 and to the same scroll position.
  Wheel(-1, pointer);
  EXPECT_FLOAT_EQ(built.map->Scale(), 1.5f);
  EXPECT_NEAR(Content().min.y, before.min.y, 1);
  // Far out and far in it stops at the ends of the zoom, the map still over the whole view.
  for (int i = 0; i < 10; ++i)
    Wheel(-3, pointer);
  EXPECT_FLOAT_EQ(built.map->Scale(), 1);
  EXPECT_TRUE(CoversTheView());
  for (int i = 0; i < 10; ++i)
    Wheel(3, {v.min.x + 5, v.min.y + 300});
  // The pointer was close to the left edge here, where growing the map about it leaves the least
  // to spare on that side.
  EXPECT_FLOAT_EQ(built.map->Scale(), 3);
  EXPECT_TRUE(CoversTheView());
  // Over the band across the top the wheel is not the map's.
  Wheel(-1, CentreOf(*built.screen->FindChild("Header")));
  // The notch went outwards because the zoom is already at its largest: a notch inwards would
  // change nothing even if the map did take it.
  EXPECT_FLOAT_EQ(built.map->Scale(), 3);
}

TEST_F(MapScreen, ATapOnALockedPinShakesItAndSaysWhatOpensIt) {
  Show();
  built.map->SetScale(1);
  Step();
  Object& note = *built.screen->FindChild("LockedNote");
  EXPECT_FALSE(note.ActiveSelf());
  // Level 3 waits for level 2 and the bench.
  Object& pin = Views()[2]->GetObject();
  // Kept from before the tap, since the shake moves the pin and the end of the test compares with
  // this place.
  const Vec2 at = CentreOf(pin);
  Tap(at);
  ASSERT_TRUE(note.ActiveInScene());
  EXPECT_EQ(note.GetComponent<Snake::Note>()->Shown(),
            "Finish Level 2 and unlock the park bench in the recycling plant to open");
  EXPECT_TRUE(pin.GetComponent<Snake::Shake>()->Shaking());
  EXPECT_TRUE(controller->asked.empty());
  // The note's seconds turned into frames at 60 a second, with two to spare; 3 seconds would make
  // 182 steps.
  Step(static_cast<int>(Tidewell::Content::kNoteSeconds * 60) + 2);
  EXPECT_FALSE(note.ActiveSelf());
  // Compared exactly, so a shake that leaves even a small offset behind fails.
  EXPECT_EQ(CentreOf(pin), at) << "back on its place on the path";
  // The open level's pin plays it, and says nothing.
  Tap(CentreOf(Views()[0]->playButton->GetObject()));
  EXPECT_FALSE(note.ActiveSelf());
  // The list was empty after the tap on the locked pin, so this one request comes from the open
  // level.
  EXPECT_EQ(controller->asked.size(), 1u);
}

TEST_F(MapScreen, TwoFingersOnTheMapZoomIt) {
  Show();
  auto* pinch = built.screen->GetComponent<Snake::PinchZoom>();
  ASSERT_NE(pinch, nullptr);
  testing_support::InputScript s;
  const std::int64_t f = engine().GetTime().FrameCount() + 1;
  // The fingers start 200 apart and end 400 apart, which doubles the zoom of 2 to 4; the limit
  // holds it at 3.
  s.Drag({440, 960}, {340, 960}, f, 5, 0);
  s.Drag({640, 960}, {740, 960}, f, 5, 1);
  engine().GetInput().SetScript(std::move(s));
  // Six frames take the fingers to the end of their moves with the pinch still on. The two frames
  // further down let it end, and the blocker must go off with it or the map would stay shut to
  // presses.
  Step(6);
  EXPECT_TRUE(pinch->Scaling());
  EXPECT_TRUE(pinch->blocker->IsEnabled());
  EXPECT_FLOAT_EQ(built.map->Scale(), 3) << "twice the distance at zoom 2 asks for 4";
  Step(2);
  EXPECT_FALSE(pinch->Scaling());
  EXPECT_FALSE(pinch->blocker->IsEnabled());
}

TEST_F(MapScreen, APinchGrowsTheMapAboutTheSpotBetweenTheFingers) {
  Show();
  built.map->SetScale(1.5f);
  Step();
  // The view's height has its middle at 960, so a zoom about that middle instead of the fingers
  // would show in the y check.
  const Vec2 middle{540, 1100};
  const host::PixelRect before = Content();
  const Vec2 spot{(middle.x - before.min.x) / before.Width(), (middle.y - before.min.y) / before.Height()};
  testing_support::InputScript s;
  const std::int64_t f = engine().GetTime().FrameCount() + 1;
  // The fingers move apart evenly about x 540, so the point between them stays put. Their distance
  // goes from 200 to 300, and 1.5 times 1.5 gives 2.25, below the limit of 3, so nothing is cut
  // off.
  s.Drag({440, 1100}, {390, 1100}, f, 5, 0);
  s.Drag({640, 1100}, {690, 1100}, f, 5, 1);
  engine().GetInput().SetScript(std::move(s));
  Step(6);
  ASSERT_FLOAT_EQ(built.map->Scale(), 2.25f);
  const host::PixelRect after = Content();
  EXPECT_NEAR(after.min.x + spot.x * after.Width(), middle.x, 1);
  EXPECT_NEAR(after.min.y + spot.y * after.Height(), middle.y, 1) << "the spot between the fingers stays put";
}

}  // namespace

TEST_F(MapScreen, ItsPropsMoveOnTheirOwnAndLetPressesThroughToTheMap) {
  Show();
  Object* props = Tidewell::Content::FindPath(built.map->GetObject(), "MapPicture/Props");
  ASSERT_NE(props, nullptr);
  std::vector<host::Image*> images = props->GetComponentsInChildren<host::Image>();
  // Guards the loops below, which would pass without checking anything if no images were found.
  ASSERT_GT(images.size(), 4u);
  Object* wheel = props->FindChild("MillWheel");
  ASSERT_NE(wheel, nullptr);
  // The wheel moves by turning, not by changing its sprite, so its rotation is kept for comparison
  // and the sprite check leaves it out.
  const host::Quat wheelAtStart = wheel->LocalRotation();
  std::vector<std::string> first;
  for (const host::Image* image : images)
    first.push_back(image->sprite);
  // Once set, a mark stays. A prop with two pictures at 2 frames a second changes after 30 frames
  // and is back at its first by 60, so looking only at the end could take it for still.
  std::vector<bool> moved(images.size(), false);
  // A second at 60 frames: every flipping prop runs at 2 frames a second or more.
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    for (std::size_t i = 0; i < images.size(); ++i)
      moved[i] = moved[i] || images[i]->sprite != first[i];
  }
  for (std::size_t i = 0; i < images.size(); ++i) {
    EXPECT_FALSE(images[i]->raycastTarget)
        << images[i]->GetObject().Name() << " would stop a drag of the map";
    if (&images[i]->GetObject() != wheel) {
      EXPECT_TRUE(moved[i]) << images[i]->GetObject().Name() << " stands still";
    }
  }
  EXPECT_NE(wheel->LocalRotation(), wheelAtStart) << "the mill wheel does not turn";
}
