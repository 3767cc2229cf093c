// The scenes built from the data: Main with its economy, sounds and input, each level and its templates.
#include "content/scenes/game_scenes.h"

#include <algorithm>
#include <memory>

#include "content/load_content.h"
#include "content/scenes/arena_templates.h"
#include "content/scenes/shipped_scenes.h"
#include "game/arena/arena_rules.h"
#include "game/arena/camera_mover.h"
#include "game/arena/camera_shaker.h"
#include "game/arena/hero.h"
#include "game/arena/monster_spawner.h"
#include "game/arena/play_area.h"
#include "game/arena/snake_monster.h"
#include "game/arena/snake_trash_spawner.h"
#include "game/flow/level_controller.h"
#include "game/input/input_manager.h"
#include "game/progress/economy.h"
#include "game/sound/sounds_system.h"
#include "host/camera.h"
#include "host/collider2d.h"
#include "host/render.h"
#include "support/world.h"

namespace {

using Tidewell::Content::ContentData;
using Tidewell::Content::LevelLayout;
namespace Snake = Tidewell::Snake;

using shipped_scenes::Starter;

// Each test works on the shipped content with its scenes registered but none loaded, so it picks
// its own way in: the main scene alone, a whole level through PlayLevel, content of its own, or
// bare templates. The data member is set up before the constructor's body runs, so registration
// gets filled content.
class GameScenes : public testing_support::World {
 protected:
  GameScenes() { Tidewell::Content::RegisterGameScenes(engine(), data); }
  void TearDown() override {
    // The starter's level is static and would outlive this test's engine, so it is cleared before
    // the world goes down. Otherwise the next test would begin with a level it never chose.
    Starter::SetConfig(nullptr);
    World::TearDown();
  }
  // The main scene, then the level's two scenes the way a level controller loads them.
  void PlayLevel(const std::string& name) {
    level = shipped_scenes::LoadLevelScenes(engine(), *data, name);
    // A failed assertion here leaves only PlayLevel; the calling test carries on with its own
    // checks.
    ASSERT_NE(level, nullptr);
    Step();
  }

  std::shared_ptr<ContentData> data = shipped_scenes::LoadShipped();
  std::shared_ptr<Snake::Level> level;
};

TEST_F(GameScenes, MainHoldsTheEconomyFilledFromTheDataTheSoundsAndTheInput) {
  engine().LoadScene(Tidewell::Content::kMainScene);
  Step();
  Snake::Economy* economy = Snake::Economy::Instance();
  ASSERT_NE(economy, nullptr);
  EXPECT_EQ(economy->Levels, data->levels);
  EXPECT_EQ(economy->UnlockItems, data->unlockItems);
  EXPECT_EQ(economy->trashSprites, data->trashSprites);
  // The size is asserted first because the loop below indexes one template per trash kind, and the
  // position in the list has to match the kind's index.
  ASSERT_EQ(economy->monsterTemplates.size(), static_cast<std::size_t>(Snake::kTrashKinds));
  for (int k = 0; k < Snake::kTrashKinds; ++k)
    EXPECT_EQ(economy->monsterTemplates[k].trashType, Snake::TrashFromIndex(k));
  EXPECT_NE(economy->achievementsController.Get(), nullptr);
  ASSERT_NE(Snake::SoundsSystem::Instance(), nullptr);
  EXPECT_NE(Snake::SoundsSystem::Instance()->trashCollect, nullptr);
  EXPECT_NE(Snake::SoundsSystem::Instance()->music.Get(), nullptr);
  EXPECT_NE(Snake::InputManager::Instance(), nullptr);
  EXPECT_EQ(log().Count(host::Log::Level::Error), 0);
}

TEST_F(GameScenes, EverySnakeLevelIsBuiltFromItsLayout) {
  for (const auto& [name, layout] : data->layouts) {
    SCOPED_TRACE(name);
    PlayLevel(name);
    Snake::PlayArea* area = Snake::PlayArea::Instance();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->size, layout.Size());
    // Exactly the obstacles' cells are blocked, as the survey sees them.
    int blocked = 0;
    // A key counts cells along a row and then row by row, so column is the remainder and row the
    // quotient. With 14 columns, key 31 is column 3 of row 2.
    for (int key = 0; key < layout.columns * layout.rows; ++key) {
      const bool blocks = layout.Blocks(key % layout.columns, key / layout.columns);
      blocked += blocks ? 1 : 0;
      ASSERT_EQ(area->IsCellFree(key), !blocks) << "cell " << key;
    }
    // The list of usable cells has to agree with the cell by cell answers above: its length is the
    // whole grid less the blocked cells counted there.
    EXPECT_EQ(static_cast<int>(area->UsableCells().size()), layout.columns * layout.rows - blocked);
    ASSERT_NE(area->Background(), nullptr);
    EXPECT_EQ(area->Background()->WorldBounds().Size(), layout.Size());

    Snake::Hero* hero = engine().FindFirst<Snake::Hero>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetObject().Position().xy(), layout.HeroStart());
    EXPECT_GT(hero->MaxMoveSpeed, 0) << "the level's character and speed";
    EXPECT_NE(hero->GetObject().GetComponent<Snake::CameraMover>(), nullptr);
    host::Camera* camera = host::Camera::Main(engine());
    ASSERT_NE(camera, nullptr);
    // The shaker sits on the camera's parent, not on the camera, so the camera has to be built as
    // a child object.
    EXPECT_NE(camera->GetObject().Parent()->GetComponent<Snake::CameraShaker>(), nullptr);
    EXPECT_EQ(Snake::InputManager::Instance()->camera.Get(), camera);

