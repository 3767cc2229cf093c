// The sprite catalogue: every registered picture is a drawable file and every level draws only those.
#include "content/scenes/sprite_catalog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "content/load_content.h"
#include "content/scenes/arena_templates.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/shipped_scenes.h"
#include "content/scenes/ui_sprites.h"
#include "game/arena/snake_monster.h"
#include "game/flow/level_controller.h"
#include "game/presentation/character.h"
#include "game/presentation/frame_animation_player.h"
#include "host/render.h"
#include "support/world.h"

namespace {

using Tidewell::Content::ContentData;
namespace Snake = Tidewell::Snake;
namespace Ui = Tidewell::Content::UiSprites;

// What the window's SVG reader (nanosvg, through SDL2_image) needs to draw a picture as meant: the root
// element with a pixel width and height and a view box, tags that close in order, and none of what it
// skips or misreads (text, filters, masks, clip paths, patterns, embedded images, style sheets,
// classes). Every gradient a shape fills with must be defined. Empty when the picture is fine.
std::string SvgFault(const std::string& svg) {
  const std::string root = R"~(<svg xmlns="http://www.w3.org/2000/svg" width=")~";
  if (svg.rfind(root, 0) != 0) return "no <svg> root with the SVG namespace and a width";
  const std::string head = svg.substr(0, svg.find('>') + 1);
  int width = 0, height = 0;
  float box[4] = {};
  if (std::sscanf(head.c_str() + root.size(), R"~(%d" height="%d" viewBox="%f %f %f %f">)~", &width, &height,
                  &box[0], &box[1], &box[2], &box[3]) != 6)
    return "no pixel width, height and view box: " + head;
  if (width <= 0 || height <= 0 || box[2] <= 0 || box[3] <= 0) return "an empty picture: " + head;
  for (const char* banned :
       {"<text", "<filter", "<mask", "<clipPath", "<pattern", "<image", "<style", "<use ", " class="}) {
    if (svg.find(banned) != std::string::npos)
      return std::string("uses ") + banned + ", which the reader skips";
  }
  // By hand: regular expressions over a thousand and more pictures are slow under the sanitizers.
  std::vector<std::string> open;
  for (std::size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
    const std::size_t close = svg.find('>', at);
    if (close == std::string::npos) return "a tag runs off the end";
    const bool closing = svg[at + 1] == '/';
    const std::size_t start = at + (closing ? 2 : 1);
    const std::size_t stop = svg.find_first_of(" />", start);
    const std::string name = svg.substr(start, stop - start);
    if (closing) {
      if (open.empty() || open.back() != name) return "</" + name + "> closes nothing open";
      open.pop_back();
    } else if (svg[close - 1] != '/') {
      open.push_back(name);
    }
    at = close;
  }
  if (!open.empty()) return "<" + open.back() + "> is never closed";
  std::set<std::string> ids;
  for (std::size_t at = svg.find(" id=\""); at != std::string::npos; at = svg.find(" id=\"", at + 1))
    ids.insert(svg.substr(at + 5, svg.find('"', at + 5) - (at + 5)));
  for (std::size_t at = svg.find("url(#"); at != std::string::npos; at = svg.find("url(#", at + 1)) {
    const std::string used = svg.substr(at + 5, svg.find(')', at) - (at + 5));
    if (!ids.count(used)) return "fills with #" + used + ", which is not defined";
  }
  return {};
}

