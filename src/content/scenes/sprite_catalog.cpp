/*
 * Lists the pictures the game draws, with their sizes and the content field that asks for each,
 * and puts that list to two uses. ForEachPicture is the one walk over the content data and the
 * fixed interface names; RegisterSprites and CheckPictures each pass it a visitor, so a picture
 * added to the walk is both registered and checked for its file. RegisterLayoutSprites covers a
 * single layout without the walk. Names built from layout data come from the small functions in
 * the middle, and SpriteFile turns a name into a path, so what is registered and what is looked
 * for on disk agree.
 */
#include "content/scenes/sprite_catalog.h"

#include "content/content_files.h"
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

// A single interface picture needs a row here to be registered and checked. Those that UiSprites
// keeps as arrays, such as the kind icons, are visited separately in ForEachPicture.
constexpr UiPicture kUiPictures[] = {
    {UiSprites::kPanel, {4, 4}},
    {UiSprites::kPopupFrame, {4, 4}},
    {UiSprites::kPlate, {3, 1}},
    {UiSprites::kBand, {3, 1}},
    {UiSprites::kBackdropStart, {16, 16}},
    {UiSprites::kBackdropPlant, {16, 16}},
    {UiSprites::kBackdropAchievements, {16, 16}},
    {UiSprites::kBackdropSettings, {16, 16}},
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

// The size suffix of a picture's name: 12 columns and 20 rows give "@12x20".
std::string Cells(int columns, int rows) {
  // Appended piece by piece: g++ 12 at -O2 warns falsely about a literal joined to a temporary string.
  std::string out = "@";
  out += std::to_string(columns);
  out += 'x';
  out += std::to_string(rows);
  return out;
}

}  // namespace

std::string SpriteFile(const std::string& name) {
  return "sprites/" + name + ".svg";
}

// The size is part of the name, so one background used at 12 by 20 and at 16 by 16 cells needs two
// picture files. Resizing a layout therefore asks for a new picture.
std::string GroundSprite(const LevelLayout& layout) {
  return layout.background + Cells(layout.columns, layout.rows);
}

// The cells only choose the picture here; obstacles are registered at {1, 1} whatever their cell
// count.
std::string ObstacleSprite(const ObstacleLayout& obstacle) {
  return obstacle.sprite + Cells(obstacle.columns, obstacle.rows);
}

// No size suffix, unlike the ground: layouts with the same edge share one picture at any size. An
// edge "reef" gives "edge_reef", and "edge_reef_side" for the sides.
std::string EdgeSprite(const LevelLayout& layout) {
  return "edge_" + layout.edge;
}

std::string EdgeSideSprite(const LevelLayout& layout) {
  return EdgeSprite(layout) + "_side";
}

// Names and sizes here match what ForEachPicture reports for a layout, so a change to either
// belongs in both. Obstacles with the same sprite and cell count register the same name again,
// with identical values.
void RegisterLayoutSprites(host::SpriteRegistry& sprites, const LevelLayout& layout) {
  const std::string ground = GroundSprite(layout);
  sprites.Register({ground, layout.Size(), kCentre, SpriteFile(ground)});
  sprites.Register({EdgeSprite(layout), kEdgePiece, kCentre, SpriteFile(EdgeSprite(layout))});
  // A side piece has the edge piece's measures exchanged, so a piece of {4, 1} would be {1, 4}
  // here.
  sprites.Register(
      {EdgeSideSprite(layout), {kEdgePiece.y, kEdgePiece.x}, kCentre, SpriteFile(EdgeSideSprite(layout))});
  sprites.Register({kObstacleShadowSprite, {1, 1}, kCentre, SpriteFile(kObstacleShadowSprite)});
  for (const ObstacleLayout& o : layout.obstacles) {
    const std::string name = ObstacleSprite(o);
    sprites.Register({name, {1, 1}, kCentre, SpriteFile(name)});
  }
}

