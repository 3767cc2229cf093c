/*
 * Assembles the recycling plant's interface out of kit controls and plugs the pieces into the
 * fields of game components, which run the screen afterwards. The plant component receives a row
 * template and a container for its items, and a row's buttons pass their taps to that row's own
 * component. BuildPlantScreen comes first, because BuildUnlockPopups fills in further fields of
 * the plant it returns. Positions inside the list are not fixed while building: two layout
 * components work them out again on every late tick, from the children active at that moment.
 */
#include "content/scenes/plant_screen.h"

#include <string>
#include <vector>

#include "content/scenes/main_interface.h"
#include "content/scenes/map_screen.h"
#include "content/scenes/results_screen.h"
#include "content/scenes/ui_sprites.h"
#include "game/progress/decorator.h"
#include "game/screens/locked_feedback.h"
#include "game/screens/recycling_plant.h"
#include "game/screens/unlock_description.h"
#include "game/screens/unlock_item_recycle.h"
#include "game/screens/unlocks_availability_indicator.h"
#include "game/shell/ui.h"
#include "host/ui.h"
#include "host/ui_scroll.h"

namespace Tidewell::Content {

namespace {

using host::Object;
using host::Vec2;

// On a 720-pixel-wide phone.
constexpr float kRowHeight = 132;
// The rows are light cards: their titles are written in dark ink.
constexpr host::Color kRowInk = InterfaceKit::kInkColor;
// The inside of the row's card.
constexpr host::Color kRowCard{0.925f, 0.914f, 0.867f, 1};

// The picture ignores raycasts, so a tap on it reaches the control it decorates, such as the row's
// button under the icon.
host::Image& Picture(Object& parent, const InterfaceKit& kit, std::string name, Vec2 min, Vec2 max,
                     std::string sprite) {
  host::Image& image = kit.Panel(parent, std::move(name), min, max, host::Color::White(), std::move(sprite));
  image.raycastTarget = false;
  return image;
}

// One row: picture, title and costs on the left, a control that shows the item on the map, and the
// state on the right. The whole row is the button that unlocks.
host::TemplateOf<Snake::UnlockItemRecycle> RowTemplate(InterfaceKit kit) {
  // The kit is captured by copy, so the builder does not depend on the caller's kit still existing
  // when a row is made.
  return {
      "UnlockItem", [kit](Object& root) {
        auto& rect = root.AddComponent<host::UIRect>();
        // A starting size: once the row is in the list, RowStack overwrites its anchors, pivot,
        // size and position.
        rect.sizeDelta = {0, kit.Pixels(kRowHeight)};
        auto& back = root.AddComponent<host::Image>(UiSprites::kPanel);
        back.color = {1, 1, 1, 0.9f};
        back.slicedBorder = SlicedBorder(back.sprite);
        auto& button = root.AddComponent<host::Button>();
        root.AddComponent<DimmedWhileDisabled>().brightness = 0.7f;
        auto& row = root.AddComponent<Snake::UnlockItemRecycle>();
        root.AddComponent<Snake::Shake>();
        // The listeners keep a Ref and test it on each tap, instead of holding a bare pointer to
        // the row's component.
        host::Ref<Snake::UnlockItemRecycle> self = row;
        button.onClick.AddListener([self] {
          if (auto* r = self.Get()) r->Unlock();
        });
        button.onRefused.AddListener([self] {
          if (auto* r = self.Get()) r->Refused();
        });

        row.icon = Picture(root, kit, "Icon", {0.03f, 0.12f}, {0.17f, 0.88f}, "");
        row.title = kit.Label(root, "Title", {0.19f, 0.52f}, {0.63f, 0.94f}, "", 28);
        row.title->alignment = host::TextAlignment::Left;
        row.title->color = kRowInk;
        // A light chip, as the row's own card; the painter draws the costs' red and green deep enough
        // to read on it.
        host::Image& costsBack =
            kit.Panel(root, "Costs", {0.19f, 0.06f}, {0.63f, 0.50f}, host::Color::White(), UiSprites::kPlate);
        costsBack.raycastTarget = false;
        Object& costs = costsBack.GetObject();
        row.costs = costs;
        costs.AddComponent<SharesWidthAmongShown>();
        // One label per trash kind, pushed in order, so the index in costLabels is the kind. The
        // full-size rect given here is provisional, as SharesWidthAmongShown replaces the anchors
        // of the labels that are active.
        for (int k = 0; k < Snake::kTrashKinds; ++k) {
          host::Text& cost = kit.Label(costs, "Cost" + std::to_string(k), {0, 0}, {1, 1}, "", 20);
          cost.spriteSheet = UiSprites::Sheet(UiSprites::kTrashTextSprites);
          row.costLabels.push_back(cost);
        }

        host::Image& active = kit.Panel(root, "Active", {0.78f, 0.2f}, {0.94f, 0.8f}, host::Color::White(),
                                        UiSprites::kButtonGreen);
        active.raycastTarget = false;
        kit.Label(active.GetObject(), "Caption", {0.06f, 0.1f}, {0.94f, 0.9f}, "<b>Unlock</b>", 24);
        row.active = active.GetObject();
        row.notActive =
            Picture(root, kit, "NotActive", {0.81f, 0.18f}, {0.91f, 0.82f}, UiSprites::kIconLock).GetObject();

        // The unlocked look lies over the locked one, which an unlock leaves as it was, and hides it.
        host::Image& unlocked = kit.Panel(root, "Unlocked", {0.18f, 0.1f}, {0.955f, 0.9f}, kRowCard);
        unlocked.raycastTarget = false;
        row.unlocked = unlocked.GetObject();
        // What it covers is put away with it, so no word is left under it unread.
        host::Ref<Object> activeRef = active.GetObject(), notActiveRef = *row.notActive.Get();
        // Runs when the unlocked look is enabled. It works in one direction: hiding that look
        // again does not bring the two locked ones back from here.
        unlocked.GetObject().AddComponent<OnEnabledBinding>().onEnabled.AddListener(
            [activeRef, notActiveRef] {
              for (const host::Ref<Object>& look : {activeRef, notActiveRef})
                if (Object* o = look.Get()) o->SetActive(false);
            });
        // Fractions here are of the unlocked card, which spans 0.18 to 0.955 of the row. The
        // title's right edge is thus at 0.18 + 0.58 * 0.775 = 0.63 of the row, just short of the
        // preview button at 0.64. Changing the card's span moves the title and the check mark too.
        row.unlockedTitle = kit.Label(unlocked.GetObject(), "Title", {0.01f, 0.2f}, {0.58f, 0.8f}, "", 28);
        row.unlockedTitle->alignment = host::TextAlignment::Left;
        row.unlockedTitle->color = kRowInk;
        Picture(unlocked.GetObject(), kit, "Check", {0.83f, 0.12f}, {0.95f, 0.88f}, UiSprites::kIconCheck);

        // Over both looks: an unlocked item can still be shown on the map.
        host::Button& preview =
            kit.RoundButton(root, "Preview", {0.64f, 0.18f}, {0.76f, 0.82f}, UiSprites::kIconZoomIn);
        preview.onClick.AddListener([self] {
          if (auto* r = self.Get()) r->Preview();
        });
      }};
}

}  // namespace

// Walks the children with a running offset. Hidden rows and rows awaiting destruction take no
// space, so a rebuilt list shows no gap where old rows are still going away. With a rowHeight of
// 140 and the second of three rows hidden, the others land at 0 and -140 and the object becomes
// 280 tall.
void RowStack::OnLateTick() {
  float y = 0;
  for (Object* child : GetObject().Children()) {
    if (child->IsPendingDestroy() || !child->ActiveSelf()) continue;
    if (auto* rect = child->GetComponent<host::UIRect>()) {
      rect->anchorMin = {0, 1};
      rect->anchorMax = {1, 1};
      rect->pivot = {0.5f, 1};
      rect->sizeDelta = {0, rowHeight};
      rect->anchoredPosition = {0, -y};
      y += rowHeight;
    }
  }
  // Only the height is set, since the width comes from the anchors. With no rows left it drops to
  // zero.
  if (auto* own = GetObject().GetComponent<host::UIRect>()) own->sizeDelta.y = y;
}

void SharesWidthAmongShown::OnLateTick() {
  std::vector<host::UIRect*> shown;
  for (Object* child : GetObject().Children()) {
    if (child->IsPendingDestroy() || !child->ActiveSelf()) continue;
    if (auto* rect = child->GetComponent<host::UIRect>()) shown.push_back(rect);
  }
  // With nothing shown the division by n below would be by zero.
  if (shown.empty()) return;
  const float n = static_cast<float>(shown.size());
  const float share = (1 - gap * (n + 1)) / n;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const float left = gap + (share + gap) * static_cast<float>(i);
    shown[i]->anchorMin = {left, 0};
    shown[i]->anchorMax = {left + share, 1};
    // With no size or offset of its own, the child fills exactly the span between its anchors.
    shown[i]->sizeDelta = {};
    shown[i]->anchoredPosition = {};
  }
}