TEST(SvgFault, TellsAPictureTheReaderDrawsFromOnesItDoesNot) {
  const std::string head =
      R"~(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">)~";
  struct Case {
    std::string svg;
    bool fine;
  };
  const Case cases[] = {
      {head +
           R"~(<defs><radialGradient id="g0"><stop offset="0" stop-color="#fff"/></radialGradient></defs>)~"
           R"~(<circle r="4" fill="url(#g0)"/><g transform="rotate(4)"><path d="M0,0L4,4"/></g></svg>)~",
       true},
      {R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128"><circle r="4"/></svg>)~", false},
      {R"~(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="128" viewBox="0 0 128 128"></svg>)~",
       false},
      {head + R"~(<text x="1">7</text></svg>)~", false},
      {head + R"~(<circle r="4" class="a"/></svg>)~", false},
      {head + R"~(<g><circle r="4"/></svg>)~", false},
      {head + R"~(<circle r="4"/></g></svg>)~", false},
      {head + R"~(<circle r="4" fill="url(#g1)"/></svg>)~", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.svg);
    EXPECT_EQ(SvgFault(c.svg).empty(), c.fine) << SvgFault(c.svg);
  }
}

using shipped_scenes::Starter;

class SpriteCatalog : public testing_support::World {
 protected:
  SpriteCatalog() {
    EXPECT_TRUE(Tidewell::Content::LoadGameContent(TIDEWELL_DATA_DIR, *data, log()));
    Tidewell::Content::RegisterSprites(engine().GetSprites(), *data);
  }
  void TearDown() override {
    Starter::SetConfig(nullptr);
    World::TearDown();
  }
  const host::SpriteRegistry& sprites() { return engine().GetSprites(); }

  std::shared_ptr<ContentData> data = std::make_shared<ContentData>();
};

TEST_F(SpriteCatalog, EveryRegisteredPictureIsAFileTheWindowCanDraw) {
  const std::filesystem::path assets = TIDEWELL_ASSETS_DIR;
  const std::vector<std::string> names = sprites().Names();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const host::SpriteInfo* info = sprites().Find(name);
    ASSERT_NE(info, nullptr);
    EXPECT_GT(info->size.x, 0);
    EXPECT_GT(info->size.y, 0);
    std::ifstream file(assets / info->file, std::ios::binary);
    ASSERT_TRUE(file) << assets / info->file
                      << " is missing: run tools/make_art.py after changing the content";
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(SvgFault(text.str()), "");
  }
}

TEST_F(SpriteCatalog, TheInterfaceSetAndEveryTextSheetAreRegistered) {
  for (const auto* sheet : {&Ui::kTrashTextSprites, &Ui::kResultsTextSprites}) {
    for (const char* name : *sheet)
      EXPECT_TRUE(sprites().Contains(name)) << name;
  }
  for (const char* name : {Ui::kPanel, Ui::kPopupFrame, Ui::kButtonRound, Ui::kIconVideo, Ui::kStarSmallOff,
                           Ui::kMedalBronze, Ui::kMapBackground, Ui::kPinCurrent, Ui::kJoystickKnob,
                           Ui::kHintDoubleTap, Ui::kToxicWarning, Ui::kSpinner, Ui::kIconMusicOff})
    EXPECT_TRUE(sprites().Contains(name)) << name;
  // The results screen's tags: 0 is the time, 7 the total; every other sheet keeps 0 for the first kind.
  EXPECT_STREQ(Ui::kResultsTextSprites[0], Ui::kIconTime);
  EXPECT_STREQ(Ui::kResultsTextSprites[7], Ui::kIconTotal);
  EXPECT_STREQ(Ui::kTrashTextSprites[Snake::TrashIndex(Snake::TrashType::Organic)], Ui::kKindIcons[0]);
  EXPECT_STREQ(Ui::kTrashTextSprites[Snake::TrashIndex(Snake::TrashType::Toxic)], Ui::kKindIcons[6]);
}

// The frames a figure can be asked for, at every heading between the eight and over twice each
// animation's length, which covers looping, holding and falling back to the first frame.
TEST_F(SpriteCatalog, EveryFrameAFigureCanShowIsRegistered) {
  ASSERT_FALSE(data->animationSets.empty());
  for (const auto& set : data->animationSets) {
    for (const Snake::FrameAnimation& a : set->animations) {
      SCOPED_TRACE(set->Name() + " " + a.name);
      const float length = a.frameCount / a.framesPerSecond;
      for (float angle = -360; angle <= 720; angle += 7.5f) {
        for (float t = 0; t <= 2 * length; t += 0.5f / a.framesPerSecond) {
          const std::string frame = set->GetFrame(a.name, angle, t);
          ASSERT_FALSE(frame.empty()) << angle << " degrees at " << t << " s";
          ASSERT_TRUE(sprites().Contains(frame)) << frame;
        }
      }
    }
  }
}

TEST_F(SpriteCatalog, EachMonsterWalksWithTheFigureOfItsKind) {
  host::Object* root = nullptr;
  engine().Build([&] { root = &engine().CreateObject("root"); });
  const auto templates = Tidewell::Content::MonsterTemplates(data->animationSets);
  ASSERT_EQ(templates.size(), static_cast<std::size_t>(Snake::kTrashKinds));
  for (const auto& tmpl : templates) {
    SCOPED_TRACE(Snake::TrashTypeName(tmpl.trashType));
    Snake::SnakeMonster* monster = tmpl.Instantiate(engine(), root);
    ASSERT_NE(monster, nullptr);
    Snake::Character* figure = monster->character.Get();
    ASSERT_NE(figure, nullptr) << "no animation set "
                               << Tidewell::Content::MonsterAnimationSet(tmpl.trashType);
    const auto* player = figure->GetObject().GetComponentInChildren<Snake::FrameAnimationPlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->character, nullptr);
    EXPECT_EQ(player->character->Name(), Tidewell::Content::MonsterAnimationSet(tmpl.trashType));
    // The arena walks and idles them; the bonus level plays "Eat" and "Random" on the same figures.
    for (const char* animation : {"Walk", "Idle", "Eat", "Random"})
      EXPECT_FALSE(player->character->GetFrame(animation, 180, 0).empty()) << animation;
  }
  Step();
  // Once ticking, a figure shows a registered frame, as a head without a figure shows its picture.
  for (const auto* renderer : engine().FindAll<host::SpriteRenderer>())
    EXPECT_NE(renderer->Info(), nullptr) << renderer->Sprite();
}

