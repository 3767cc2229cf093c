#include "content/scenes/sprite_catalog.h"

#include "content/scenes/arena_templates.h"
#include "content/scenes/bonus_scene.h"
#include "content/scenes/ui_sprites.h"
#include "game/progress/bonus_level.h"

namespace Tidewell::Content {

namespace {

constexpr host::Vec2 kCentre{0.5f, 0.5f};
constexpr host::Vec2 kTrashSize{0.8f, 0.8f};
constexpr host::Vec2 kSegmentSize{0.6f, 0.6f};
constexpr host::Vec2 kMonsterHeadSize{0.9f, 0.9f};
// A figure stands in a square frame with room for its ears, tail and hops around it; the heads of
// the hero and the monsters sit at its middle.
constexpr host::Vec2 kFigureSize{1.4f, 1.4f};
constexpr host::Vec2 kIconSize{1, 1};

// Interface pictures stretch over their rects; the size only keeps each one's shape for anything
// that draws it at its own size.
struct UiPicture {
  const char* name;
  host::Vec2 size;
};

constexpr UiPicture kUiPictures[] = {
    {UiSprites::kPanel, {4, 4}},
    {UiSprites::kPopupFrame, {4, 4}},
    {UiSprites::kButtonGreen, {3, 1}},
    {UiSprites::kButtonOrange, {3, 1}},
    {UiSprites::kButtonBlue, {3, 1}},
    {UiSprites::kButtonRound, kIconSize},
    {UiSprites::kIconBack, kIconSize},
    {UiSprites::kIconPause, kIconSize},
    {UiSprites::kIconPlay, kIconSize},
    {UiSprites::kIconReplay, kIconSize},
    {UiSprites::kIconHome, kIconSize},
    {UiSprites::kIconVideo, kIconSize},
    {UiSprites::kIconShare, kIconSize},
    {UiSprites::kIconSettings, kIconSize},
    {UiSprites::kIconSoundOn, kIconSize},
    {UiSprites::kIconSoundOff, kIconSize},
    {UiSprites::kIconMusicOn, kIconSize},
    {UiSprites::kIconMusicOff, kIconSize},
    {UiSprites::kIconZoomIn, kIconSize},
    {UiSprites::kIconZoomOut, kIconSize},
    {UiSprites::kIconLock, kIconSize},
    {UiSprites::kIconTime, kIconSize},
    {UiSprites::kIconTotal, kIconSize},
    {UiSprites::kIconRecycle, kIconSize},
    {UiSprites::kIconCheck, kIconSize},
    {UiSprites::kIconTrophy, kIconSize},
    {UiSprites::kSpinner, kIconSize},
    {UiSprites::kAlert, kIconSize},
    {UiSprites::kStarOn, {2, 2}},
    {UiSprites::kStarOff, {2, 2}},
    {UiSprites::kStarSmallOn, {0.5f, 0.5f}},
    {UiSprites::kStarSmallOff, {0.5f, 0.5f}},
    {UiSprites::kMedalGold, {1.5f, 1.5f}},
    {UiSprites::kMedalSilver, {1.5f, 1.5f}},
    {UiSprites::kMedalBronze, {1.5f, 1.5f}},
    {UiSprites::kMedalNone, {1.5f, 1.5f}},
    {UiSprites::kTrophy, kIconSize},
    {UiSprites::kTrophyNone, kIconSize},
    {UiSprites::kMapBackground, {16, 32}},
    {UiSprites::kPinLocked, kIconSize},
    {UiSprites::kPinUnlocked, kIconSize},
    {UiSprites::kPinCurrent, kIconSize},
    {UiSprites::kArrowIndicator, kIconSize},
    {UiSprites::kJoystickBase, {2, 2}},
    {UiSprites::kJoystickKnob, kIconSize},
    {UiSprites::kBoostIndicator, kIconSize},
    {UiSprites::kHintDoubleTap, {2, 2}},
    {UiSprites::kToxicWarning, {2, 2}},
};

std::string Cells(int columns, int rows) {
  return "@" + std::to_string(columns) + "x" + std::to_string(rows);
}

}  // namespace

std::string SpriteFile(const std::string& name) {
  return "sprites/" + name + ".svg";
}

std::string GroundSprite(const LevelLayout& layout) {
  return layout.background + Cells(layout.columns, layout.rows);
}

std::string ObstacleSprite(const ObstacleLayout& obstacle) {
  return obstacle.sprite + Cells(obstacle.columns, obstacle.rows);
}

void RegisterLayoutSprites(host::SpriteRegistry& sprites, const LevelLayout& layout) {
  const std::string ground = GroundSprite(layout);
  sprites.Register({ground, layout.Size(), kCentre, SpriteFile(ground)});
  for (const ObstacleLayout& o : layout.obstacles) {
    const std::string name = ObstacleSprite(o);
    sprites.Register({name, {1, 1}, kCentre, SpriteFile(name)});
  }
}

void RegisterSprites(host::SpriteRegistry& sprites, const ContentData& data) {
  auto add = [&](const std::string& name, host::Vec2 size) {
    sprites.Register({name, size, kCentre, SpriteFile(name)});
  };
  for (const std::string& trash : data.trashSprites)
    add(trash, kTrashSize);
  for (const auto& set : data.animationSets) {
    for (const std::string& frame : set->frames)
      add(frame, kFigureSize);
  }
  add(kHeroSegmentSprite, kSegmentSize);
  for (int k = 0; k < kTrashKinds; ++k) {
    add(MonsterSprite(TrashFromIndex(k)), kMonsterHeadSize);
    add(MonsterSegmentSprite(TrashFromIndex(k)), kSegmentSize);
  }
  for (const auto& [level, layout] : data.layouts)
    RegisterLayoutSprites(sprites, layout);
  for (const auto& level : data.levels) {
    if (!level->Icon.empty()) add(level->Icon, kIconSize);
    if (std::dynamic_pointer_cast<Snake::BonusLevel>(level))
      add(BonusBackdropSprite(level->Name()), kBonusBackdropSize);
  }
  add(kBeltFrameSprite, kBeltFrameSize);
  add(kBeltStripSprite, kBeltStripSize);
  add(kBonusShadowSprite, kBonusShadowSize);
  add(kBonusGlowSprite, kBonusGlowSize);
  for (const auto& item : data.unlockItems) {
    if (!item->RecycleIcon.empty()) add(item->RecycleIcon, kIconSize);
  }
  for (const UiPicture& p : kUiPictures)
    add(p.name, p.size);
  for (const char* icon : UiSprites::kKindIcons)
    add(icon, kIconSize);
}

}  // namespace Tidewell::Content