    const auto* edge = engine().FindFirst<Snake::PlayAreaBoundary>();
    ASSERT_NE(edge, nullptr);
    // Five points close a rectangle: its four corners, and the first one again to join the last
    // side.
    EXPECT_EQ(edge->GetObject().GetComponent<host::EdgeCollider2D>()->Points().size(), 5u);
    auto* trash = Snake::SnakeTrashSpawner::Instance();
    ASSERT_NE(trash, nullptr);
    EXPECT_EQ(trash->snake.Get(), hero);
    EXPECT_GT(trash->TrashCount(), 0);
    auto* monsters = Snake::MonsterSpawner::Instance();
    ASSERT_NE(monsters, nullptr);
    // The spawner has to hold the full starting number after the single step PlayLevel takes. The
    // count belongs to the snake level type, hence the cast from the base pointer.
    EXPECT_EQ(static_cast<int>(monsters->monsters.size()),
              std::dynamic_pointer_cast<Snake::SnakeLevel>(level)->startMonsterCount);
    EXPECT_EQ(log().Count(host::Log::Level::Error), 0);
  }
}

// The wall is drawn all round every level, facing in, and claims no more of the area than its rim and
// shadow; as pictures only it leaves the cells and the boundary to the rules.
TEST_F(GameScenes, EveryLevelIsWalledAllRoundFacingInAndNoDeeperThanItsRim) {
  using Tidewell::Content::kEdgeInside;
  using Tidewell::Content::kEdgePiece;
  for (const auto& [name, layout] : data->layouts) {
    SCOPED_TRACE(name);
    PlayLevel(name);
    // The area is centred on the origin, so w and h are half its size: 20 columns reach from x =
    // -10 to 10.
    const float w = static_cast<float>(layout.columns) / 2, h = static_cast<float>(layout.rows) / 2;
    std::vector<const host::SpriteRenderer*> pieces;
    // The wall's pieces are picked out by their parent's name alone. If that object is renamed the
    // list comes out empty, which the assertion below catches before the loops pass on nothing.
    for (const host::SpriteRenderer* r : engine().FindAll<host::SpriteRenderer>()) {
      const host::Object* parent = r->GetObject().Parent();
      if (parent && parent->Name() == "AreaEdge") pieces.push_back(r);
    }
    ASSERT_FALSE(pieces.empty());
    for (const host::SpriteRenderer* r : pieces) {
      EXPECT_EQ(r->GetObject().GetComponent<host::Collider2D>(), nullptr);
      EXPECT_EQ(r->GetObject().Rotation(), host::Quat{}) << "drawn as a copy, never turned";
      // A piece intrudes when it overlaps the area shrunk by kEdgeInside on all four sides. All
      // four comparisons must hold for that, and the 0.001 keeps a piece that just touches the
      // line from counting.
      const host::Bounds2D b = r->WorldBounds();
      // Clear of the area but for the rim and the shadow.
      const bool intrudes = b.min.x < w - kEdgeInside - 1e-3f && b.max.x > -w + kEdgeInside + 1e-3f &&
                            b.min.y < h - kEdgeInside - 1e-3f && b.max.y > -h + kEdgeInside + 1e-3f;
      EXPECT_FALSE(intrudes) << b.min.x << "," << b.min.y << " to " << b.max.x << "," << b.max.y;
      // Its inner side looks at the area's middle.
      const bool side = r->Sprite() == "edge_" + layout.edge + "_side";
      EXPECT_TRUE(side || r->Sprite() == "edge_" + layout.edge) << r->Sprite();
      // An unflipped side piece faces right and so belongs on the left wall; flipped, it faces
      // left. The other piece faces up for the bottom wall and down when flipped. A side piece
      // centred at x = -10 has inward (1, 0) and its way to the middle is +10 across, so the
      // product is positive.
      const host::Vec2 inward =
          side ? host::Vec2{r->FlipX() ? -1.0f : 1.0f, 0} : host::Vec2{0, r->FlipY() ? -1.0f : 1.0f};
      const host::Vec2 toMiddle{-b.Center().x, -b.Center().y};
      EXPECT_GT(host::Vec2::Dot(inward, toMiddle), 0) << r->Sprite();
    }
    // Nothing shows between the pieces: on the rim, and as far out as the wall reaches, corners too.
    auto covered = [&](host::Vec2 p) {
      return std::any_of(pieces.begin(), pieces.end(),
                         [&](const host::SpriteRenderer* r) { return r->WorldBounds().Contains(p); });
    };
    // How far the wall reaches beyond the area: the piece's depth less the part lying inside, and
    // a little less again so the sampled points don't fall right on the outer border.
    const float outside = kEdgePiece.y - kEdgeInside - 0.05f;
    // The distance d is measured inwards from the area's edge, so the negative value lies outside
    // it. Both walks run past the area's ends by the same reach, which takes them through the
    // corners.
    for (const float d : {kEdgeInside / 2, -outside}) {
      for (float t = -(w + outside); t <= w + outside; t += 0.25f) {
        EXPECT_TRUE(covered({t, -h + d}) && covered({t, h - d})) << "at x " << t << ", " << d << " in";
      }
      for (float t = -(h + outside); t <= h + outside; t += 0.25f) {
        EXPECT_TRUE(covered({-w + d, t}) && covered({w - d, t})) << "at y " << t << ", " << d << " in";
      }
    }
  }
}

