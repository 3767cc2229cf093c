// What the page's probe tells the browser tests, checked by acting on it as they do: a tap on the rect
// it gives lands on that control, a drag turns the hero the way it says, a finger on an item it places
// holds that item.
#include "apps/web/page_probe.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "apps/web/web_program.h"
#include "content/scenes/main_interface.h"
#include "page_services.h"
#include "support/world.h"

namespace {

using Tidewell::Web::WebProgram;
using Tidewell::Web::WebSettings;
using Event = Tidewell::Platform::WebInput::PointerEvent;
using nlohmann::json;
namespace Paths = Tidewell::Content::MainPaths;

using page_testing::EvenMeasure;
using page_testing::Heard;
using page_testing::KeptFiles;

// A phone's page, 360x640 CSS pixels at two drawable pixels each, as the browser tests open it.
class PageProbeTest : public ::testing::Test {
 protected:
  void Start(const std::string& level = {}) {
    WebSettings s;
    s.cssWidth = 360;
    s.cssHeight = 640;
    s.pixelRatio = 2;
    s.seed = 5;
    s.level = level;
    s.prefs = folder.Path();
    s.echoLog = false;
    std::string error;
    page = WebProgram::Start(s, {measure, store, sound}, error);
    ASSERT_TRUE(page) << error;
  }
  json Probe() { return json::parse(Tidewell::Web::ProbeJson(*page)); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      page->Frame(1.0 / 60);
  }
  // Frames until `done` holds, at most `limit`.
  template <class F>
  bool Until(F done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done(Probe())) return true;
      page->Frame(1.0 / 60);
    }
    return false;
  }
  void Finger(Event kind, double x, double y, int id = 1) { page->Input().Pointer(kind, false, id, x, y); }
  void Tap(double x, double y) {
    Finger(Event::Down, x, y);
    Frames(1);
    Finger(Event::Up, x, y);
    Frames(1);
  }
  // A tap on the middle of a rect the probe gave; false for null.
  bool TapRect(const json& r) {
    if (!r.is_object()) return false;
    Tap(r["x"].get<double>() + r["w"].get<double>() / 2, r["y"].get<double>() + r["h"].get<double>() / 2);
    return true;
  }
  bool TapControl(const char* path) { return TapRect(json::parse(Tidewell::Web::ControlRect(*page, path))); }
  static json LevelNamed(const json& probe, const std::string& name) {
    for (const json& l : probe["levels"])
      if (l["name"] == name) return l;
    return nullptr;
  }
  // From the boot to a running Beach: the start screen, a name, the map, the level's play control.
  void ToBeach() {
    Start();
    ASSERT_TRUE(Until([](const json& p) { return p["screen"] == "StartScreen"; }));
    Frames(30);
    ASSERT_TRUE(TapControl(Paths::kWelcomeClose));
    ASSERT_TRUE(TapControl(Paths::kStartNameInput));
    page->Input().Typed("Ada", true);
    Frames(2);
    ASSERT_TRUE(TapControl(Paths::kStartContinue));
    ASSERT_TRUE(Until([](const json& p) { return p["screen"] == "MapScreen"; }));
    Frames(60);
    const json map = Probe();
    const json beach = LevelNamed(map, "Beach");
    ASSERT_TRUE(beach.is_object());
    EXPECT_TRUE(beach["unlocked"]);
    EXPECT_EQ(beach["stars"], 0);
    const json park = LevelNamed(map, "Park");
    ASSERT_TRUE(park.is_object());
    EXPECT_FALSE(park["unlocked"]) << "a first launch opens the first level alone";
    EXPECT_TRUE(park["play"].is_null()) << "a locked level offers no play control";
    ASSERT_TRUE(TapRect(beach["play"])) << map.dump();
    ASSERT_TRUE(Until([](const json& p) { return p["hero"].is_object() && p["screen"] == "LevelUI"; }))
        << "a tap on the rect given for Beach's play control starts Beach";
    const json run = Probe()["run"];
    EXPECT_EQ(run["level"], "Beach");
    EXPECT_EQ(run["total"], 0);
  }

  testing_support::TempFolder folder;
  EvenMeasure measure;
  KeptFiles store;
  Heard sound;
  std::unique_ptr<WebProgram> page;
};