// Built from the data, every picture a level draws (ground, obstacles, the hero's figure and links,
// monsters and trash) is one the catalogue registered.
TEST_F(SpriteCatalog, EveryLevelDrawsOnlyRegisteredPictures) {
  Tidewell::Content::RegisterGameScenes(engine(), data);
  for (const auto& [name, layout] : data->layouts) {
    SCOPED_TRACE(name);
    ASSERT_NE(shipped_scenes::LoadLevelScenes(engine(), *data, name), nullptr);
    Step(30);
    const auto renderers = engine().FindAll<host::SpriteRenderer>();
    EXPECT_GT(renderers.size(), layout.obstacles.size() + 1);
    for (const auto* renderer : renderers)
      EXPECT_NE(renderer->Info(), nullptr) << renderer->GetObject().Name() << ": " << renderer->Sprite();
  }
}

}  // namespace

namespace {

// A picture name the content gives that no file provides is found when the content loads, with the
// record that names it, instead of showing as a blank in the window.
TEST(PictureCheck, APictureNoFileProvidesIsNamedWithItsRecord) {
  const std::filesystem::path assets = TIDEWELL_ASSETS_DIR;
  struct Case {
    const char* what;
    std::function<void(ContentData&)> change;
    std::string error;  // empty: the content passes
  };
  const std::string sprites = (assets / "sprites").string();
  const Case cases[] = {
      {"shipped content", [](ContentData&) {}, ""},
      {"level icon", [](ContentData& d) { d.levels[1]->Icon = "icon_prak"; },
       R"(levels.json: record "Park", field "Icon": no picture "icon_prak" in )" + sprites +
           "/icon_prak.svg"},
      {"unlock item icon", [](ContentData& d) { d.unlockItems[0]->RecycleIcon = "nothing"; },
       R"(unlock_items.json: record "Bench", field "RecycleIcon": no picture "nothing" in )" + sprites +
           "/nothing.svg"},
      {"obstacle", [](ContentData& d) { d.layouts["Beach"].obstacles[2].sprite = "rocks"; },
       R"(levels.json: record "Beach", field "layout.obstacles[2].sprite": no picture "rocks@1x1" in )" +
           sprites + "/rocks@1x1.svg"},
      {"ground", [](ContentData& d) { d.layouts["Park"].background = "gras"; },
       R"(levels.json: record "Park", field "layout.background": no picture "gras@36x36" in )" + sprites +
           "/gras@36x36.svg"},
      {"trash", [](ContentData& d) { d.trashSprites.push_back("3_vase"); },
       R"(trash_sprites.json: record "3_vase", field "name": no picture "3_vase" in )" + sprites +
           "/3_vase.svg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ContentData data;
    host::Log log;
    log.SetEcho(false);
    ASSERT_TRUE(Tidewell::Content::LoadGameContent(TIDEWELL_DATA_DIR, data, log));
    const std::string& expected = c.error;
    c.change(data);
    const bool fine = Tidewell::Content::CheckPictures(data, assets, log);
    EXPECT_EQ(fine, expected.empty());
    ASSERT_EQ(log.Lines().size(), expected.empty() ? 0u : 1u);
    if (!expected.empty()) {
      EXPECT_EQ(log.Lines()[0].text, expected);
    }
  }
  // The game's own pictures are checked as well: an empty assets folder lacks them all.
  testing_support::TempFolder empty;
  ContentData none;
  host::Log log;
  log.SetEcho(false);
  EXPECT_FALSE(Tidewell::Content::CheckPictures(none, empty.Path(), log));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, (empty.Path() / "sprites/hero_segment.svg").string() +
                                     ": the game's own picture \"hero_segment\" is missing");
}

}  // namespace