// A level made only of data gets its scene under the name in SceneName. This registration comes on
// top of the shipped one made by the fixture.
TEST_F(GameScenes, ANewLevelNeedsADataEntryAndNoCode) {
  auto extra = std::make_shared<ContentData>();
  auto level = std::make_shared<Snake::SnakeLevel>("Quarry");
  level->SceneName = "Level_Quarry";
  level->TrashTypes = {Snake::TrashType::Glass};
  extra->levels = {level};
  LevelLayout& layout = extra->layouts["Quarry"];
  layout.columns = 14;
  layout.rows = 12;
  layout.background = "gravel";
  layout.heroColumn = 3;
  layout.heroRow = 3;
  layout.obstacles = {{9, 2, 2, 5, "boulder"}};
  Tidewell::Content::RegisterGameScenes(engine(), extra);
  ASSERT_TRUE(engine().HasScene("Level_Quarry"));
  // The level is chosen before its scene is loaded, the order a real start follows; TearDown
  // clears it again.
  Starter::SetConfig(level);
  auto op = engine().LoadSceneAsync("Level_Quarry");
  Step(2);
  ASSERT_TRUE(op.IsDone());
  const Snake::PlayArea* area = Snake::PlayArea::Instance();
  ASSERT_NE(area, nullptr);
  // The one obstacle covers 2 by 5 cells, so 168 - 10 = 158 stay usable.
  EXPECT_EQ(area->UsableCells().size(), 14u * 12u - 10u);
  // The 14 x 12 ground has its lower left corner at (-7, -6), and adding half a cell gives a
  // cell's middle. Column 9, row 2 is at (2.5, -3.5) and blocked; its neighbour in column 8, at
  // (1.5, -3.5), is just clear of the boulder.
  EXPECT_FALSE(area->IsCellFree(host::Vec3{-7 + 9.5f, -6 + 2.5f, 0}));
  EXPECT_TRUE(area->IsCellFree(host::Vec3{-7 + 8.5f, -6 + 2.5f, 0}));
}

