#pragma once

#include <string>
#include <vector>

#include "content/content_data.h"
#include "content/scenes/game_scenes.h"
#include "game/arena/trash.h"
#include "game/common/trash_type.h"
#include "host/math.h"
#include "host/scene.h"

namespace Tidewell::Content {

// The belt game's pictures and their sizes in world units.
inline constexpr const char* kBeltFrameSprite = "belt_frame";
// One roller of the belt, turning in its socket on the housing; registered at its size in world units.
inline constexpr const char* kBeltRollerSprite = "belt_roller";
inline constexpr host::Vec2 kBeltRollerSize{0.3f, 0.3f};
inline constexpr const char* kBeltStripSprite = "belt_strip";
inline constexpr const char* kBonusShadowSprite = "bonus_shadow";
inline constexpr const char* kBonusGlowSprite = "bonus_glow";
inline constexpr host::Vec2 kBeltFrameSize{18, 1.6f};
inline constexpr host::Vec2 kBeltStripSize{20, 0.8f};
// An item's shadow hangs under the item and so takes its scale twice: at the belt's depth it is drawn
// 2.25 times this, about the item's width.
inline constexpr host::Vec2 kBonusShadowSize{0.55f, 0.22f};
inline constexpr host::Vec2 kBonusGlowSize{2, 1};
// Behind everything the game draws; it is drawn grown to cover the view of any screen.
inline constexpr host::Vec2 kBonusBackdropSize{14, 18};
// Where the backdrop's floor meets the wall behind it: its share of the picture's height from the bottom
// and, the picture standing about the origin, its height in the world.
inline constexpr float kBonusBackdropFloor = 10.5f / 18;
inline constexpr float kBonusFloorLine = (kBonusBackdropFloor - 0.5f) * kBonusBackdropSize.y;

// The backdrop of a bonus level, by the level's name.
std::string BonusBackdropSprite(const std::string& levelName);

// Where the belt game's pieces stand in a view of `viewSize` world units around the origin, with items
// coming in on the line `beltY`. A row never rises so high that its monsters' feet leave the floor, as
// they would on a view as short as a tablet's.
struct BonusLayout {
  struct Place {
    Snake::TrashType kind;
    host::Vec3 position;  // z is the depth into the scene
    float figureScale;
  };
  float beltY = 0;
  std::vector<Place> monsters;
};
BonusLayout LayOutBonus(host::Vec2 viewSize, float beltY, const std::vector<Snake::TrashType>& kinds);

// The spawn line of the belt: the spawner's offset above the bottom of the view, 2.3 on tablets.
inline constexpr host::Vec2 kBonusSpawnOffset{1, 2.5f};

// One item of the belt: its picture, a small solid sphere the monsters' volumes feel, its shadow.
host::TemplateOf<Snake::Trash> BonusTrashTemplate();

// The shared scene, built for the bonus level being started.
void BuildBonusShared(host::Scene& scene, const ContentData& data);
// A bonus level's own scene: its backdrop.
void BuildBonusLevel(host::Scene& scene, const Snake::Level& level);

}  // namespace Tidewell::Content
