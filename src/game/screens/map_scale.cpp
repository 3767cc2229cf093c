/*
 * Zooms and scrolls the level map. Every zoom ends in the two-argument SetScale, which resizes the
 * content, scales the picture inside it and shifts the content so that one pixel stays put. The
 * zoom is not stored apart: Scale reads it back from the pivot, and the zoom level index is worked
 * out from that. Highlighting uses the same scaling for a timed close-up and restores the earlier
 * view afterwards.
 */
#include "game/screens/map_scale.h"

#include <algorithm>
#include <cmath>

#include "game/behaviours/utility_extensions.h"
#include "game/progress/decorator.h"
#include "game/screens/reward_pop.h"
#include "game/screens/unlock_item_view.h"
#include "game/shell/ui.h"
#include "host/object.h"
#include "host/ui_scroll.h"

namespace Tidewell::Snake {

namespace {

// The blink of a highlighted item: it shows for kVisible after every step and, over the first
// kFullSteps steps, hides before that for a pause that shrinks from kInvisible towards nothing.
constexpr float kVisible = 0.1f;
constexpr float kInvisible = 0.2f;
constexpr int kSteps = 14;
constexpr int kFullSteps = 8;

}  // namespace

float MapScale::Scale() const {
  const host::UIRect* pivot = scalePivot.Get();
  return pivot ? pivot->GetObject().LocalScale().x : 1.0f;
}

int MapScale::CurrentZoomLevelIndex() const {
  const float scale = Scale();
  int best = -1;
  float bestDistance = 0;
  for (int i = 0; i < static_cast<int>(zoomLevels.size()); ++i) {
    const float distance = std::fabs(zoomLevels[i] - scale);
    // Strictly nearer only, so a tie stays with the lower entry.
    if (best < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

void MapScale::OnCreated() {
  // A 4:3 screen is wide enough to take the whole map in at the smallest zoom.
  if (const UI* ui = UI::Instance(); ui && ui->IsiPad()) defaultLevel = 0;
  SetZoomLevel(defaultLevel);
}

void MapScale::OnLateTick() {
  const host::UIRect* view = Viewport();
  if (!view) return;
  const host::PixelRect r = view->WorldRect();
  const host::Vec2 size{r.Width(), r.Height()};
  // A zero viewSize_ means nothing was measured yet, so the first measurement is only recorded and
  // does not count as a resize.
  const bool resized = viewSize_ != host::Vec2{} && size != viewSize_;
  viewSize_ = size;
  if (!resized) return;
  if (host::ScrollView* scroll = Scroll()) scroll->KeepContentInside();
  onViewResized.Invoke();
}

host::ScrollView* MapScale::Scroll() const {
  const host::Object* parent = GetObject().Parent();
  return parent ? parent->GetComponentInParent<host::ScrollView>() : nullptr;
}

const host::UIRect* MapScale::Viewport() const {
  const host::ScrollView* scroll = Scroll();
  if (!scroll) return nullptr;
  // A scroll view without a viewport of its own is measured by its own rect.
  return scroll->viewport ? scroll->viewport.Get() : scroll->GetObject().GetComponent<host::UIRect>();
}

void MapScale::SetScale(float scale) {
  const host::UIRect* view = Viewport();
  const host::UIRect* c = content.Get();
  SetScale(scale, view ? view->WorldRect().Center() : c ? c->WorldRect().Center() : host::Vec2{});
}

void MapScale::SetScale(float scale, host::Vec2 pixel) {
  if (zoomLevels.empty()) return;
  // The first and last entries serve as the bounds, so zoomLevels has to be in ascending order.
  const float s = std::clamp(scale, zoomLevels.front(), zoomLevels.back());
  // The old scale and centre are read before the anchors and the pivot change, since the shift
  // below is worked out from them.
  const float before = Scale();
  host::UIRect* c = content.Get();
  const host::Vec2 centreBefore = c ? c->WorldRect().Center() : host::Vec2{};
  if (c) {
    // The anchors span s times the parent: at s = 2 they run from -0.5 to 1.5, twice its size
    // about the same middle.
    c->anchorMin = {0.5f - s * 0.5f, 0.5f - s * 0.5f};
    c->anchorMax = {0.5f + s * 0.5f, 0.5f + s * 0.5f};
  }
  if (host::UIRect* pivot = scalePivot.Get()) {
    // The inverse of the content's growth: at s = 2 the pivot spans 0.25 to 0.75, half the doubled
    // content, and its local scale of 2 makes it fill the content again.
    const float half = 1 / (2 * s);
    pivot->anchorMin = {0.5f - half, 0.5f - half};
    pivot->anchorMax = {0.5f + half, 0.5f + half};
    pivot->GetObject().SetLocalScale({s, s, s});
  }
  // The middle's distance from `pixel` grows by the ratio of the scales. Going from 1 to 2 with
  // the pixel at x 300 and the middle at 200, the middle has to move to 100. A scale of 0 before
  // would divide by zero.
  if (c && before > 0) {
    // The content grows about its own middle; shifting that middle keeps the spot under `pixel` put.
    const host::Vec2 want = pixel - (pixel - centreBefore) * (s / before);
    // The centre is measured again here, because the new anchors may already have moved it.
    c->anchoredPosition += c->WorldToAnchoredDelta(want - c->WorldRect().Center());
  }
  if (host::ScrollView* scroll = Scroll()) scroll->KeepContentInside();
}

void MapScale::CentreOn(host::Vec2 spot, const host::PixelRect& area) {
  host::ScrollView* scroll = Scroll();
  host::UIRect* mapRect = GetObject().GetComponent<host::UIRect>();
  const host::UIRect* viewRect = Viewport();
  if (!scroll || !mapRect || !viewRect) return;
  const host::PixelRect view = viewRect->WorldRect();
  // Sideways from the map's middle, which the path's turns are laid out around.
  host::Vec2 shift{view.Center().x - mapRect->WorldRect().Center().x, view.Center().y - spot.y};
  // Where the area's edges would land after this shift. If the right edge came to 1100 in a view
  // that ends at 1080, another -20 is added. An area at least as wide as the view cannot fit, so
  // it is centred instead.
  const float left = area.min.x + shift.x, right = area.max.x + shift.x;
  if (area.Width() >= view.Width())
    shift.x = view.Center().x - area.Center().x;
  else if (left < view.min.x)
    shift.x += view.min.x - left;
  else if (right > view.max.x)
    shift.x += view.max.x - right;
  // Scrolling still under way would carry the map off the spot set next.
  scroll->StopMovement();
  mapRect->anchoredPosition += mapRect->WorldToAnchoredDelta(shift);
  scroll->KeepContentInside();
}

void MapScale::SetZoomLevel(int index) {
  if (zoomLevels.empty()) return;
  SetScale(zoomLevels[std::clamp(index, 0, static_cast<int>(zoomLevels.size()) - 1)]);
}

void MapScale::ZoomIn() {
  // Steps count from the nearest level. With levels 1, 2 and 3, a scale of 2.6 counts as 3, so
  // zooming in gives 3 and zooming out gives 2. At either end the index is clamped, and onZoomStep
  // is raised all the same.
  SetZoomLevel(CurrentZoomLevelIndex() + 1);
  onZoomStep.Invoke();
}

void MapScale::ZoomOut() {
  SetZoomLevel(CurrentZoomLevelIndex() - 1);
  onZoomStep.Invoke();
}

// The item is taken by value, so the sequence keeps it alive across its waits.
host::Sequence MapScale::Highlighting(std::shared_ptr<Unlockable> item) {
  // The sequence runs on the shell, so everything it touches on the map is held weakly.
  host::Ref<MapScale> self = this;
  host::Object& mapObject = GetObject();
  host::UIRect* mapRect = mapObject.GetComponent<host::UIRect>();
  const float originalScale = Scale();
  const host::Vec2 originalPosition = mapRect ? mapRect->WorldPivot() : host::Vec2{};

  host::Ref<UnlockItemPreviewAnchor> anchor;
  for (UnlockItemPreviewAnchor* a : mapObject.GetComponentsInChildren<UnlockItemPreviewAnchor>(true)) {
    if (a->Item() == item) {
      anchor = a;
      break;
    }
  }
  // Leaves before the sound, the canvas or the zoom is touched, so there is nothing to undo.
  if (!anchor) co_return;

  if (host::AudioSource* sound = unlockSound.Get()) sound->Play();
  host::Ref<host::Canvas> canvas = UI::Instance() ? UI::Instance()->Canvas() : nullptr;
  if (host::Canvas* c = canvas.Get()) c->SetEnabled(false);

  std::vector<host::Ref<UnlockItemView>> views;
  for (UnlockItemView* v : mapObject.GetComponentsInChildren<UnlockItemView>(true)) {
    if (v->Item() == item) views.emplace_back(v);
  }

  // The zoom comes before the centring, since scaling moves the anchor that the map is then
  // centred on.
  SetScale(anchor->Zoom());
  if (mapObject.Parent()) {
    if (auto* scroll = mapObject.Parent()->GetComponentInParent<host::ScrollView>()) {
      scroll->StopMovement();
      const auto* target = anchor->GetObject().GetComponent<host::UIRect>();
      if (mapRect && target)
        mapRect->SetWorldPivot(UtilityExtensions::GetCenteredContentPosition(*scroll, *target));
    }
  }

  // The item itself bursts into view first: the unlock shows what it won.
  for (const auto& ref : views) {
    if (UnlockItemView* v = ref.Get()) {
      if (auto* pop = v->GetObject().GetComponent<RewardPop>()) pop->Pop();
    }
  }
  auto show = [&views](bool unlocked) {
    for (const auto& ref : views) {
      if (UnlockItemView* v = ref.Get()) v->VisualizeState(unlocked);
    }
  };
  for (int i = 0; i < kSteps; ++i) {
    // The hidden pause is 0.2 seconds at step 0, 0.1 at step 4 and 0.025 at step 7. From step 8 on
    // the item stays visible, and the whole blink takes about 2.3 seconds.
    const float f = std::min(static_cast<float>(i) / kFullSteps, 1.0f);
    if (f < 1) {
      show(false);
      co_await host::WaitSeconds(kInvisible * (1 - f));
    }
    show(true);
    co_await host::WaitSeconds(kVisible);
  }

  // Comes before the check on `self`, so the shell's canvas is switched on again even if the map
  // went away during the waits.
  if (host::Canvas* c = canvas.Get()) c->SetEnabled(true);
  if (!self) co_return;
  // SetScale also shifts the content, so the position is restored after it.
  SetScale(originalScale);
  if (mapRect) mapRect->SetWorldPivot(originalPosition);
}

}  // namespace Tidewell::Snake
