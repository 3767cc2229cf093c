#include "content/scenes/results_screen.h"

#include "content/scenes/ui_sprites.h"

#include <algorithm>
#include <string>

#include "content/scenes/arena_templates.h"
#include "content/scenes/level_counters.h"
#include "content/scenes/main_interface.h"
#include "game/common/trash_type.h"
#include "game/screens/results_motion.h"
#include "game/screens/economy_view.h"
#include "game/shell/ui.h"
#include "host/camera.h"
#include "host/engine.h"

namespace Tidewell::Content {

namespace {

// Sets the slots, the lit stars and the threshold lines alike, so stars and starRequirements get
// the same length.
constexpr int kStars = 3;

Snake::EconomyView& BuildCounters(host::Object& parent, const InterfaceKit& kit,
                                  const std::vector<host::Ref<Snake::ProgressiveAchievement>>& medals) {
  Snake::EconomyView& view = BuildTrashCounters(parent, kit, {0.04f, 0.47f}, {0.96f, 0.60f}, medals);
  view.GetObject().AddComponent<ShowsLevelKinds>().view = view;
  return view;
}

void BuildStars(Snake::SnakeGameOver& screen, host::Object& o, const InterfaceKit& kit) {
  host::Object& row = kit.Area(o, "Stars", {0.15f, 0.70f}, {0.85f, 0.82f});
  for (int i = 0; i < kStars; ++i) {
    const float left = static_cast<float>(i) / kStars;
    // Every slot shows, lit or not, so a run without a star still shows the three it could have won.
    kit.Panel(row, "Slot" + std::to_string(i + 1), {left + 0.03f, 0}, {left + 0.30f, 1}, host::Color::White(),
              UiSprites::kStarOff)
        .raycastTarget = false;
    host::Image& star = kit.Panel(row, "Star" + std::to_string(i + 1), {left + 0.03f, 0}, {left + 0.30f, 1},
                                  host::Color::White(), UiSprites::kStarOn);
    star.raycastTarget = false;
    star.GetObject().SetActive(false);
    screen.stars.push_back(star.GetObject());
  }

  // The thresholds, behind a small control beside the stars; the screen closes them after a while.
  host::Image& popup =
      kit.Panel(o, "StarsPopup", {0.12f, 0.56f}, {0.88f, 0.86f}, host::Color::White(), UiSprites::kBand);
  popup.GetObject().SetActive(false);
  kit.Label(popup.GetObject(), "Title", {0.05f, 0.78f}, {0.95f, 0.97f}, "<b>Trash for each star</b>", 32);
  for (int i = 0; i < kStars; ++i) {
    const float top = 0.74f - 0.24f * static_cast<float>(i);
    host::Object& line =
        kit.Area(popup.GetObject(), "Requirement" + std::to_string(i + 1), {0.1f, top - 0.2f}, {0.9f, top});
    // As many stars as the line is for, drawn as the screen's own stars are.
    host::Object& stars = kit.Area(line, "Stars", {0, 0}, {0.6f, 1});
    for (int j = 0; j <= i; ++j) {
      const float left = static_cast<float>(j) / kStars;
      host::Image& star = kit.Panel(stars, "Star" + std::to_string(j + 1), {left, 0},
                                    {left + 1.0f / kStars, 1}, host::Color::White(), UiSprites::kStarOn);
      star.raycastTarget = false;
      star.GetObject().AddComponent<SquareInArea>();
    }
    screen.starRequirements.push_back(kit.Label(line, "Value", {0.6f, 0}, {1, 1}, "", 32));
  }
  ClosesOnClick(kit.RoundButton(popup.GetObject(), "Close", {0.84f, 0.84f}, {0.97f, 0.97f}, {}, "X"),
                popup.GetObject());
  screen.starsPopup = popup.GetObject();

  host::Ref<host::Object> popupRef = popup.GetObject();
  host::Button& info = kit.RoundButtonAt(o, "StarsInfo", {0.915f, 0.78f}, 76, {}, {}, "?");
  info.onClick.AddListener([popupRef] {
    if (host::Object* p = popupRef.Get()) p->SetActive(true);
  });
  // The popup draws over the control that opens it.
  popup.GetObject().SetAsLastSibling();
}

// What ended the run, between the title and the stars, in a warm colour so it reads as the news; room
// for two lines, as the toxic one says where to go.
void AddCauseLine(Snake::SnakeGameOver& screen, host::Object& o, const InterfaceKit& kit) {
  host::Text& cause = kit.Label(o, "Cause", {0.05f, 0.822f}, {0.95f, 0.895f}, "", 26);
  cause.color = {1, 0.86f, 0.55f, 1};
  screen.causeLabel = cause;
}

void BuildVideoButton(Snake::SnakeGameOver& screen, host::Object& o, const InterfaceKit& kit) {
  host::Ref<Snake::SnakeGameOver> self = screen;
  host::Button& video = kit.Button(o, "RewardVideo", {0.12f, 0.24f}, {0.88f, 0.32f}, "Watch a video to go on",
                                   UiSprites::kButtonOrange);
  video.onClick.AddListener([self] {
    if (auto* s = self.Get()) s->DoubleTrashByVideoAds();
  });
  // Hidden at first: the offer appears only when something switches it on, for which the screen
  // gets the button below.
  video.GetObject().SetActive(false);
  screen.rewardAdsbutton = video.GetObject();
}

// Without `video` the screen offers no rewarded video: there is no run to go on with.
void BuildChoices(Snake::SnakeGameOver& screen, host::Object& o, const InterfaceKit& kit, bool video = true) {
  if (video) BuildVideoButton(screen, o, kit);
  host::Button& again = kit.Button(o, "PlayAgain", {0.08f, 0.11f}, {0.48f, 0.20f}, "Play again");
  again.onClick.AddListener([] {
    if (auto* ui = Snake::UI::Instance()) ui->PlayAgain();
  });
  host::Button& exit = kit.Button(o, "Exit", {0.52f, 0.11f}, {0.92f, 0.20f}, "Menu", UiSprites::kButtonBlue);
  exit.onClick.AddListener([] {
    if (auto* ui = Snake::UI::Instance()) ui->ExitToMenu();
  });
  host::Button& share =
      kit.Button(o, "Share", {0.35f, 0.03f}, {0.65f, 0.09f}, "Share", UiSprites::kButtonBlue);
  // A short landscape screen would make it too low to tap: it grows upwards to the height every control
  // has at least.
  host::UIRect& shareRect = *share.GetObject().GetComponent<host::UIRect>();
  const float span = 0.06f * static_cast<float>(o.GetEngine().GetScreen().Height());
  shareRect.pivot.y = 0;
  shareRect.sizeDelta.y = std::max(0.0f, kit.Pixels(50) - span);
  host::Ref<Snake::SnakeGameOver> self = screen;
  share.onClick.AddListener([self] {
    // The picture shared is of the results as they stay, not of a count on its way.
    if (auto* s = self.Get()) {
      if (auto* motion = s->GetObject().GetComponent<Snake::ResultsMotion>()) motion->Finish();
    }
    if (auto* ui = Snake::UI::Instance()) ui->ShareScreenShotUsingShareSheet();
  });
}

// Both results screens: a full page, hidden until a run ends, with the screen's component and title.
template <class Screen>
Screen& ResultsPage(host::Object& canvas, const InterfaceKit& kit, const char* name, const std::string& title,
                    host::Vec2 titleMin, host::Vec2 titleMax) {
  host::Image& back = kit.Panel(canvas, name, {0, 0}, {1, 1}, {0.05f, 0.18f, 0.25f, 0.96f});
  host::Object& o = back.GetObject();
  o.SetActive(false);
  auto& screen = o.AddComponent<Screen>();
  kit.Label(o, "Title", titleMin, titleMax, title, 56);
  return screen;
}

// The score both results screens show in the same place: the counters, the total and the best.
void AddScore(Snake::SnakeGameOver& screen, const InterfaceKit& kit,
              const std::vector<host::Ref<Snake::ProgressiveAchievement>>& medals) {
  host::Object& o = screen.GetObject();
  screen.economyView = BuildCounters(o, kit, medals);
  screen.totalLabel = kit.Label(o, "Total", {0.1f, 0.40f}, {0.9f, 0.46f}, "", 36);
  screen.totalLabel->spriteSheet = UiSprites::Sheet(UiSprites::kResultsTextSprites);
  screen.bestLabel = kit.Label(o, "Best", {0.1f, 0.34f}, {0.9f, 0.40f}, "", 30);
}

// The screen's show: which labels count, which trash flies where, what bursts. `wallet` is the control the
// player leaves for the map, where the wallet is.
void AddMotion(Snake::SnakeGameOver& screen, host::Object& o, host::Object* celebration,
               host::Object& wallet) {
  auto& motion = o.AddComponent<Snake::ResultsMotion>();
  motion.stars = screen.stars;
  if (screen.totalLabel) motion.counters.push_back(screen.totalLabel);
  if (const Snake::EconomyView* view = screen.economyView.Get()) {
    for (const auto& label : view->labels)
      motion.counters.push_back(label);
    motion.credited = view->labels;
  }
  motion.creditedIcons.assign(UiSprites::kKindIcons.begin(), UiSprites::kKindIcons.end());
  motion.wallet = wallet.GetComponent<host::UIRect>();
  if (celebration) motion.celebration = celebration->GetComponent<host::UIRect>();
  motion.sparkSprite = UiSprites::kStarSmallOn;
}

}  // namespace

// The small name tag a counter shows when tapped; the view puts it above the counter.
Snake::EconomyView& BuildTrashCounters(host::Object& parent, const InterfaceKit& kit, host::Vec2 min,
                                       host::Vec2 max,
                                       const std::vector<host::Ref<Snake::ProgressiveAchievement>>& medals) {
  host::Object& row = kit.Area(parent, "Counters", min, max);
  auto& view = row.AddComponent<Snake::EconomyView>();
  const float width = 1.0f / Snake::kTrashKinds;
  for (int k = 0; k < Snake::kTrashKinds; ++k) {
    const float left = width * static_cast<float>(k);
    host::Image& cell =
        kit.Panel(row, std::string(Snake::TrashTypeName(Snake::TrashFromIndex(k))), {left + 0.005f, 0},
                  {left + width - 0.005f, 1}, host::Color::White(), UiSprites::kBand);
    cell.raycastTarget = false;
    host::Text& label = kit.Label(cell.GetObject(), "Count", {0, 0}, {1, 1}, "", 28);
    label.spriteSheet = UiSprites::Sheet(UiSprites::kTrashTextSprites);
    // The view adds a button to each label, and the label must take the press for it.
    label.raycastTarget = true;
    view.labels.push_back(label);
  }
  view.descriptionPopup = TrashNameTag(kit);
  view.trashMedals = medals;
  return view;
}

// The kit is copied into the builder because the counters' view keeps the template and can run it
// later, when the caller's kit may be gone. The tag takes no presses, so it can't block a counter
// it lies over.
host::Template TrashNameTag(InterfaceKit kit) {
  return host::Template("NameTag", [kit](host::Object& root) {
    auto& rect = root.AddComponent<host::UIRect>();
    rect.Pin({0.5f, 0.5f}, {kit.Pixels(150), kit.Pixels(44)});
    auto& back = root.AddComponent<host::Image>();
    back.color = {0, 0, 0, 0.75f};
    back.raycastTarget = false;
    kit.Label(root, "Name", {0, 0}, {1, 1}, "", 24);
  });
}

// A card in the middle of the screen with a message and a button that closes it.
host::Object& MessageCard(host::Object& canvas, const InterfaceKit& kit, std::string name,
                          const std::string& title, const std::string& message, const std::string& close) {
  // The veil keeps presses off what lies under the card.
  host::Image& veil = kit.Panel(canvas, std::move(name), {0, 0}, {1, 1}, {0, 0, 0, 0.5f});
  // The veil's object is the whole popup: the card is its child, and callers get it back to show
  // it or to hang a component on it.
  host::Object& o = veil.GetObject();
  o.SetActive(false);
  host::Image& card = kit.Card(o, {0.1f, 0.33f}, {0.9f, 0.67f});
  kit.CardTitle(card, title);
  kit.CardText(card, "Message", {0.08f, 0.30f}, {0.92f, 0.82f}, message, 30);
  // Closing acts on the veil and not on the card; a veil left behind would go on catching presses
  // over the whole screen.
  ClosesOnClick(kit.Button(card.GetObject(), "Close", {0.25f, 0.06f}, {0.75f, 0.26f}, close), o);
  return o;
}

Snake::SnakeGameOver& BuildResultsScreen(
    host::Object& canvas, const InterfaceKit& kit,
    const std::vector<host::Ref<Snake::ProgressiveAchievement>>& medals) {
  auto& screen = ResultsPage<Snake::SnakeGameOver>(canvas, kit, MainPaths::kResults, "<b>Game over</b>",
                                                   {0.05f, 0.895f}, {0.95f, 0.985f});
  host::Object& o = screen.GetObject();
  AddCauseLine(screen, o, kit);
  screen.timeLabel = kit.Label(o, "Time", {0.1f, 0.64f}, {0.9f, 0.70f}, "", 34);
  screen.timeLabel->spriteSheet = UiSprites::Sheet(UiSprites::kResultsTextSprites);
  AddScore(screen, kit, medals);
  BuildChoices(screen, o, kit);
  BuildStars(screen, o, kit);
  AddMotion(screen, o, o.FindChild("Stars"), *o.FindChild("Exit"));
  return screen;
}

Snake::BonusGameOver& BuildBonusResultsScreen(
    host::Object& canvas, const InterfaceKit& kit,
    const std::vector<host::Ref<Snake::ProgressiveAchievement>>& medals) {
  auto& screen = ResultsPage<Snake::BonusGameOver>(canvas, kit, MainPaths::kBonusResults, "<b>Time's up!</b>",
                                                   {0.05f, 0.86f}, {0.95f, 0.96f});
  host::Object& o = screen.GetObject();
  kit.Label(o, "Subtitle", {0.05f, 0.66f}, {0.95f, 0.74f}, "Sorted for the recycling plant", 32);
  screen.tallyLabel = kit.Label(o, "Tally", {0.04f, 0.765f}, {0.96f, 0.825f}, "", 32);
  AddScore(screen, kit, medals);
  BuildChoices(screen, o, kit, false);
  AddMotion(screen, o, nullptr, *o.FindChild("Exit"));
  return screen;
}

Snake::MedalPopup& BuildGoldMedalPopup(host::Object& canvas, const InterfaceKit& kit) {
  host::Object& o = MessageCard(canvas, kit, MainPaths::kGoldMedalPopup, "Gold medal!", "", "Great");
  auto& popup = o.AddComponent<Snake::MedalPopup>();
  host::Object& card = *o.FindChild("Card");
  popup.message = card.FindChild("Message")->GetComponent<host::Text>();
  host::Image& monster = kit.Panel(card, "Monster", {0.38f, 0.52f}, {0.62f, 0.74f}, host::Color::White());
  monster.raycastTarget = false;
  // The message makes room for the monster above it.
  card.FindChild("Message")->GetComponent<host::UIRect>()->anchorMax = {0.92f, 0.52f};
  popup.monster = monster;
  for (int k = 0; k < Snake::kTrashKinds; ++k) {
    popup.trashNames.push_back(Snake::TrashDisplayName(Snake::TrashFromIndex(k)));
    popup.monsters.push_back(MonsterSprite(Snake::TrashFromIndex(k)));
  }
  return popup;
}

host::Object& BuildBestScorePopup(host::Object& canvas, const InterfaceKit& kit) {
  return MessageCard(canvas, kit, MainPaths::kBestScorePopup, "New best score!",
                     "You beat your best on this level.", "Yay");
}

host::Object& BuildToxicNotice(host::Object& canvas, const InterfaceKit& kit) {
  return MessageCard(
      canvas, kit, MainPaths::kToxicNotice, "Toxic!",
      "Toxic waste is deadly until the toxic waste container is unlocked in the recycling plant.", "OK");
}

}  // namespace Tidewell::Content
