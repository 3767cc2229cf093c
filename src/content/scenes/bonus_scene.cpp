#include "content/scenes/bonus_scene.h"

#include <algorithm>
#include <cctype>
#include <tuple>
#include <vector>

#include "content/scenes/arena_templates.h"
#include "content/scenes/game_scenes.h"
#include "game/bonus/belt_animation.h"
#include "game/bonus/bonus_level_controller.h"
#include "game/bonus/bonus_monster.h"
#include "game/bonus/bonus_trash.h"
#include "game/bonus/bonus_trash_spawner.h"
#include "game/presentation/frame_animation_player.h"
#include "game/presentation/wheel_spinner.h"
#include "game/shell/ui.h"
#include "host/camera.h"
#include "host/collider3d.h"
#include "host/engine.h"
#include "host/render.h"

namespace Tidewell::Content {

namespace {

// Depths into the scene, larger is farther: the backdrop behind all, the belt just behind the items
// lying on it (which sit at depth 0, where the fingers are).
constexpr float kBackdropDepth = 40;
constexpr float kBeltHousingDepth = 0.3f;
constexpr float kBeltStripDepth = 0.25f;
constexpr float kBeltSpeed = 1.5f;
constexpr float kBeltInterval = 1;  // the strip's pattern repeats every unit

// The monsters stand in one row, or two for more than three kinds; the far row higher on the screen,
// as the floor rises with depth. Each row gets its depth and its height above the belt.
struct Row {
  float depth;
  float rise;
};
constexpr Row kSingleRow{4, 3.6f};
constexpr Row kNearRow{3, 2.6f};
constexpr Row kFarRow{6, 5.2f};
// A monster's figure at depth 0 would be this many times its frame's size; deeper ones are drawn
// smaller by the same rule that shrinks the items.
constexpr float kMonsterFigureScale = 3.4f;
// The trigger volume: most of the figure's face, and deep enough that a throw passing the monster's
// depth within a frame or two is still felt.
constexpr float kVolumeWidth = 0.8f;
constexpr float kVolumeHeight = 0.85f;
constexpr float kVolumeDepth = 3;
constexpr float kFigureFrame = 1.4f;  // the frames' size in world units
// How far below its middle a figure's feet are, as a share of its size, and how far onto the floor the
// feet of the far row stand at least.
constexpr float kFeet = 0.36f;
constexpr float kFeetBelowFloor = 0.5f;
constexpr float kFacingViewer = 180;
constexpr float kItemRadius = 0.3f;
constexpr float kSelectionRate = 24;

float DepthScale(float depth) {
  return 1 / (1 + Snake::BonusTrash::ScaleDecayPerDepth * depth);
}

// Lights the glow under a monster while its selection effect emits, so the player sees it at once.
class GlowWhileSelected : public host::Component {
 public:
  host::Ref<host::ParticleEffect> effect;
  host::Ref<host::SpriteRenderer> glow;

