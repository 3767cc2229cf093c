#include "content/scenes/game_scenes.h"

#include <algorithm>
#include <cmath>

#include "content/fill_economy.h"
#include "content/scenes/arena_templates.h"
#include "content/scenes/bonus_scene.h"
#include "content/scenes/main_interface.h"
#include "content/scenes/sprite_catalog.h"
#include "game/arena/arena_rules.h"
#include "game/arena/camera_mover.h"
#include "game/arena/camera_shaker.h"
#include "game/arena/death_feedback.h"
#include "game/arena/hero.h"
#include "game/arena/monster_spawner.h"
#include "game/arena/play_area.h"
#include "game/arena/snake_trash_spawner.h"
#include "game/flow/snake_level_controller.h"
#include "game/input/input_manager.h"
#include "game/arena/eat_feedback.h"
#include "game/progress/bonus_level.h"
#include "game/progress/economy.h"
#include "game/sound/one_shot_source.h"
#include "game/sound/sounds_system.h"
#include "host/audio.h"
#include "host/camera.h"
#include "host/collider2d.h"
#include "host/engine.h"
#include "host/physics2d.h"
#include "host/render.h"

namespace Tidewell::Content {

namespace {

host::ClipRef Clip(const std::string& name, float seconds) {
  return std::make_shared<const host::AudioClip>(host::AudioClip{name, seconds, name + ".ogg"});
}

void BuildMain(host::Scene& scene, const ContentData& data, SceneOptions options) {
  host::Engine& engine = scene.GetEngine();
  RegisterSprites(engine.GetSprites(), data);

  // The one camera of the game lives here, so the shell can fit it to the screen when it starts and the
  // arena plays under the same view. The rig carries the shake; the camera inside it carries the follow.
  host::Object& rig = scene.CreateObject("CameraRig");
  rig.AddComponent<Snake::CameraShaker>();
  auto& camera = rig.CreateChild("MainCamera").AddComponent<host::Camera>();
  camera.SetOrthographicSize(kArenaCameraSize);

  auto& economy = scene.CreateObject("Economy").AddComponent<Snake::Economy>();
  const MainInterface menu = BuildMainInterface(scene, data, options.devControls);
  // The achievements are the rows of their screen, where they draw themselves; the economy keeps them
  // for the progress reset.
  economy.achievementsController = *menu.achievements;
  FillEconomy(data, economy);
  economy.monsterTemplates = MonsterTemplates(data.animationSets);

  // On the interface's root, so every button and toggle under it clicks.
  host::Object& soundsObject = menu.ui->GetObject();
  auto& sounds = soundsObject.AddComponent<Snake::SoundsSystem>();
  sounds.sourceTemplate = Snake::OneShotSourceTemplate();
  sounds.menuMusic = Clip("menu_theme", 20);
  sounds.swipe = Clip("swipe", 0.3f);
  sounds.tap = Clip("tap", 0.1f);
  sounds.trashCollect = Clip("trash_collect", 0.3f);
  sounds.monsterDestroy = Clip("monster_destroy", 0.6f);
  sounds.cameraShaking = Clip("camera_shake", 1.0f);
  sounds.boost = Clip("boost", 0.5f);
  sounds.eatingSounds = {Clip("munch_1", 0.4f), Clip("munch_2", 0.4f), Clip("munch_3", 0.4f)};
  sounds.starSounds = {Clip("star_1", 0.4f), Clip("star_2", 0.4f), Clip("star_3", 0.4f)};
  sounds.celebration = Clip("celebrate", 1.0f);
  auto& music = soundsObject.CreateChild("Music").AddComponent<host::AudioSource>();
  music.SetLoop(true);
  music.SetVolume(0);
  sounds.music = music;

  auto& input = scene.CreateObject("InputManager").AddComponent<Snake::InputManager>();
  input.camera = camera;
  input.joystick = *menu.level.joystick;
  input.arrowIndicator = *menu.level.arrow;
  input.boostIndicator = *menu.level.boost;
}

constexpr const char* kDeathFlashSprite = "death_flash";

void BuildSnakeShared(host::Scene& scene, const ContentData& data) {
  // The shared scene serves every snake level; the level being started says where its hero begins.
  const LevelLayout* layout = nullptr;
  if (const auto level = Snake::SnakeLevelController::Config()) layout = data.FindLayout(level->Name());
  const host::Vec2 start = layout ? layout->HeroStart() : host::Vec2{};

  // The camera is the main scene's; each run starts it looking at the hero.
  if (host::Camera* camera = host::Camera::Main(scene.GetEngine()); camera && layout) {
    const host::Vec2 view{camera->ViewWidth(), camera->ViewHeight()};
    camera->GetObject().SetLocalPosition(host::Vec3{FirstCameraPosition(*layout, view), 0});
  }

  // Only heads act on what they touch, so links sliding over trash are never paired at all.
  scene.GetEngine().GetPhysics2D().IgnoreGroups(kBodyGroup, kTrashGroup);

  host::Object& edge = scene.CreateObject("PlayAreaBoundary");
  edge.AddComponent<host::EdgeCollider2D>();
  edge.AddComponent<Snake::PlayAreaBoundary>();

  // The hero, its links and the spawners with everything they make stay near the root: the physics
  // reads every shape's world position each frame, and each level of parents makes that dearer.
  host::Object& head = scene.CreateObject("Hero");
  head.SetPosition(host::Vec3{start, 0});
  auto& hero = head.AddComponent<Snake::Hero>();
  hero.tailTemplate = BodySegmentTemplate(kHeroSegmentSprite);
  hero.characterContainer = head.CreateChild("Character");
  head.AddComponent<host::CircleCollider2D>(Snake::kHeroSolidRadius);
  head.AddComponent<host::CircleCollider2D>(Snake::kHeroTriggerRadius).SetTrigger(true);
  head.AddComponent<Snake::CameraMover>();

  auto& bites = scene.CreateObject("EatFeedback").AddComponent<Snake::EatFeedback>();
  bites.snake = hero;
  // The kinds' own colours, as their bins and monsters wear them, light enough to read over any ground.
  bites.kindColors = {{0.55f, 0.9f, 0.35f, 1}, {0.45f, 0.75f, 1, 1},    {1, 0.85f, 0.3f, 1},
                      {0.4f, 0.95f, 0.85f, 1}, {0.85f, 0.87f, 0.9f, 1}, {0.8f, 0.6f, 1, 1},
                      {1, 0.45f, 0.4f, 1}};

  auto& trash = scene.CreateObject("TrashSpawner").AddComponent<Snake::SnakeTrashSpawner>();
  trash.snake = hero;
  trash.trashTemplate = TrashItemTemplate();

  auto& monsters = scene.CreateObject("MonsterSpawner").AddComponent<Snake::MonsterSpawner>();
  monsters.snake = hero;

  // A plain tinted box: the bar laid over the edge where the head met it.
  scene.GetEngine().GetSprites().Register({kDeathFlashSprite, {1, 1}, {0.5f, 0.5f}, ""});
  auto& feedback = scene.CreateObject("DeathFeedback").AddComponent<Snake::DeathFeedback>();
  feedback.hero = hero;
  feedback.barSprite = kDeathFlashSprite;
}

void BuildLevel(host::Scene& scene, const LevelLayout& layout) {
  host::Engine& engine = scene.GetEngine();
  // The ground is one picture the size of the area; the camera's follow keeps the view on it.
  const std::string ground = GroundSprite(layout);
  RegisterLayoutSprites(engine.GetSprites(), layout);

  // Drawn only: shaded copies of the ground laid around it, as far as the widest view (a 16:9 landscape
  // screen) and a shake's reach go past its edges, so the screen never shows beyond the picture. They
  // share the ground's raster and lie off screen while the view is inside the ground, so they cost
  // nothing then. The area's own background, which bounds the camera, stays the ground itself.
  {
    const host::Vec2 size = layout.Size();
    const host::Vec2 widest{kArenaCameraSize * 2 * 16 / 9, kArenaCameraSize * 2};
    const float reach = kShakeReach + 0.5f;
    const int across = static_cast<int>(std::ceil((std::max(widest.x - size.x, 0.0f) / 2 + reach) / size.x));
    const int up = static_cast<int>(std::ceil((std::max(widest.y - size.y, 0.0f) / 2 + reach) / size.y));
    for (int i = -across; i <= across; ++i) {
      for (int j = -up; j <= up; ++j) {
        if (i == 0 && j == 0) continue;
        host::Object& copy = scene.CreateObject("GroundMargin");
        copy.SetLocalPosition(
            {size.x * static_cast<float>(i), size.y * static_cast<float>(j), kGroundDepth + 1});
        // Shaded: past the walls, where the hero cannot go, on a screen wide enough to show it.
        copy.AddComponent<host::SpriteRenderer>(ground).SetColor(kGroundMarginShade);
      }
    }
  }

  host::Object& field = scene.CreateObject("PlayArea");
  auto& area = field.AddComponent<Snake::PlayArea>();
  area.size = layout.Size();
  host::Object& background = field.CreateChild("Background");
  // Drawing goes by depth before height, so the ground must lie behind everything on it.
  background.SetLocalPosition({0, 0, kGroundDepth});
  area.background = background.AddComponent<host::SpriteRenderer>(ground);
  // Obstacles sit below the background, which is how the area's survey tells them from snakes and
  // trash. Each is a unit box stretched over its cells, picture and shape alike.
  for (const ObstacleLayout& o : layout.obstacles) {
    host::Object& block = background.CreateChild("Obstacle");
    block.SetPosition(host::Vec3{layout.Centre(o), 0});
    block.SetLocalScale({static_cast<float>(o.columns), static_cast<float>(o.rows), 1});
    block.AddComponent<host::SpriteRenderer>(ObstacleSprite(o));
    block.AddComponent<host::BoxCollider2D>(host::Vec2{1, 1});
    BuildObstacleShadow(background, layout, o, kObstacleShadowSprite);
  }
  // Where most runs end, so it must be seen coming; the pictures have no shape, and the boundary the
  // rules see stays where the area ends.
  BuildAreaEdge(field, layout, EdgeSprite(layout), EdgeSideSprite(layout));
}

}  // namespace

host::Vec2 FirstCameraPosition(const LevelLayout& layout, host::Vec2 viewSize) {
  const float a = std::max(0.0f, static_cast<float>(layout.columns) - viewSize.x);
  const float b = std::max(0.0f, static_cast<float>(layout.rows) - viewSize.y);
  const host::Vec2 start = layout.HeroStart();
  return {std::clamp(start.x, -a / 2, a / 2), std::clamp(start.y, -b / 2, b / 2)};
}

void RegisterGameScenes(host::Engine& engine, std::shared_ptr<const ContentData> data, SceneOptions options) {
  engine.RegisterScene(kMainScene, [data, options](host::Scene& scene) { BuildMain(scene, *data, options); });
  engine.RegisterScene(kSnakeSharedScene, [data](host::Scene& scene) { BuildSnakeShared(scene, *data); });
  engine.RegisterScene(kBonusSharedScene, [data](host::Scene& scene) { BuildBonusShared(scene, *data); });
  for (const auto& level : data->levels) {
    if (std::dynamic_pointer_cast<Snake::BonusLevel>(level)) {
      engine.RegisterScene(level->SceneName, [level](host::Scene& scene) { BuildBonusLevel(scene, *level); });
      continue;
    }
    const LevelLayout* layout = data->FindLayout(level->Name());
    if (!layout) continue;
    engine.RegisterScene(level->SceneName,
                         [data, layout](host::Scene& scene) { BuildLevel(scene, *layout); });
  }
}

}  // namespace Tidewell::Content
