#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/common/text_sprites.h"
#include "game/common/trash_type.h"

// The interface's pictures by name. Every name here is registered by the sprite catalogue and drawn
// from sprites/<name>.svg in the assets folder.
namespace Tidewell::Content::UiSprites {

// Frames. The panel and the popup are drawn whole, not sliced: stretch them over rects of about
// their own shape (square).
inline constexpr const char* kPanel = "ui_panel";
inline constexpr const char* kPopupFrame = "ui_popup";
// A small plate for a label or a price on a coloured field, in the panels' style.
inline constexpr const char* kPlate = "ui_plate";
// The same frame on a deep face: bands and bars that carry white words.
inline constexpr const char* kBand = "ui_band";
// The boost bar's face, light so its tint colours it.
inline constexpr const char* kBoostFill[] = {"ui_boost_fill_0", "ui_boost_fill_1", "ui_boost_fill_2"};
// The map's moving things: frames flipped in turn, and a wheel that turns.
inline constexpr const char* kPropWater[] = {"ui_prop_water_0", "ui_prop_water_1", "ui_prop_water_2"};
inline constexpr const char* kPropFlag[] = {"ui_prop_flag_0", "ui_prop_flag_1", "ui_prop_flag_2"};
inline constexpr const char* kPropBird[] = {"ui_prop_bird_0", "ui_prop_bird_1", "ui_prop_bird_2"};
inline constexpr const char* kPropWheel = "ui_prop_wheel";
// The menu screens' illustrated backdrops: square scenes a screen covers itself with (CoverArea).
inline constexpr const char* kBackdropStart = "ui_backdrop_start";
inline constexpr const char* kBackdropPlant = "ui_backdrop_plant";
inline constexpr const char* kBackdropAchievements = "ui_backdrop_achievements";
inline constexpr const char* kBackdropSettings = "ui_backdrop_settings";

// Buttons: wide ones (3 to 1) carry a label, the round one carries a glyph.
inline constexpr const char* kButtonGreen = "ui_button_green";
inline constexpr const char* kButtonOrange = "ui_button_orange";
inline constexpr const char* kButtonBlue = "ui_button_blue";
inline constexpr const char* kButtonRound = "ui_button_round";

// White glyphs with the house outline, to lie on a button or stand alone.
inline constexpr const char* kIconBack = "ui_icon_back";
inline constexpr const char* kIconPause = "ui_icon_pause";
inline constexpr const char* kIconPlay = "ui_icon_play";
inline constexpr const char* kIconReplay = "ui_icon_replay";
inline constexpr const char* kIconHome = "ui_icon_home";
inline constexpr const char* kIconVideo = "ui_icon_video";
inline constexpr const char* kIconShare = "ui_icon_share";
inline constexpr const char* kIconSettings = "ui_icon_settings";
inline constexpr const char* kIconSoundOn = "ui_icon_sound_on";
inline constexpr const char* kIconSoundOff = "ui_icon_sound_off";
inline constexpr const char* kIconMusicOn = "ui_icon_music_on";
inline constexpr const char* kIconMusicOff = "ui_icon_music_off";
inline constexpr const char* kIconZoomIn = "ui_icon_zoom_in";
inline constexpr const char* kIconZoomOut = "ui_icon_zoom_out";
inline constexpr const char* kIconLock = "ui_icon_lock";
inline constexpr const char* kIconTime = "ui_icon_time";
inline constexpr const char* kIconTotal = "ui_icon_total";
inline constexpr const char* kIconRecycle = "ui_icon_recycle";
inline constexpr const char* kIconCheck = "ui_icon_check";
inline constexpr const char* kIconTrophy = "ui_icon_trophy";
inline constexpr const char* kSpinner = "ui_spinner";
// A red dot with an exclamation mark, pinned to a control that has something waiting.
inline constexpr const char* kAlert = "ui_alert";

inline constexpr const char* kStarOn = "ui_star_on";
inline constexpr const char* kStarOff = "ui_star_off";
inline constexpr const char* kStarSmallOn = "ui_star_small_on";
inline constexpr const char* kStarSmallOff = "ui_star_small_off";
inline constexpr const char* kMedalGold = "ui_medal_gold";
inline constexpr const char* kMedalSilver = "ui_medal_silver";
inline constexpr const char* kMedalBronze = "ui_medal_bronze";
// A threshold not reached yet: the medal's and the trophy's shapes in grey.
inline constexpr const char* kMedalNone = "ui_medal_none";
inline constexpr const char* kTrophy = "ui_trophy";
inline constexpr const char* kTrophyNone = "ui_trophy_none";

// The level map: a tall picture (1 to 2) with a winding path up its middle third, and the pins that
// stand on it.
inline constexpr const char* kMapBackground = "ui_map";
inline constexpr const char* kPinLocked = "ui_pin_locked";
inline constexpr const char* kPinUnlocked = "ui_pin_unlocked";
inline constexpr const char* kPinCurrent = "ui_pin_current";

// Steering and hints in a level.
inline constexpr const char* kArrowIndicator = "ui_arrow";
inline constexpr const char* kJoystickBase = "ui_joystick_base";
inline constexpr const char* kJoystickKnob = "ui_joystick_knob";
inline constexpr const char* kBoostIndicator = "ui_boost";
inline constexpr const char* kHintDoubleTap = "ui_hint_double_tap";
inline constexpr const char* kToxicWarning = "ui_toxic_warning";

// Each kind's round badge (its colour and its symbol), indexed by kind.
inline constexpr std::array<const char*, Snake::kTrashKinds> kKindIcons = {
    "ui_kind_organic", "ui_kind_paper",   "ui_kind_plastic", "ui_kind_glass",
    "ui_kind_metal",   "ui_kind_e_waste", "ui_kind_toxic"};

// Sprite sheets for texts with "<sprite index=N>" tags; a text takes the sheet of its use. The slots
// follow the game's text picture numbers: each kind's badge, then the total. The results screens'
// sheet puts the clock in the first slot for their time line and keeps the other kinds where every
// other sheet has them.
using TextSheet = std::array<const char*, Snake::kTextSpriteCount>;
inline constexpr TextSheet TrashTextSheet() {
  TextSheet sheet{};
  for (int k = 0; k < Snake::kTrashKinds; ++k)
    sheet[static_cast<std::size_t>(k)] = kKindIcons[static_cast<std::size_t>(k)];
  sheet[Snake::kTotalSpriteIndex] = kIconTotal;
  return sheet;
}
inline constexpr TextSheet ResultsTextSheet() {
  TextSheet sheet = TrashTextSheet();
  sheet[Snake::kTimeSpriteIndex] = kIconTime;
  return sheet;
}
inline constexpr TextSheet kTrashTextSprites = TrashTextSheet();
inline constexpr TextSheet kResultsTextSprites = ResultsTextSheet();

// A sheet as a text holds it.
inline std::vector<std::string> Sheet(const TextSheet& sheet) {
  return {sheet.begin(), sheet.end()};
}

}  // namespace Tidewell::Content::UiSprites