// The view starts at the middle of the hero's cell, held within the range the follow allows. Cell
// (10, 15) gives (0.5, 0.5) and is left alone; cell (1, 1) gives (-8.5, -13.5) and is held at
// (-5.5, -7); cell (18, 28) gives (8.5, 13.5) and is held at (5.5, 7).
TEST_F(GameScenes, TheFirstViewIsHeldOnTheGroundLikeTheFollow) {
  LevelLayout layout;
  layout.columns = 20;
  layout.rows = 30;
  struct Case {
    int column, row;
    host::Vec2 expected;
  };
  // A 9 x 16 view over a 20 x 30 ground may move 5.5 across and 7 up or down.
  const Case cases[] = {{10, 15, {0.5f, 0.5f}}, {1, 1, {-5.5f, -7}}, {18, 28, {5.5f, 7}}};
  for (const Case& c : cases) {
    layout.heroColumn = c.column;
    layout.heroRow = c.row;
    EXPECT_EQ(Tidewell::Content::FirstCameraPosition(layout, {9, 16}), c.expected);
  }
}

// The templates, as the contact rules need them.
TEST_F(GameScenes, TemplatesCarryTheShapesAndValuesTheArenaNeeds) {
  host::Object* root = nullptr;
  engine().Build([&] { root = &engine().CreateObject("root"); });
  auto* item = engine().Instantiate(Tidewell::Content::TrashItemTemplate(), root);
  ASSERT_NE(item, nullptr);
  const auto* itemShape = item->GetObject().GetComponent<host::CircleCollider2D>();
  ASSERT_NE(itemShape, nullptr);
  EXPECT_TRUE(itemShape->IsTrigger()) << "nothing may bump into trash";
  EXPECT_NE(item->spriteRenderer.Get(), nullptr);

  for (int k = 0; k < Snake::kTrashKinds; ++k) {
    SCOPED_TRACE(k);
    const auto tmpl = Tidewell::Content::MonsterTemplate(Snake::TrashFromIndex(k));
    Snake::SnakeMonster* monster = tmpl.Instantiate(engine(), root);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->trashType, Snake::TrashFromIndex(k));
    // The expected count comes from the same rule the arena uses, so a change to that rule does
    // not need a second edit here.
    EXPECT_EQ(monster->extraTrashCount, Tidewell::Snake::ExtraTrash(Snake::TrashFromIndex(k)));
    EXPECT_TRUE(static_cast<bool>(monster->dieEffect));
    const auto* head = monster->GetObject().GetComponent<host::CircleCollider2D>();
    ASSERT_NE(head, nullptr);
    EXPECT_FALSE(head->IsTrigger());
    EXPECT_EQ(head->Group(), 0) << "a head must meet every body";
  }
  // The death puff goes by itself.
  host::Object& puff =
      engine().Instantiate(Tidewell::Content::DeathEffectTemplate(Snake::TrashType::Metal), root);
  // The reference turns false once its object is destroyed, so the puff can be checked after it is
  // gone without touching a dead object.
  const host::Ref<host::Object> ref(puff);
  Step(60);
  EXPECT_FALSE(ref);
}

}  // namespace