// Calls `visit` at once for each use of a picture, without removing repeats: two levels with the
// same edge report it twice, each under its own record. The Picture is a temporary, so a visitor
// has to copy whatever it keeps beyond the call.
void ForEachPicture(const ContentData& data, const std::function<void(const Picture&)>& visit) {
  // For pictures that no content record names. The empty file, record and field are how
  // CheckPictures tells them from the rest.
  auto own = [&](const std::string& name, host::Vec2 size) { visit({name, size, {}, {}, {}}); };
  // A trash sprite's name is also its record's name, so it is passed twice.
  for (const std::string& trash : data.trashSprites)
    visit({trash, kTrashSize, kTrashSpritesFile, trash, "name"});
  // Frames are reported against their set's pattern, so a missing frame leads to the set that
  // asked for it.
  for (const auto& set : data.animationSets) {
    for (const std::string& frame : set->frames)
      visit({frame, kFigureSize, kAnimationSetsFile, set->Name(), "pattern"});
  }
  own(kHeroSegmentSprite, kSegmentSize);
  for (int k = 0; k < Snake::kTrashKinds; ++k) {
    own(MonsterSprite(Snake::TrashFromIndex(k)), kMonsterHeadSize);
    own(MonsterSegmentSprite(Snake::TrashFromIndex(k)), kSegmentSize);
  }
  // The layout's key stands as the record, which lets a fault name the level at whose layout to
  // look.
  for (const auto& [level, layout] : data.layouts) {
    visit({GroundSprite(layout), layout.Size(), kLevelsFile, level, "layout.background"});
    visit({EdgeSprite(layout), kEdgePiece, kLevelsFile, level, "layout.edge"});
    visit({EdgeSideSprite(layout), {kEdgePiece.y, kEdgePiece.x}, kLevelsFile, level, "layout.edge"});
    // The index goes into the field's name, counted from zero: the third obstacle is
    // "layout.obstacles[2].sprite".
    for (std::size_t i = 0; i < layout.obstacles.size(); ++i)
      visit({ObstacleSprite(layout.obstacles[i]),
             {1, 1},
             kLevelsFile,
             level,
             "layout.obstacles[" + std::to_string(i) + "].sprite"});
  }
  // An empty icon means the level has none and is passed over, not reported as missing. A bonus
  // level adds its backdrop whether or not it has an icon.
  for (const auto& level : data.levels) {
    if (!level->Icon.empty()) visit({level->Icon, kIconSize, kLevelsFile, level->Name(), "Icon"});
    // A bonus level's backdrop is named after the level.
    if (std::dynamic_pointer_cast<Snake::BonusLevel>(level))
      visit({BonusBackdropSprite(level->Name()), kBonusBackdropSize, kLevelsFile, level->Name(), "name"});
  }
  own(kObstacleShadowSprite, {1, 1});
  own(kBeltFrameSprite, kBeltFrameSize);
  own(kBeltStripSprite, kBeltStripSize);
  own(kBonusShadowSprite, kBonusShadowSize);
  own(kBonusGlowSprite, kBonusGlowSize);
  // As with levels, an item without a recycle icon is allowed and adds nothing.
  for (const auto& item : data.unlockItems) {
    if (!item->RecycleIcon.empty())
      visit({item->RecycleIcon, kIconSize, kUnlockItemsFile, item->Name(), "RecycleIcon"});
  }
  for (const UiPicture& p : kUiPictures)
    own(p.name, p.size);
  for (const char* icon : UiSprites::kKindIcons)
    own(icon, kIconSize);
  // The arrays are reached through plain pointers that carry no length, so the count of 3 is
  // written out. Each of them must hold at least three frames, and a fourth would go unseen until
  // the loop is changed.
  for (const auto* frames : {UiSprites::kPropWater, UiSprites::kPropFlag, UiSprites::kPropBird}) {
    for (int f = 0; f < 3; ++f)
      own(frames[f], kIconSize);
  }
  own(UiSprites::kPropWheel, kIconSize);
  for (const char* frame : UiSprites::kBoostFill)
    own(frame, {10, 1});
  own(kBeltRollerSprite, kBeltRollerSize);
}

// Only the name and size matter here; the source fields that the walk also supplies are for fault
// messages.
void RegisterSprites(host::SpriteRegistry& sprites, const ContentData& data) {
  ForEachPicture(data, [&](const Picture& p) {
    sprites.Register({p.name, p.size, kCentre, SpriteFile(p.name)});
  });
}

// Returns true when each picture visited exists as a regular file under `assets`. Otherwise it
// logs one fault, the first in the order of the walk, so several missing pictures come to light
// one run at a time.
bool CheckPictures(const ContentData& data, const std::filesystem::path& assets, host::Log& log) {
  std::string fault;
  ForEachPicture(data, [&](const Picture& p) {
    // The walk cannot be stopped from inside, so after a fault the remaining visits do nothing;
    // this also keeps the first message from being overwritten.
    if (!fault.empty()) return;
    const std::filesystem::path file = assets / SpriteFile(p.name);
    // With an error code the query does not throw; a path that cannot be examined gives false and
    // counts as missing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return;
    if (p.file.empty()) {
      fault = file.string() + ": the game's own picture " + Quoted(p.name) + " is missing";
    } else {
      // Starts from the content file, record and field, since the mistake may be a misspelt name
      // there as well as an absent picture; the path that was tried closes the message.
      fault = std::string(p.file) + ": record " + Quoted(p.record) + ", field " + Quoted(p.field) +
              ": no picture " + Quoted(p.name) + " in " + file.string();
    }
  });
  if (fault.empty()) return true;
  log.Error(fault);
  return false;
}

}  // namespace Tidewell::Content
