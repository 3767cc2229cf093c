/*
 * Builds the achievements screen in code: a scrolling list in which each row is one achievement,
 * plus a round button that carries an availability mark. BuildAchievementsScreen first has
 * BuildAchievements create the controller with its achievement objects, then dresses each of them
 * through BuildRow and BuildThreshold. Those two only create the pictures, bar, texts and claim
 * buttons and hand back pointers; the Dress functions store these in the achievement's own fields.
 * A press on a claim button goes back to the achievement's Claim. The controller returned with the
 * screen is of the type BuildAchievementsButton needs for its indicator.
 */
#include "content/scenes/achievements_screen.h"

#include <functional>
#include <string>
#include <vector>

#include "content/fill_economy.h"
#include "content/scenes/main_interface.h"
#include "content/scenes/map_screen.h"
#include "content/scenes/plant_screen.h"
#include "content/scenes/ui_sprites.h"
#include "game/achievements/achievements_controller.h"
#include "game/behaviours/ping_animation.h"
#include "game/screens/reward_pop.h"
#include "game/shell/ui.h"
#include "host/ui.h"
#include "host/ui_scroll.h"

namespace Tidewell::Content {

namespace {

using host::Object;
using host::Vec2;

// Sizes on a 720-pixel-wide phone.
constexpr float kRowHeight = 190;
// Added to the row height to give the step between rows: 190 + 10 = 200 of these pixels.
constexpr float kRowGap = 10;
constexpr float kIconSide = 84;
constexpr float kMarkSide = 56;
// The rows are light cards written in dark ink, as the plant's are.
constexpr host::Color kInk{0.13f, 0.16f, 0.24f, 1};
constexpr host::Color kTrack{0.13f, 0.16f, 0.24f, 0.18f};
constexpr host::Color kFill{0.16f, 0.62f, 0.45f, 1};
constexpr host::Color kScreenColor{0.12f, 0.24f, 0.40f, 1};
// Inside the card's rim: the texts and the bar on the left, the marks side by side on the right with their
// values under them.
constexpr float kTextLeft = 0.20f, kTextRight = 0.57f;
// All marks of a row share this span of 0.34 of the row's width, however many there are.
constexpr float kMarksLeft = 0.59f, kMarksRight = 0.93f;
constexpr float kMarkY = 0.42f;

// The two sprites of one threshold's mark. Both point at sprite constants, so nothing here is
// owned.
struct Mark {
  const char* reached;
  const char* unreached;
};

// A lone achievement earns a trophy; thresholds earn bronze, silver and gold, and any after them a trophy.
Mark MarkOf(std::size_t index, std::size_t count) {
  static constexpr const char* kMedals[] = {UiSprites::kMedalBronze, UiSprites::kMedalSilver,
                                            UiSprites::kMedalGold};
  // With four thresholds, indices 0 to 2 give bronze, silver and gold and index 3 the trophy; with
  // a count of 1 even index 0 skips the medals.
  if (count > 1 && index < 3) return {kMedals[index], UiSprites::kMedalNone};
  return {UiSprites::kTrophy, UiSprites::kTrophyNone};
}

// The centre of one of `count` equal columns across the marks' span. For three thresholds a column
// is about 0.113 wide, so the centres are near 0.647, 0.76 and 0.873; a single mark sits at 0.76.
// `count` must not be 0.
float MarkX(std::size_t index, std::size_t count) {
  const float width = (kMarksRight - kMarksLeft) / static_cast<float>(count);
  return kMarksLeft + width * (static_cast<float>(index) + 0.5f);
}

// The centre is a fraction of the parent but the side is a pixel size, so the picture stays square
// whatever the shape of the parent.
host::Image& Picture(Object& parent, const InterfaceKit& kit, std::string name, Vec2 centre, float side,
                     const char* sprite) {
  Object& o = parent.CreateChild(std::move(name));
  o.AddComponent<host::UIRect>().Pin(centre, {kit.Pixels(side), kit.Pixels(side)});
  auto& image = o.AddComponent<host::Image>(sprite);
  image.raycastTarget = false;
  return image;
}

host::Text& InkLabel(Object& parent, const InterfaceKit& kit, std::string name, Vec2 min, Vec2 max,
                     std::string text, int size, host::TextAlignment alignment) {
  host::Text& label = kit.Label(parent, std::move(name), min, max, std::move(text), size);
  label.color = kInk;
  label.alignment = alignment;
  return label;
}

// The parts every row shows, whatever kind of achievement it draws.
struct RowViews {
  // These point at objects inside the row and are meant to be copied into the achievement straight
  // after the row is built.
  host::Object* bar = nullptr;
  host::Image* barFill = nullptr;
  host::Text* progressText = nullptr;
};

RowViews BuildRow(Object& row, const InterfaceKit& kit, const std::string& title, const char* icon) {
  row.AddComponent<host::UIRect>();
  // Not a target: a press on a row falls through to the list, which scrolls.
  auto& back = row.AddComponent<host::Image>(UiSprites::kPanel);
  back.slicedBorder = SlicedBorder(back.sprite);
  back.raycastTarget = false;
  Picture(row, kit, "Icon", {0.115f, 0.5f}, kIconSide, icon);
  // The title runs past the bar's right end at 0.57, but stops at 0.64 because the claim button
  // starts at 0.66 at the same height.
  InkLabel(row, kit, "Title", {kTextLeft, 0.58f}, {0.64f, 0.92f}, "<b>" + title + "</b>", 26,
           host::TextAlignment::Left);
  RowViews views;
  host::Image& track = kit.Panel(row, "ProgressBar", {kTextLeft, 0.40f}, {kTextRight, 0.52f}, kTrack);
  track.raycastTarget = false;
  host::Image& fill = kit.Panel(track.GetObject(), "Fill", {0, 0}, {1, 1}, kFill);
  fill.raycastTarget = false;
  views.bar = &track.GetObject();
  views.barFill = &fill;
  views.progressText = &InkLabel(row, kit, "Progress", {kTextLeft, 0.08f}, {kTextRight, 0.36f}, "", 24,
                                 host::TextAlignment::Left);
  return views;
}

// The marks of threshold `index` of `count`: the grey one under everything, the claimed one in colour
// with a tick, and while it waits for its claim a pulsing colour mark and the row's claim control.
struct ThresholdViews {
  host::Object* achieved = nullptr;
  host::Object* claimed = nullptr;
};

ThresholdViews BuildThreshold(Object& row, const InterfaceKit& kit, std::size_t index, std::size_t count,
                              const std::function<void()>& claim) {
  const Mark mark = MarkOf(index, count);
  // The index goes into the object names, so the marks of several thresholds in one row stay
  // distinct.
  const std::string n = std::to_string(index);
  const Vec2 centre{MarkX(index, count), kMarkY};
  Picture(row, kit, "Unreached" + n, centre, kMarkSide, mark.unreached);

  ThresholdViews views;
  host::Image& claimed = Picture(row, kit, "Claimed" + n, centre, kMarkSide, mark.reached);
  Object& tick = claimed.GetObject().CreateChild("Tick");
  tick.AddComponent<host::UIRect>().Pin({0.85f, 0.15f}, {kit.Pixels(30), kit.Pixels(30)});
  tick.AddComponent<host::Image>(UiSprites::kIconCheck).raycastTarget = false;
  views.claimed = &claimed.GetObject();
  host::Ref<Snake::RewardPop> won = claimed.GetObject().AddComponent<Snake::RewardPop>();

  // Over the whole row, so its claim control can sit in the same place for every threshold.
  Object& achieved = row.CreateChild("Achieved" + n);
  // Stretched to the full row, so fractions inside it equal fractions of the row and the pulsing
  // mark lands exactly where the grey and claimed ones are.
  achieved.AddComponent<host::UIRect>().Stretch();
  Picture(achieved, kit, "Mark", centre, kMarkSide, mark.reached)
      .GetObject()
      .AddComponent<Snake::PingAnimation>();
  host::Button& button = kit.Button(achieved, "Claim", {0.66f, 0.62f}, {0.925f, 0.89f}, "<b>Claim</b>");
  button.GetObject().FindChild("Caption")->GetComponent<host::Text>()->fontSize = kit.FontSize(26);
  // The medal the claim wins bursts into its place, so the claim shows what it won.
  button.onClick.AddListener([claim, won] {
    // The claim has to run first: the burst plays only if the claimed mark is active in the scene
    // afterwards, so a claim that leaves it hidden shows no burst.
    claim();
    if (auto* pop = won.Get(); pop && pop->GetObject().ActiveInScene()) pop->Pop();
  });
  views.achieved = &achieved;
  return views;
}

// Index 0 of 1 makes the single mark a trophy. The record supplies only the title here.
void DressAllStars(Snake::AllStarsAchievement& a, const AllStarsAchievementRecord& record,
                   const InterfaceKit& kit) {
  Object& row = a.GetObject();
  const RowViews views = BuildRow(row, kit, record.title, UiSprites::kStarOn);
  a.progressBar = *views.bar;
  a.progressBarImage = *views.barFill;
  a.progressText = *views.progressText;
  // The button keeps a Ref and asks it at each press, so a press does nothing once the Ref yields
  // null.
  host::Ref<Snake::AllStarsAchievement> self = a;
  const ThresholdViews marks = BuildThreshold(row, kit, 0, 1, [self] {
    if (auto* s = self.Get()) s->Claim();
  });
  a.achievedView = *marks.achieved;
  a.claimedView = *marks.claimed;
}

// The achievement's levels must already be filled in, since their number decides the columns and
// the marks; with no levels the row has only its icon, title, bar and progress text.
void DressProgressive(Snake::ProgressiveAchievement& a, const ProgressiveAchievementRecord& record,
                      const InterfaceKit& kit, const char* icon) {
  Object& row = a.GetObject();
  const RowViews views = BuildRow(row, kit, record.title, icon);
  a.progressBar = *views.bar;
  a.progressBarImage = *views.barFill;
  a.progressText = *views.progressText;
  host::Ref<Snake::ProgressiveAchievement> self = a;
  const std::size_t count = a.levels.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Every threshold's button makes the same call without an index, so which level is claimed is
    // left to the achievement.
    const ThresholdViews marks = BuildThreshold(row, kit, i, count, [self] {
      if (auto* s = self.Get()) s->Claim();
    });
    Snake::AchievementLevel& level = a.levels[i];
    level.achievedView = *marks.achieved;
    level.claimedView = *marks.claimed;
    // Half a column, so neighbouring hints touch but do not overlap: with three thresholds the
    // first runs from 0.59 to about 0.703. From four on a column is at most 0.085 wide, hence the
    // smaller font.
    const float x = MarkX(i, count), half = (kMarksRight - kMarksLeft) / static_cast<float>(count) / 2;
    level.hint = InkLabel(row, kit, "Hint" + std::to_string(i), {x - half, 0.08f}, {x + half, 0.24f}, "",
                          count > 3 ? 18 : 20, host::TextAlignment::Center);
  }
}

}  // namespace