host::ScrollView& ScrollingList(Object& parent, const InterfaceKit& kit, Vec2 min, Vec2 max) {
  Object& list = kit.Area(parent, "List", min, max);
  // Invisible, but it gives the list a surface to be hit, so a drag that starts beside or below
  // the rows is still caught.
  list.AddComponent<host::Image>().color = host::Color::Clear();
  list.AddComponent<host::RectMask>();
  auto& scroll = list.AddComponent<host::ScrollView>();
  scroll.horizontal = false;
  return scroll;
}

// Anchoring and pivot are at the top edge, so the content grows downwards as RowStack makes it
// taller. Call it once for a given object, because every call adds another RowStack.
void StackRows(host::ScrollView& list, Object& rows, float rowHeight) {
  auto* rect = rows.GetComponent<host::UIRect>();
  if (!rect) rect = &rows.AddComponent<host::UIRect>();
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  rect->sizeDelta = {0, 0};
  rows.AddComponent<RowStack>().rowHeight = rowHeight;
  list.content = *rect;
}

PlantScreen BuildPlantScreen(Object& canvas, const InterfaceKit& kit, const ContentData& data) {
  host::Image& back = kit.Panel(canvas, MainPaths::kPlantScreen, {0, 0}, {1, 1}, {0.10f, 0.34f, 0.30f, 1});
  Object& o = back.GetObject();
  // Switched off before the plant component is added, so its fields can be filled in below before
  // the screen is first shown.
  o.SetActive(false);
  auto& plant = o.AddComponent<Snake::RecyclingPlant>();
  kit.Backdrop(o, UiSprites::kBackdropPlant);
  kit.Label(o, "Title", {0.05f, 0.90f}, {0.95f, 0.98f}, "<b>Recycling plant</b>", 52);
  plant.economyView = BuildTrashCounters(o, kit, {0.03f, 0.81f}, {0.97f, 0.89f}, {});

  host::ScrollView& list = ScrollingList(o, kit, {0.03f, 0.12f}, {0.97f, 0.79f});
  Object& rows = list.GetObject().CreateChild("Rows");
  StackRows(list, rows, kit.Pixels(kRowHeight + 8));
  plant.itemsContainer = rows;
  plant.itemTemplate = RowTemplate(kit);
  plant.toxicWasteContainer = data.FindUnlockItem(Snake::kToxicWasteContainer);
  // Overlaps the bottom of the list, which starts at 0.12, so it is created after the list in
  // order to draw over the rows.
  plant.note = BuildNote(o, kit, "Note", {0.04f, 0.13f}, {0.96f, 0.19f});

  kit.Button(o, "Back", {0.05f, 0.03f}, {0.40f, 0.10f}, "Back", UiSprites::kButtonBlue)
      .onClick.AddListener([] {
        // The shell is looked up at the tap, not while building, so the screen can be built before
        // a shell exists.
        if (auto* ui = Snake::UI::Instance()) ui->GoBack();
      });
  return {&o, &plant};
}

