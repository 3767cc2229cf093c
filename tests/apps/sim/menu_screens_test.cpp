// Every menu screen at three screen shapes held to the frame checks, and the checks themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "apps/sim/frame_checks.h"
#include "apps/sim/menu_screens.h"
#include "apps/sim/shipped_content.h"
#include "content/load_content.h"
#include "content/scenes/interface_kit.h"
#include "content/scenes/main_interface.h"
#include "game/progress/level.h"
#include "game/screens/level_view.h"
#include "game/screens/map_scale.h"
#include "game/shell/ui.h"
#include "host/render.h"
#include "support/world.h"

namespace {

using Tidewell::Sim::MenuDriver;
using Tidewell::Sim::MenuScreen;
namespace Paths = Tidewell::Content::MainPaths;

using sim_testing::Shipped;

// Names must match exactly. An unknown name records a failure but does not stop the test:
// ADD_FAILURE lets it run on, and a reference has to be returned, so the caller goes on with the
// first screen of the list.
const MenuScreen& Screen(const std::string& name) {
  for (const MenuScreen& s : Tidewell::Sim::MenuScreens()) {
    if (s.name == name) return s;
  }
  ADD_FAILURE() << "no menu screen " << name;
  return Tidewell::Sim::MenuScreens().front();
}

// Each fault starts on its own indented line, so the result can be streamed straight after a
// message; with no faults it is empty.
std::string Lines(const std::vector<std::string>& faults) {
  std::string out;
  for (const std::string& f : faults)
    out += "\n  " + f;
  return out;
}

struct Size {
  int width, height;
};
// The checks scale by the shorter side, here 720, 768 and 720. At 1024x768 the smallest text is 16
// * 768 / 720 = 17.07 px and the smallest control 46.9 px, against 16 and 44 at the other two.
constexpr Size kSizes[] = {{720, 1280}, {1024, 768}, {1280, 720}};

// One case per screen and size, so they run side by side.
class EveryMenuScreen : public ::testing::TestWithParam<std::tuple<std::size_t, Size>> {};

TEST_P(EveryMenuScreen, ReadsWellOnAPhoneAndATablet) {
  const auto [index, size] = GetParam();
  const MenuScreen& screen = Tidewell::Sim::MenuScreens()[index];
  testing_support::TempFolder folder;
  std::string error;
  std::unique_ptr<MenuDriver> d =
      Tidewell::Sim::ReachMenuScreen(screen, Shipped(), size.width, size.height, folder.Path(), error);
  // The driver is dereferenced next, so a screen that could not be reached has to end the test
  // here.
  ASSERT_TRUE(d) << error;
  const std::vector<std::string> faults = frame_checks::CheckFrame(*d);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// Range stops before its end, so the indices run from 0 to the last screen, and Combine pairs each
// with the three sizes. A screen added to the list is tested with no change here.
INSTANTIATE_TEST_SUITE_P(
    MenuScreens, EveryMenuScreen,
    ::testing::Combine(::testing::Range<std::size_t>(0, Tidewell::Sim::MenuScreens().size()),
                       ::testing::ValuesIn(kSizes)),
    [](const ::testing::TestParamInfo<EveryMenuScreen::ParamType>& info) {
      std::string name = Tidewell::Sim::MenuScreens()[std::get<0>(info.param)].name;
      // GoogleTest takes only letters, digits and underscores in a case name: "start-first-launch"
      // at the first size becomes "start_first_launch_720x1280". Case names must also be unique,
      // so two screens may not differ only by a dash against an underscore.
      std::replace(name.begin(), name.end(), '-', '_');
      const Size size = std::get<1>(info.param);
      return name + "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
    });

// The map opens with every level's pin and title across the screen; only up and down does it scroll
// them out of sight.
TEST(MenuScreens, TheMapOpensWithEveryPinAndTitleAcrossTheScreen) {
  testing_support::TempFolder folder;
  for (const Size size : kSizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    std::string error;
    // The three widths differ, so each size starts in a folder of its own, as the first launch
    // expected below. Two sizes of one width would share a folder.
    auto d = MenuDriver::Start(Shipped(), size.width, size.height, folder.Path() / std::to_string(size.width),
                               error);
    ASSERT_TRUE(d && d->ToMap()) << error;
    d->Frames(1);
    // Without the map screen the list stays empty, and the count below fails instead of a null
    // object being followed.
    const auto views = d->At(Paths::kMapScreen) ? Tidewell::Snake::UI::Instance()
                                                      ->Map()
                                                      ->GetObject()
                                                      .GetComponentsInChildren<Tidewell::Snake::LevelView>()
                                                : std::vector<Tidewell::Snake::LevelView*>{};
    ASSERT_EQ(views.size(), Shipped()->levels.size());
    for (const Tidewell::Snake::LevelView* view : views) {
      // A first launch opens only the first level; the others show their lock.
      const bool open = view->level->Name() == "Beach";
      EXPECT_EQ(view->preview->sprite,
                open ? Tidewell::Content::UiSprites::kPinUnlocked : Tidewell::Content::UiSprites::kPinLocked)
          << view->level->Name();
      // The title is measured by its parent's rect, not by the text's own. Only x is compared, and
      // with no slack, unlike the 1 px the frame checks allow.
      for (const host::Object* part : {&view->GetObject(), view->title->GetObject().Parent()}) {
        const host::PixelRect r = part->GetComponent<host::UIRect>()->WorldRect();
        EXPECT_GE(r.min.x, 0) << view->level->Name() << " " << part->Name();
        EXPECT_LE(r.max.x, static_cast<float>(size.width)) << view->level->Name() << " " << part->Name();
      }
    }
  }
}

// The start screen as a first launch shows it: no development control, a field that says what it is for
// until a name is in it, and a continue control that only works, and only looks as if it works, then.
TEST(MenuScreens, TheFirstStartScreenAsksForANameAndShowsNoDevelopmentControl) {
  testing_support::TempFolder folder;
  std::string error;
  auto d = Tidewell::Sim::ReachMenuScreen(Screen("start-first-launch"), Shipped(), 720, 1280, folder.Path(),
                                          error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(d->At(Paths::kStartAddTrash), nullptr);
  const std::string hint = std::string(Paths::kStartNameInput) + "/Hint";
  auto* backdrop = d->At(Paths::kStartContinue)->GetComponent<host::Image>();
  EXPECT_TRUE(d->Shown(hint));
  // A copy, taken while the name is still empty; the same backdrop is compared with it after the
  // name is typed and again after it is cleared.
  const host::Color dimmed = backdrop->color;
  ASSERT_TRUE(d->Press(Paths::kStartNameInput));
  // The press above must have given the field the focus, or there is no focused input to write to.
  d->GetEngine().GetInterface().FocusedInput()->SetTextFromPlatform("Robin");
  d->Frames(1);
  EXPECT_FALSE(d->Shown(hint));
  EXPECT_GT(backdrop->color.r, dimmed.r) << "the continue control lights up with a name";
  // The focus is set again by hand, so clearing the name does not depend on the field having kept
  // it after the first text.
  d->GetEngine().GetInterface().SetFocusedInput(
      d->At(Paths::kStartNameInput)->GetComponent<host::TextInput>());
  d->GetEngine().GetInterface().FocusedInput()->SetTextFromPlatform("");
  d->Frames(1);
  EXPECT_TRUE(d->Shown(hint)) << "and the hint comes back when the name is cleared";
  EXPECT_EQ(backdrop->color, dimmed);
}

// Each fault the checks are there for, made on purpose in a frame that is otherwise sound.
TEST(MenuScreens, TheChecksCatchEachKindOfFault) {
  // `expected` is a piece of the fault's wording in the frame checks, so rewording a message there
  // means changing it here too. `screen` must be a name that Screen() finds.
  struct Case {
    const char* what;
    const char* screen;
    std::function<void(MenuDriver&)> spoil;
    const char* expected;
  };
  auto label = [](MenuDriver& d, const std::string& path) -> host::Text& {
    return *d.At(path)->GetComponent<host::Text>();
  };
  const std::vector<Case> cases = {
      {"white words on the welcome card, as it once was", "welcome",
       [&](MenuDriver& d) { label(d, "WelcomePage/Card/Message").color = host::Color::White(); }, "contrast"},
      {"the welcome title as large as it once was, out of the card's band onto its face", "welcome",
       [&](MenuDriver& d) {
         host::Text& title = label(d, "WelcomePage/Card/Title");
         // At 46 px the title counts as large text (24 and up), so it is held to 3 : 1 instead of
         // 4.5 : 1 and must miss even that.
         title.fontSize = 46;
         auto* rect = title.GetObject().GetComponent<host::UIRect>();
         rect->anchorMin = {0.05f, 0.72f};
         rect->anchorMax = {0.95f, 0.95f};
       },
       "contrast"},
      {"a title pushed past the screen's edge", "start-first-launch",
       [&](MenuDriver& d) {
         d.At("StartScreen/Title")->GetComponent<host::UIRect>()->anchoredPosition = {600, 0};
       },
       "runs off the screen"},
      {"a caption wider than its button", "start-named",
       [&](MenuDriver& d) {
         // CheckFrame stops at a text's first misplaced box. That one must lie outside the button
         // but still on the screen, or the fault reads "runs off the screen" instead.
         label(d, "StartScreen/Continue/Caption").SetText("<b>Let's-play-the-game-right-now</b>");
       },
       "runs out of its panel"},
      {"two labels in one place", "settings",
       [&](MenuDriver& d) {
         auto* moved = d.At("SettingsScreen/Settings/Steering")->GetComponent<host::UIRect>();
         const auto* onto = d.At("SettingsScreen/Settings/Title")->GetComponent<host::UIRect>();
         // Both labels have the same parent, so equal anchors mean the same place. The texts must
         // then overlap by more than 2 px both ways to be reported.
         moved->anchorMin = onto->anchorMin;
         moved->anchorMax = onto->anchorMax;
       },
       "overlaps"},
      {"a disabled control that looks usable", "start-first-launch",
       [&](MenuDriver& d) {
         // Its look is taken away: whatever dims it is switched off.
         for (const auto& c : d.At(Paths::kStartContinue)->Components()) {
           // These three stay on because the dimming check needs them: it skips a control with no
           // rect or graphic, and switches the Selectable on and off to compare the two looks.
           if (!dynamic_cast<host::Selectable*>(c.get()) && !dynamic_cast<host::Graphic*>(c.get()) &&
               !dynamic_cast<host::UIRect*>(c.get()))
             c->SetEnabled(false);
         }
         d.At(Paths::kStartContinue)->GetComponent<host::Image>()->color = host::Color::White();
       },
       "cannot be used"},
      {"a message at 8 px", "welcome",
       [&](MenuDriver& d) { label(d, "WelcomePage/Card/Message").fontSize = 8; }, "too small to read"},
      {"a text wholly under a panel laid after it", "welcome",
       [&](MenuDriver& d) {
         host::Object& card = *d.At("WelcomePage/Card");
         host::Object& cover = card.CreateChild("Cover");
         cover.AddComponent<host::UIRect>().Stretch();
         // Opaque, so it passes the 0.4 alpha from which an image hides things. It fills only the
         // card: one over the whole screen would pass for a popup's veil and raise no fault.
         cover.AddComponent<host::Image>().color = {0.3f, 0.3f, 0.3f, 1};
       },
       "is hidden under"},
      {"row titles pushed out of their list's viewport", "achievements",
       [&](MenuDriver& d) {
         for (host::Object* row : d.At(Paths::kAchievementRows)->Children()) {
           if (host::Object* title = row->FindChild("Title"))
             title->GetComponent<host::UIRect>()->anchoredPosition.x += 3000;
         }
       },
       "cannot scroll it into view"},
      {"the trophy over the settings gear", "map-zoom-0",
       [&](MenuDriver& d) {
         auto* trophy = d.At(Paths::kMapAchievements)->GetComponent<host::UIRect>();
         const auto* gear = d.At(Paths::kMapSettings)->GetComponent<host::UIRect>();
         trophy->anchorMin = gear->anchorMin;
         trophy->anchorMax = gear->anchorMax;
         trophy->anchoredPosition = gear->anchoredPosition;
       },
       "lie on top of each other"},
      {"a control too small for a fingertip", "start-named",
       [&](MenuDriver& d) {
         // A side of 30 misses the 44 needed at this width. Only a usable control lying wholly on
         // the screen is measured, so it has to stay in view.
         d.At(Paths::kStartOpenSettings)->GetComponent<host::UIRect>()->Pin({1, 1}, {30, 30}, {-40, -40});
       },
       "too small to tap"},
      {"a glyph stretched across its button", "start-named",
       [&](MenuDriver& d) {
         d.At("StartScreen/OpenSettings/Icon")->GetComponent<host::Image>()->preserveAspect = false;
         auto* rect = d.At("StartScreen/OpenSettings/Icon")->GetComponent<host::UIRect>();
         // The full width but only a fifth of the height, far beyond the 3% a picture's
         // proportions may drift.
         rect->anchorMin = {0, 0.4f};
         rect->anchorMax = {1, 0.6f};
       },
       "draws \"ui_icon_settings\""},
      {"the view beyond the ground when the end shake throws the camera about", "best-score",
       [&](MenuDriver& d) {
         for (host::SpriteRenderer* r : d.GetEngine().FindAll<host::SpriteRenderer>()) {
           // The coverage check moves the camera's rig one world unit in eight directions, 45
           // degrees apart, and counts pixels of the bare background. It runs only while a level
           // is set, hence a screen with a level behind it.
           if (r->GetObject().Name() == "GroundMargin") r->GetObject().SetActive(false);
         }
       },
       "show no picture of the level"},
  };
  testing_support::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    // Each case gets a driver of its own, so objects spoilt in one case are not carried into the
    // next.
    std::unique_ptr<MenuDriver> d = Tidewell::Sim::ReachMenuScreen(Screen(c.screen), Shipped(), 720, 1280,
                                                                   folder.Path() / c.screen, error);
    ASSERT_TRUE(d) << error;
    // A fault already present could match by itself and prove nothing about the spoiling. The
    // second CheckFrame runs only when the assertion fails, to list what was found.
    ASSERT_TRUE(frame_checks::CheckFrame(*d).empty())
        << "sound before it is spoilt" << Lines(frame_checks::CheckFrame(*d));
    c.spoil(*d);
    const std::vector<std::string> faults = frame_checks::CheckFrame(*d);
    // One matching fault is enough; others may stand beside it, since a single change can break
    // several rules at once.
    EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
                            [&](const std::string& f) { return f.find(c.expected) != std::string::npos; }))
        << "expected a fault with \"" << c.expected << "\", found:" << Lines(faults);
  }
}

}  // namespace