  void OnLateTick() override {
    const host::ParticleEffect* e = effect.Get();
    host::SpriteRenderer* r = glow.Get();
    if (!r) return;
    const std::string want = e && e->IsEmitting() ? kBonusGlowSprite : "";
    if (r->Sprite() != want) r->SetSprite(want);
  }
};

void AddMonster(host::Scene& scene, const ContentData& data, const BonusLayout::Place& place) {
  host::Object& root = scene.CreateObject("Monster_" + std::string(Snake::TrashTypeName(place.kind)));
  root.SetPosition(place.position);
  auto& monster = root.AddComponent<Snake::BonusMonster>();
  monster.trashType = place.kind;
  // Standing: the belt game's monsters wait where they are put.
  monster.speed = 0;
  monster.dieEffect = DeathEffectTemplate(place.kind);

  const float size = kFigureFrame * place.figureScale;
  host::Object& figure = root.CreateChild("Figure");
  figure.SetLocalScale({place.figureScale, place.figureScale, 1});
  auto& renderer = figure.AddComponent<host::SpriteRenderer>();
  const std::string set = MonsterAnimationSet(place.kind);
  auto found = std::find_if(data.animationSets.begin(), data.animationSets.end(),
                            [&](const auto& s) { return s->Name() == set; });
  if (found != data.animationSets.end()) {
    auto& player = figure.AddComponent<Snake::FrameAnimationPlayer>();
    player.character = *found;
    player.angle = kFacingViewer;
    player.spriteRenderer = renderer;
    renderer.SetSprite((*found)->GetFrame("Eat", kFacingViewer, 0));
    monster.eatAnimation = player;
  } else {
    renderer.SetSprite(MonsterSprite(place.kind));
  }

  host::Object& mouth = root.CreateChild("Mouth");
  mouth.SetLocalPosition({0, size * 0.12f, 0});
  monster.trashDestination = mouth;

  // The glow lies on the floor at the monster's feet, just behind it.
  host::Object& glow = root.CreateChild("Selection");
  glow.SetLocalPosition({0, -size * kFeet, 0.01f});
  glow.SetLocalScale({place.figureScale * 0.6f, place.figureScale * 0.6f, 1});
  auto& effect = glow.AddComponent<host::ParticleEffect>(kSelectionRate);
  // Sparks of the glow's own light rising off it.
  effect.color = {1, 0.9f, 0.45f, 0.9f};
  effect.particleSize = 0.22f;
  effect.Play();
  monster.selectionEffect = effect;
  auto& light = glow.AddComponent<GlowWhileSelected>();
  light.effect = effect;
  light.glow = glow.AddComponent<host::SpriteRenderer>();

  root.AddComponent<host::BoxCollider3D>(host::Vec3{size * kVolumeWidth, size * kVolumeHeight, kVolumeDepth})
      .SetTrigger(true);
}

// Rollers along the strip's lower edge on every section of the housing, in front of the strip, turning
// the way it runs (to the left, so their tops go left: anticlockwise). Pictures only: the belt's rules
// never see them.
void AddRollers(host::Object& housing) {
  std::vector<host::Object*> sections{&housing};
  for (host::Object* more : housing.Children())
    sections.push_back(more);
  // One unit apart, as the housing's bolts; the strip's lower edge is 0.25 below the housing's middle,
  // and the strip lies 0.05 in front of the housing.
  const int sockets = static_cast<int>(kBeltFrameSize.x) - 1;
  for (host::Object* section : sections) {
    for (int i = 1; i <= sockets; ++i) {
      host::Object& roller = section->CreateChild("Roller");
      roller.SetLocalPosition({static_cast<float>(i) - kBeltFrameSize.x / 2, -0.27f, -0.07f});
      roller.AddComponent<host::SpriteRenderer>(kBeltRollerSprite);
      // The strip's speed over the roller's radius, in degrees.
      roller.AddComponent<Snake::WheelSpinner>().localEulerAnglePerSecond = {
          0, 0, kBeltSpeed / (kBeltRollerSize.x / 2) * 57.2958f};
    }
  }
}

void AddBelt(host::Scene& scene, float beltY) {
  host::Object& belt = scene.CreateObject("Belt");
  auto& animation = belt.AddComponent<Snake::BeltAnimation>();
  host::Object& housing = belt.CreateChild("Static");
  housing.SetLocalPosition({0, beltY - 0.45f, kBeltHousingDepth});
  housing.AddComponent<host::SpriteRenderer>(kBeltFrameSprite);
  host::Object& strip = belt.CreateChild("Moving");
  strip.SetLocalPosition({0, beltY - 0.3f, kBeltStripDepth});
  strip.AddComponent<host::SpriteRenderer>(kBeltStripSprite);
  // On a screen wider than the belt, more of it on either side, as far as the items come from: the
  // housing in whole sections, the strip (whose pattern repeats every unit) seamless.
  const host::Camera* camera = host::Camera::Main(scene.GetEngine());
  const float reach = camera ? camera->ViewWidth() / 2 + kBonusSpawnOffset.x + kItemRadius : 0;
  for (const auto& [part, piece, sprite] : {std::tuple{&housing, kBeltFrameSize.x, kBeltFrameSprite},
                                            std::tuple{&strip, kBeltStripSize.x, kBeltStripSprite}}) {
    for (int side = 1; piece * (static_cast<float>(side) - 0.5f) < reach; ++side) {
      for (const float x : {-piece * static_cast<float>(side), piece * static_cast<float>(side)})
        part->CreateChild("More").AddComponent<host::SpriteRenderer>(sprite).GetObject().SetLocalPosition(
            {x, 0, 0});
    }
  }
  AddRollers(housing);
  animation.staticPart = housing;
  animation.movingPart = strip;
  animation.interval = kBeltInterval;
  animation.SetSpeed(kBeltSpeed);

  // Inside the belt, so the items it parents to itself ride the belt.
  auto& spawner = belt.CreateChild("Spawner").AddComponent<Snake::BonusTrashSpawner>();
  spawner.trashTemplate = BonusTrashTemplate();
  spawner.offset = kBonusSpawnOffset;
}

}  // namespace

std::string BonusBackdropSprite(const std::string& levelName) {
  std::string name = "bonus_" + levelName;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

BonusLayout LayOutBonus(host::Vec2 viewSize, float beltY, const std::vector<Snake::TrashType>& kinds) {
  BonusLayout out;
  out.beltY = beltY;
  const std::size_t n = kinds.size();
  const std::size_t far = n <= 3 ? n : (n + 1) / 2;
  std::size_t placed = 0;
  for (const auto& [row, count] :
       {std::pair{n <= 3 ? kSingleRow : kFarRow, far}, std::pair{kNearRow, n - far}}) {
    for (std::size_t i = 0; i < count; ++i, ++placed) {
      // Each monster in the middle of its share of the width; a near row of fewer sits between the far.
      const float x = viewSize.x * ((static_cast<float>(i) + 0.5f) / static_cast<float>(count) - 0.5f);
      const float scale = kMonsterFigureScale * DepthScale(row.depth);
      const float highest = kBonusFloorLine - kFeetBelowFloor + kFeet * kFigureFrame * scale;
      out.monsters.push_back({kinds[placed], {x, std::min(beltY + row.rise, highest), row.depth}, scale});
    }
  }
  return out;
}

host::TemplateOf<Snake::Trash> BonusTrashTemplate() {
  return {"BonusTrash", [](host::Object& root) {
            auto& renderer = root.AddComponent<host::SpriteRenderer>();
            root.AddComponent<host::SphereCollider3D>(kItemRadius);
            auto& item = root.AddComponent<Snake::BonusTrash>();
            item.spriteRenderer = renderer;
            host::Object& shadow = root.CreateChild("Shadow");
            shadow.AddComponent<host::SpriteRenderer>(kBonusShadowSprite);
            item.shadow = shadow;
          }};
}

void BuildBonusShared(host::Scene& scene, const ContentData& data) {
  host::Engine& engine = scene.GetEngine();
  const host::Camera* camera = host::Camera::Main(engine);
  const host::Vec2 view = camera ? host::Vec2{camera->ViewWidth(), camera->ViewHeight()} : host::Vec2{9, 16};
  const Snake::UI* ui = Snake::UI::Instance();
  const float rise = ui && ui->IsiPad() ? 2.3f : kBonusSpawnOffset.y;
  const float beltY = rise - view.y / 2;

  AddBelt(scene, beltY);
  std::vector<Snake::TrashType> kinds;
  if (const auto level = Snake::BonusLevelController::Config()) kinds = level->TrashTypes;
  for (const BonusLayout::Place& place : LayOutBonus(view, beltY, kinds).monsters)
    AddMonster(scene, data, place);
}

void BuildBonusLevel(host::Scene& scene, const Snake::Level& level) {
  host::Object& backdrop = scene.CreateObject("Backdrop");
  backdrop.SetPosition({0, 0, kBackdropDepth});
  const std::string sprite = BonusBackdropSprite(level.Name());
  host::Engine& engine = scene.GetEngine();
  const host::Camera* camera = host::Camera::Main(engine);
  const host::SpriteInfo* info = engine.GetSprites().Find(sprite);
  if (!camera || !info || info->size.x <= 0 || info->size.y <= 0) {
    backdrop.AddComponent<host::SpriteRenderer>(sprite);
    return;
  }
  // Grown evenly until it covers the whole view and a shake's reach past it, on a screen of any shape,
  // about the line where its floor meets the wall: the monsters keep standing on the floor. The picture
  // is all there is to it, so the game plays the same.
  const float reach = kShakeReach + 0.5f;
  const host::Vec2 size = info->size;
  const float floorAt = (kBonusBackdropFloor - 0.5f) * size.y;
  const float halfView = camera->ViewHeight() / 2 + reach;
  const float grow = std::max({1.0f, (camera->ViewWidth() + 2 * reach) / size.x,
                               (halfView + floorAt) / (kBonusBackdropFloor * size.y),
                               (halfView - floorAt) / ((1 - kBonusBackdropFloor) * size.y)});
  const std::string filled = sprite + " filled";
  engine.GetSprites().Register(
      {filled, size * grow, {0.5f, kBonusBackdropFloor - (kBonusBackdropFloor - 0.5f) / grow}, info->file});
  backdrop.AddComponent<host::SpriteRenderer>(filled);
}

}  // namespace Tidewell::Content