void BuildUnlockPopups(Object& canvas, const InterfaceKit& kit, Snake::RecyclingPlant& plant) {
  Object& description = MessageCard(canvas, kit, MainPaths::kUnlockDescription, "Unlocked!", "", "Great");
  auto& popup = description.AddComponent<Snake::UnlockDescription>();
  // Relies on MessageCard naming its parts "Card" and "Message". Neither lookup is checked, so a
  // rename there has to be made here as well.
  popup.message = description.FindChild("Card")->FindChild("Message")->GetComponent<host::Text>();
  plant.descriptionPopup = popup;
  plant.toxicWastePopup =
      MessageCard(canvas, kit, MainPaths::kToxicWastePopup, "Toxic waste container",
                  "Toxic trash is safe to collect now: your snake can eat it in every level.", "OK");
}

host::Button& BuildPlantButton(Object& mapScreen, const InterfaceKit& kit) {
  // In the map's footer, first from the left.
  const Vec2 at{kMapFooterSlots[0], kMapFooterHeight / 2};
  // Created before the button so that it lies behind it. At 1.2 times the control's 112 pixels it
  // is 134.4 wide, which leaves a rim of 11.2 showing on each side.
  host::Image& glow = Picture(mapScreen, kit, "PlantGlow", {0, 0}, {0, 0}, UiSprites::kPinCurrent);
  const float glowSide = kit.Pixels(kMapFooterControl * 1.2f);
  glow.GetObject().GetComponent<host::UIRect>()->Pin({0, 0}, {glowSide, glowSide},
                                                     {kit.Pixels(at.x), kit.Pixels(at.y)});
  // Takes its size and centre in phone pixels, whereas Pin above is given values already converted
  // by the kit. Both use the same corner and the same point, which keeps the glow centred on the
  // button.
  host::Button& button =
      kit.RoundButtonAt(mapScreen, "Plant", {0, 0}, kMapFooterControl, at, UiSprites::kIconRecycle);
  // A child of the button, so it moves along with it; it overhangs the top right corner by 2% of
  // the button's side.
  host::Image& mark =
      Picture(button.GetObject(), kit, "Available", {0.62f, 0.62f}, {1.02f, 1.02f}, UiSprites::kAlert);
  auto& indicator = button.GetObject().AddComponent<Snake::UnlocksAvailabilityIndicator>();
  indicator.unlocksAvailabilityIndicator = mark.GetObject();
  indicator.fader = glow.GetObject();
  return button;
}

}  // namespace Tidewell::Content