AchievementsScreen BuildAchievementsScreen(Object& canvas, const InterfaceKit& kit, const ContentData& data) {
  host::Image& back = kit.Panel(canvas, MainPaths::kAchievementsScreen, {0, 0}, {1, 1}, kScreenColor);
  Object& o = back.GetObject();
  // Switched off before its children are added, so the whole screen is put together while hidden.
  o.SetActive(false);
  kit.Backdrop(o, UiSprites::kBackdropAchievements);
  kit.Label(o, "Title", {0.05f, 0.90f}, {0.95f, 0.98f}, "<b>Achievements</b>", 52);

  // The achievements are the rows themselves: each draws its own bar, text and marks when shown.
  host::ScrollView& scroll = ScrollingList(o, kit, {0.03f, 0.12f}, {0.97f, 0.89f});
  Snake::AchievementsController& controller = BuildAchievements(data.achievements, scroll.GetObject());
  StackRows(scroll, controller.GetObject(), kit.Pixels(kRowHeight + kRowGap));

  const AchievementRecords& records = data.achievements;
  // Achievements and records are paired by position, so the controller's lists must keep the order
  // of the data and be no longer than it.
  for (std::size_t i = 0; i < controller.allStars.size(); ++i)
    DressAllStars(*controller.allStars[i], records.allStars[i], kit);
  DressProgressive(*controller.totalTrash, records.totalTrash, kit, UiSprites::kIconTotal);
  // The index also picks the kind's icon, so the list must not outgrow kKindIcons.
  for (std::size_t k = 0; k < controller.byTrashType.size(); ++k)
    DressProgressive(*controller.byTrashType[k], records.byTrashType[k], kit, UiSprites::kKindIcons[k]);

  kit.Button(o, "Back", {0.05f, 0.03f}, {0.40f, 0.10f}, "Back", UiSprites::kButtonBlue)
      .onClick.AddListener([] {
        if (auto* ui = Snake::UI::Instance()) ui->GoBack();
      });
  return {&o, &controller};
}

host::Button& BuildAchievementsButton(Object& parent, const InterfaceKit& kit, std::string name, Vec2 anchor,
                                      Vec2 position, Snake::AchievementsController& controller) {
  host::Button& button = kit.RoundButton(parent, std::move(name), anchor, anchor, UiSprites::kIconTrophy);
  const float side = kit.Pixels(kMapFooterControl);
  // The button was created with both corners on the anchor, which leaves it no extent of its own;
  // this gives it its real size and its offset from the anchor.
  button.GetObject().GetComponent<host::UIRect>()->Pin(anchor, {side, side},
                                                       {kit.Pixels(position.x), kit.Pixels(position.y)});
  // Reaches to 1.02, slightly past the button's top right corner, and takes no presses, so the
  // button beneath still gets them.
  host::Image& mark = kit.Panel(button.GetObject(), "Available", {0.62f, 0.62f}, {1.02f, 1.02f},
                                host::Color::White(), UiSprites::kAlert);
  mark.raycastTarget = false;
  auto& indicator = button.GetObject().AddComponent<Snake::AchievementsAvailabilityIndicator>();
  indicator.controller = controller;
  indicator.achievementsAvailabilityIndicator = mark.GetObject();
  return button;
}

}  // namespace Tidewell::Content
