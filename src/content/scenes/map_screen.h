#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/content_data.h"
#include "content/scenes/interface_kit.h"
#include "host/component.h"
#include "host/math.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/ui_controls.h"

namespace Tidewell::Snake {
class MapScale;
class Note;
}  // namespace Tidewell::Snake

namespace Tidewell::Content {

// The zoom steps of the map, smallest first; phones start at kMapDefaultZoom, 4:3 screens at the first.
inline const std::vector<float> kMapZoomLevels = {1, 1.5f, 2, 3};
inline constexpr int kMapDefaultZoom = 2;
// How far the map zooms in on an unlock item when it is highlighted.
inline constexpr float kMapItemZoom = 2;

// How long a note on why a tap did nothing stays up.
inline constexpr float kNoteSeconds = 2.5f;

struct MapScreen {
  // The screen with the map's controls: inactive, one of the shell's screens.
  host::Object* screen = nullptr;
  // For the shell's map field.
  Snake::MapScale* map = nullptr;
};

// Builds the level map. The map itself (picture, level views, decorations and their preview anchors)
// goes on a canvas of its own drawn below `canvasRoot`'s, and stays active whatever screen is shown:
// the recycling plant highlights items on it by switching the shell's canvas off, and the decorations
// follow their items from the moment the scene is built. The screens above it are expected to cover
// it. The screen, under `canvasRoot`, builds the level views while it is shown and carries the zoom
// buttons, the pinch and a back button.
//
// Call it after the shell's component has been added to the scene, so the map sees the shell when it
// picks its first zoom.
MapScreen BuildMapScreen(host::Object& canvasRoot, const InterfaceKit& kit, const ContentData& data);

// The map screen's bands and the controls on them, in pixels of a 720-pixel-wide phone (the kit's rule),
// and where the footer's controls stand: centres from the screen's side.
inline constexpr float kMapHeaderHeight = 100, kMapFooterHeight = 136;
inline constexpr float kMapHeaderControl = 80, kMapFooterControl = 112;
inline constexpr float kMapFooterSlots[] = {76, 206};

// A note over a screen that says why a tap did nothing (a locked level, an item the wallet cannot pay):
// a dark plate across `min`-`max` of `parent`, hidden until shown, gone again after kNoteSeconds.
Snake::Note& BuildNote(host::Object& parent, const InterfaceKit& kit, std::string name, host::Vec2 min,
                       host::Vec2 max);

// Where level `index` of `count` sits on the map picture, as a fraction of the picture from its bottom
// left: a path that zigzags up the picture from the first level to the last.
host::Vec2 LevelMapPosition(int index, int count);
// Where decoration `index` of `count` sits: by the edges of the picture, between the path's turns.
host::Vec2 DecorationMapPosition(int index, int count);
// The unlock items that are pictures on the map: every item that does not stand for a character.
std::vector<std::shared_ptr<Snake::Decorator>> MapDecorations(const ContentData& data);

// Undoes the map's zoom on its object, so a label on the map keeps the size its words are drawn at while
// the spot it hangs from moves with the zoom.
class KeepsScreenSize : public host::Component {
 public:
  void OnLateTick() override;
};

// Shows a level's pin in its locked picture while the view offers no play control.
class PinShowsLock : public host::Component {
 public:
  void OnLateTick() override;
};

// Scales a level's view with the screen's shorter side, its title's words with it, as every control is
// scaled.
class FitsScreenSize : public host::Component {
 public:
  void OnLateTick() override;
  host::Ref<host::Text> title;
};

// Keeps its rect, which fills the map's viewport, in the map picture's proportions and covering the
// viewport, as the screen changes shape. The zoom sizes the map's content after it, so the picture and
// everything on it are never squashed.
class KeepsMapProportions : public host::Component {
 public:
  void OnLateTick() override;
  void Apply();
};

// Places the children of its object on fixed points of its rect, in child order, as a level list
// is rebuilt: the first child on the first point, and so on (the last point takes any extra ones).
class MapPathLayout : public host::Component {
 public:
  void OnLateTick() override;
  std::vector<host::Vec2> points;
};

}  // namespace Tidewell::Content