TEST_F(PageProbeTest, OutsideALevelThereIsNoHeroRunOrBonus) {
  Start();
  ASSERT_TRUE(Until([](const json& p) { return p["screen"] == "StartScreen"; }));
  const json p = Probe();
  EXPECT_TRUE(p["hero"].is_null());
  EXPECT_TRUE(p["run"].is_null());
  EXPECT_TRUE(p["bonus"].is_null());
  bool welcome = false;
  for (const json& name : p["shown"])
    welcome = welcome || name == Paths::kWelcomePage;
  EXPECT_TRUE(welcome) << "a first launch shows the welcome page over the start screen: " << p["shown"];
}

TEST_F(PageProbeTest, TheHeroHeadsWhereTheDragPointsOnThePageAndMovesThere) {
  ASSERT_NO_FATAL_FAILURE(ToBeach());
  const json start = Probe()["hero"];
  EXPECT_TRUE(start["alive"]);
  const double x0 = start["x"], y0 = start["y"];
  EXPECT_GT(x0, 0);
  EXPECT_LT(x0, 360);
  EXPECT_GT(y0, 0);
  EXPECT_LT(y0, 640);
  // Page directions: y runs down. Each drag is held until the hero has turned and gone some way.
  struct Case {
    double dx, dy, heading;
  };
  const Case cases[] = {{0, -60, -90}, {60, 0, 0}, {0, 60, 90}, {-60, 0, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE("heading " + std::to_string(c.heading));
    Finger(Event::Down, 180, 320);
    Frames(1);
    Finger(Event::Move, 180 + c.dx, 320 + c.dy);
    Frames(50);
    const json before = Probe()["hero"];
    Frames(10);
    const json after = Probe()["hero"];
    Finger(Event::Up, 180 + c.dx, 320 + c.dy);
    Frames(1);
    ASSERT_TRUE(after["alive"]) << after;
    double off = std::fmod(std::abs(after["heading"].get<double>() - c.heading), 360.0);
    off = std::min(off, 360 - off);
    EXPECT_LT(off, 10) << after;
    // The camera follows the hero, so its way shows in the world, whose y runs up.
    const double mx = after["world"][0].get<double>() - before["world"][0].get<double>();
    const double my = before["world"][1].get<double>() - after["world"][1].get<double>();
    EXPECT_GT(mx * c.dx + my * c.dy, 0) << "it goes the way it heads: " << mx << "," << my;
  }
  EXPECT_FALSE(Probe()["hero"]["boosting"]);
  ASSERT_TRUE(Until([](const json& p) { return p["hero"]["boostReady"] == true; }));
  Tap(180, 320);
  Tap(180, 320);
  EXPECT_TRUE(Probe()["hero"]["boosting"]) << "a double tap boosts";
}

TEST_F(PageProbeTest, AFingerWhereTheProbePlacesABeltItemHoldsIt) {
  Start("RecyclingYard");
  ASSERT_TRUE(Until([](const json& p) { return p["bonus"].is_object() && p["bonus"]["playing"]; }));
  Frames(10);
  ASSERT_TRUE(TapControl(Paths::kMonsterManiaClose));
  json item;
  ASSERT_TRUE(Until([&item](const json& p) {
    for (const json& i : p["bonus"]["items"]) {
      const double x = i["x"], y = i["y"];
      if (i["belt"] && x > 40 && x < 320 && y > 40 && y < 600) {
        item = i;
        return true;
      }
    }
    return false;
  })) << "items come onto the belt within sight";
  EXPECT_EQ(Probe()["bonus"]["held"], 0);
  Finger(Event::Down, item["x"], item["y"], 7);
  Frames(2);
  const json b = Probe()["bonus"];
  EXPECT_EQ(b["held"], 1) << b;
  EXPECT_EQ(b["hits"], 0);
  EXPECT_GE(b["multiplier"], 1);
}

}  // namespace
