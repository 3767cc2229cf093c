#include "content/scenes/map_screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "content/scenes/main_interface.h"
#include "content/scenes/map_props.h"
#include "content/scenes/ui_sprites.h"
#include "game/behaviours/auto_hide.h"
#include "game/screens/level_selection.h"
#include "game/screens/level_view.h"
#include "game/screens/locked_feedback.h"
#include "game/screens/map_scale.h"
#include "game/screens/opens_on_current_level.h"
#include "game/screens/pinch_zoom.h"
#include "game/screens/reward_pop.h"
#include "game/screens/unlock_item_view.h"
#include "game/shell/ui.h"
#include "host/audio.h"
#include "host/camera.h"
#include "host/engine.h"
#include "host/render.h"
#include "host/ui.h"

namespace Tidewell::Content {

namespace {

using host::Object;
using host::UIRect;
using host::Vec2;

// Sizes in canvas pixels of a 1080 x 1920 screen at zoom 1; the map's zoom scales them all.
constexpr Vec2 kPinSize{100, 100};
constexpr Vec2 kDecorationSize{120, 120};
constexpr Vec2 kStarSize{36, 36};
constexpr int kTitleSize = 24;
// The screen's shorter side at which a level's view is 90 % of the sizes above: on a phone two views on
// one side of the path, a level apart, then just clear each other at the smallest zoom.
constexpr float kDesignShortSide = 720 / 0.9f;
// The top of the path leaves room for the last level's title under the band across the top of the screen.
constexpr float kPathBottom = 0.09f, kPathTop = 0.82f;
// Near enough the middle that at the phone's default zoom, which shows the middle half of the picture,
// every pin and its title are on screen.
constexpr float kPathSwing = 0.15f;

UIRect& Place(Object& o, Vec2 anchor, Vec2 size, Vec2 position = {}) {
  return o.AddComponent<UIRect>().Pin(anchor, size, position);
}

host::Image& Picture(Object& o, const char* sprite, bool catchesPointer = false) {
  auto& image = o.AddComponent<host::Image>(sprite);
  image.raycastTarget = catchesPointer;
  image.preserveAspect = true;
  return image;
}

host::TemplateOf<Snake::LevelView> LevelViewTemplate(host::Ref<Snake::Note> note) {
  return {"LevelView", [note](Object& root) {
            Place(root, {0.5f, 0.5f}, kPinSize);
            auto& view = root.AddComponent<Snake::LevelView>();
            // The pin takes a tap of its own: on a locked level it says what opens it.
            view.preview = Picture(root, UiSprites::kPinUnlocked, true);
            root.AddComponent<PinShowsLock>();
            view.button = root.AddComponent<host::Button>();
            auto& feedback = root.AddComponent<Snake::LockedLevelFeedback>();
            feedback.view = view;
            feedback.shake = root.AddComponent<Snake::Shake>();
            feedback.note = note;
            host::Ref<Snake::LockedLevelFeedback> tapped = feedback;
            view.button->onClick.AddListener([tapped] {
              if (auto* f = tapped.Get()) f->OnTapped();
            });

            Object& highlight = root.CreateChild("Highlight");
            Place(highlight, {0.5f, 0.5f}, kPinSize * 1.4f);
            Picture(highlight, UiSprites::kPinCurrent);
            view.currentLevelHighlight = highlight;

            Object& title = root.CreateChild("Title");
            // Clear of the pin's head, so the words stand on the map and not on the pin.
            // Standing on the pin's head: the zoom moves the spot and leaves the plate's size, so the
            // plate hangs from its lower edge.
            Place(title, {0.5f, 1}, {260, 64}, {0, 4}).pivot = {0.5f, 0};
            title.AddComponent<KeepsScreenSize>();
            // On a dark plate: the map under it is light.
            auto& plate = title.AddComponent<host::Image>(UiSprites::kBand);
            plate.slicedBorder = SlicedBorder(plate.sprite);
            plate.raycastTarget = false;
            Object& words = title.CreateChild("Text");
            // Inside the plate's rim.
            words.AddComponent<UIRect>().Stretch(6);
            auto& text = words.AddComponent<host::Text>();
            text.fontSize = kTitleSize;
            text.raycastTarget = false;
            view.title = text;
            root.AddComponent<FitsScreenSize>().title = text;

            Object& locked = root.CreateChild("Locked");
            Place(locked, {0.5f, 0.5f}, {64, 64});
            Picture(locked, UiSprites::kIconLock);
            view.locked = locked;

            Object& play = root.CreateChild("Play");
            Place(play, {0.5f, 0.5f}, {96, 96});
            Picture(play, UiSprites::kIconPlay, true);
            view.playButton = play.AddComponent<host::Button>();

            // The lit stars lie over a row of unlit ones; they are the row's own children so hiding
            // the row hides both.
            Object& row = root.CreateChild("Stars");
            Place(row, {0.5f, 0}, {kStarSize.x * 3, kStarSize.y}, {0, -24});
            Object& unlit = row.CreateChild("Unlit");
            unlit.AddComponent<UIRect>().Stretch();
            for (int i = 0; i < 3; ++i) {
              Object& off = unlit.CreateChild("StarOff" + std::to_string(i));
              Place(off, {(static_cast<float>(i) + 0.5f) / 3, 0.5f}, kStarSize);
              Picture(off, UiSprites::kStarSmallOff);
            }
            for (int i = 0; i < 3; ++i) {
              Object& star = row.CreateChild("Star" + std::to_string(i));
              Place(star, {(static_cast<float>(i) + 0.5f) / 3, 0.5f}, kStarSize);
              Picture(star, UiSprites::kStarSmallOn);
              view.stars.emplace_back(star);
            }
          }};
}

// `side` and `position` in pixels of a 720-pixel-wide phone, as every control's.
host::Button& MakeButton(Object& parent, const InterfaceKit& kit, const char* name, const char* sprite,
                         Vec2 anchor, float side, Vec2 position) {
  Object& o = parent.CreateChild(name);
  Place(o, anchor, {kit.Pixels(side), kit.Pixels(side)}, {kit.Pixels(position.x), kit.Pixels(position.y)});
  Picture(o, sprite, true);
  return o.AddComponent<host::Button>();
}

// A band across the whole width at the top (1) or the bottom (0) of the screen, `height` phone pixels.
Object& Band(Object& screen, const InterfaceKit& kit, const char* name, float edge, float height) {
  Object& band = screen.CreateChild(name);
  auto& rect = band.AddComponent<UIRect>();
  rect.anchorMin = {0, edge};
  rect.anchorMax = {1, edge};
  rect.pivot = {0.5f, edge};
  rect.sizeDelta = {0, kit.Pixels(height)};
  auto& image = band.AddComponent<host::Image>(UiSprites::kBand);
  image.slicedBorder = SlicedBorder(image.sprite);
  image.raycastTarget = true;
  return band;
}

}  // namespace

Snake::Note& BuildNote(Object& parent, const InterfaceKit& kit, std::string name, Vec2 min, Vec2 max) {
  host::Image& plate = kit.Panel(parent, std::move(name), min, max, host::Color::White(), UiSprites::kBand);
  plate.raycastTarget = false;
  Object& o = plate.GetObject();
  host::Text& text = kit.Label(o, "Text", {0.03f, 0.05f}, {0.97f, 0.95f}, "", 26);
  text.raycastTarget = false;
  text.spriteSheet = UiSprites::Sheet(UiSprites::kTrashTextSprites);
  auto& note = o.AddComponent<Snake::Note>();
  note.label = text;
  o.AddComponent<Snake::AutoHide>().duration = kNoteSeconds;
  o.SetActive(false);
  return note;
}

Vec2 LevelMapPosition(int index, int count) {
  const float t = count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.5f;
  const float side = index % 2 == 0 ? -1.0f : 1.0f;
  return {0.5f + side * kPathSwing, kPathBottom + (kPathTop - kPathBottom) * t};
}

Vec2 DecorationMapPosition(int index, int count) {
  // Halfway up between two levels the path crosses the middle, leaving the edges free.
  const float t = (static_cast<float>(index) + 0.5f) / static_cast<float>(std::max(count, 1));
  const float side = index % 2 == 0 ? 1.0f : -1.0f;
  return {0.5f + side * 0.38f, kPathBottom + (kPathTop - kPathBottom) * t};
}

std::vector<std::shared_ptr<Snake::Decorator>> MapDecorations(const ContentData& data) {
  std::vector<std::shared_ptr<Snake::Decorator>> out;
  for (const auto& item : data.unlockItems) {
    const bool forCharacter = std::any_of(data.characters.begin(), data.characters.end(),
                                          [&](const CharacterEntry& c) { return c.UnlockedBy == item; });
    if (!forCharacter) out.push_back(item);
  }
  return out;
}

void PinShowsLock::OnLateTick() {
  const auto* view = GetObject().GetComponent<Snake::LevelView>();
  host::Image* pin = view ? view->preview.Get() : nullptr;
  if (!pin) return;
  const bool open = view->playButton && view->playButton->GetObject().ActiveSelf();
  const char* sprite = open ? UiSprites::kPinUnlocked : UiSprites::kPinLocked;
  if (pin->sprite != sprite) pin->sprite = sprite;
}

void FitsScreenSize::OnLateTick() {
  const host::Screen& screen = GetEngine().GetScreen();
  const float k = static_cast<float>(std::min(screen.Width(), screen.Height())) / kDesignShortSide;
  if (k <= 0) return;
  const host::Vec3 s{k, k, 1};
  if (GetObject().LocalScale() != s) GetObject().SetLocalScale(s);
  if (host::Text* t = title.Get()) t->fontSize = std::max(8, static_cast<int>(std::lround(kTitleSize * k)));
}

void KeepsScreenSize::OnLateTick() {
  const auto* map = GetObject().GetComponentInParent<Snake::MapScale>();
  const float scale = map ? map->Scale() : 1;
  if (scale <= 0) return;
  const host::Vec3 s{1 / scale, 1 / scale, 1};
  if (GetObject().LocalScale() != s) GetObject().SetLocalScale(s);
}

void KeepsMapProportions::OnLateTick() {
  Apply();
}

void KeepsMapProportions::Apply() {
  auto* rect = GetObject().GetComponent<UIRect>();
  const UIRect* port = rect ? rect->ParentElement() : nullptr;
  const host::SpriteInfo* picture = GetEngine().GetSprites().Find(UiSprites::kMapBackground);
  if (!rect || !port || !picture || picture->size.x <= 0) return;
  // As wide as the viewport, or taller than the picture's proportions make it when the viewport is
  // narrower than they are: the picture covers the viewport at the smallest zoom.
  const host::Vec2 view = port->LocalRect().Size();
  const float tall = picture->size.y / picture->size.x;
  const float width = std::max(view.x, view.y / tall);
  const Vec2 delta{width - view.x, width * tall - view.y};
  if (rect->sizeDelta != delta) rect->sizeDelta = delta;
}

void MapPathLayout::OnLateTick() {
  if (points.empty()) return;
  std::size_t i = 0;
  for (Object* child : GetObject().Children()) {
    if (child->IsPendingDestroy()) continue;
    if (auto* rect = child->GetComponent<UIRect>()) {
      rect->anchorMin = rect->anchorMax = points[std::min(i, points.size() - 1)];
      rect->anchoredPosition = {};
    }
    ++i;
  }
}

MapScreen BuildMapScreen(Object& canvasRoot, const InterfaceKit& kit, const ContentData& data) {
  host::Engine& engine = canvasRoot.GetEngine();
  const host::Canvas* shellCanvas = canvasRoot.GetComponent<host::Canvas>();

  Object& mapCanvas = canvasRoot.GetScene() ? canvasRoot.GetScene()->CreateObject("MapCanvas")
                                            : engine.CreateObject("MapCanvas");
  mapCanvas.AddComponent<UIRect>();
  mapCanvas.AddComponent<host::Canvas>().sortOrder = (shellCanvas ? shellCanvas->sortOrder : 0) - 1;

  // The map lies between the bands at the top and the bottom, which hold every control of the screen:
  // scrolled to its end it shows its last pin and title whole, and nothing is ever under a control.
  Object& scrollObject = mapCanvas.CreateChild("MapScroll");
  auto& viewport = scrollObject.AddComponent<UIRect>().Stretch();
  viewport.sizeDelta = {0, -kit.Pixels(kMapHeaderHeight + kMapFooterHeight)};
  viewport.anchoredPosition = {0, kit.Pixels(kMapFooterHeight - kMapHeaderHeight) / 2};
  // An invisible surface the whole screen wide, so a drag anywhere on the map scrolls it.
  scrollObject.AddComponent<host::Image>().color = host::Color::Clear();
  scrollObject.AddComponent<host::RectMask>();
  auto& scroll = scrollObject.AddComponent<host::ScrollView>();

  // What the zoom grows the map from: the viewport's middle in the map picture's proportions, so the
  // zoomed content keeps them at every zoom and on every screen.
  Object& frameObject = scrollObject.CreateChild("MapFrame");
  frameObject.AddComponent<UIRect>().Stretch();
  frameObject.AddComponent<KeepsMapProportions>().Apply();

  Object& contentObject = frameObject.CreateChild("MapContent");
  auto& contentRect = contentObject.AddComponent<UIRect>().Stretch();
  scroll.content = contentRect;
  auto& map = contentObject.AddComponent<Snake::MapScale>();
  map.content = contentRect;
  map.zoomLevels = kMapZoomLevels;
  map.defaultLevel = kMapDefaultZoom;
  auto& sound = contentObject.AddComponent<host::AudioSource>();
  sound.SetClip(std::make_shared<const host::AudioClip>(host::AudioClip{"unlock", 1.0f, "unlock.ogg"}));
  map.unlockSound = sound;

  Object& picture = contentObject.CreateChild("MapPicture");
  map.scalePivot = picture.AddComponent<UIRect>().Stretch();
  Picture(picture, UiSprites::kMapBackground);

  AddMapProps(picture);
  Object& decorations = picture.CreateChild("Decorations");
  decorations.AddComponent<UIRect>().Stretch();
  const auto items = MapDecorations(data);
  for (int k = 0; k < static_cast<int>(items.size()); ++k) {
    const auto& item = items[k];
    const Vec2 at = DecorationMapPosition(k, static_cast<int>(items.size()));
    Object& anchorObject = decorations.CreateChild("Anchor " + item->Name());
    Place(anchorObject, at, kDecorationSize);
    auto& anchor = anchorObject.AddComponent<Snake::UnlockItemPreviewAnchor>();
    anchor.item = item;
    anchor.zoom = kMapItemZoom;
    Object& decoration = decorations.CreateChild("Decoration " + item->Name());
    Place(decoration, at, kDecorationSize);
    Picture(decoration, item->RecycleIcon.c_str());
    decoration.AddComponent<Snake::UnlockItemView>().item = item;
    // The map's fanfare already plays with the unlock; the pop adds only the picture's burst.
    decoration.AddComponent<Snake::RewardPop>().fanfare = false;
  }

  Object& levels = picture.CreateChild("Levels");
  levels.AddComponent<UIRect>().Stretch();
  auto& path = levels.AddComponent<MapPathLayout>();
  for (int i = 0; i < static_cast<int>(data.levels.size()); ++i)
    path.points.push_back(LevelMapPosition(i, static_cast<int>(data.levels.size())));

  Object& screen = canvasRoot.CreateChild(MainPaths::kMapScreen);
  screen.AddComponent<UIRect>().Stretch();
  screen.SetActive(false);
  // Made before the views, which keep it; it lies over the screen's other parts once shown.
  Snake::Note& note = BuildNote(screen, kit, "LockedNote", {0.06f, 0.17f}, {0.94f, 0.235f});
  auto& selection = screen.AddComponent<Snake::LevelSelection>();
  selection.levelTemplate = LevelViewTemplate(note);
  selection.levelsContainer = levels;
  auto& opening = screen.AddComponent<Snake::OpensOnCurrentLevel>();
  opening.map = map;
  opening.levelsContainer = levels;

  // The bands for the back control, the player's name and the settings at the top, the plant, the
  // achievements and the zoom at the bottom.
  Band(screen, kit, "Header", 1, kMapHeaderHeight);
  Band(screen, kit, "Footer", 0, kMapFooterHeight);

  host::Ref<Snake::MapScale> mapRef = map;
  const float footerMiddle = kMapFooterHeight / 2;
  MakeButton(screen, kit, "ZoomIn", UiSprites::kIconZoomIn, {1, 0}, kMapFooterControl,
             {-kMapFooterSlots[0], footerMiddle})
      .onClick.AddListener([mapRef] {
        if (auto* m = mapRef.Get()) m->ZoomIn();
      });
  MakeButton(screen, kit, "ZoomOut", UiSprites::kIconZoomOut, {1, 0}, kMapFooterControl,
             {-kMapFooterSlots[1], footerMiddle})
      .onClick.AddListener([mapRef] {
        if (auto* m = mapRef.Get()) m->ZoomOut();
      });
  // The arrow says it all; a word on it would be white on white.
  host::Button& back = MakeButton(screen, kit, "Back", UiSprites::kIconBack, {0, 1}, kMapHeaderControl,
                                  {60, -kMapHeaderHeight / 2});
  back.onClick.AddListener([] {
    if (auto* ui = Snake::UI::Instance()) ui->GoBack();
  });

  // Last, so it lies over everything else on the screen while a pinch runs.
  Object& blockerObject = screen.CreateChild("PinchBlocker");
  blockerObject.AddComponent<UIRect>().Stretch();
  auto& blocker = blockerObject.AddComponent<host::Image>();
  blocker.color = host::Color::Clear();
  blocker.SetEnabled(false);
  auto& pinch = screen.AddComponent<Snake::PinchZoom>();
  pinch.blocker = blocker;
  pinch.scrollRect = scroll;
  pinch.map = map;

  return {&screen, &map};
}

}  // namespace Tidewell::Content
