/*
 * Tells the player why something is still locked. WhatOpens and WhatIsMissing word the answer from
 * the unlock records and the wallet. A tap on a locked level's pin starts Shake and passes the
 * sentence from WhatOpens to Note. Shake works from a remembered rest position, which it puts back
 * when it ends or is disabled.
 */
#include "game/screens/locked_feedback.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "game/common/trash_type.h"
#include "game/progress/decorator.h"
#include "game/progress/economy.h"
#include "game/progress/level.h"
#include "game/screens/level_view.h"
#include "host/engine.h"
#include "host/format.h"
#include "host/object.h"
#include "host/time.h"
#include "host/ui_rect.h"

namespace Tidewell::Snake {

namespace {

// "Level 3" of "Level 3: Old Harbour"; a title without a number ("Bonus: Recycling Yard") goes by its
// name, "Recycling Yard".
std::string ShortTitle(const Level& level) {
  const std::string& title = level.Title.empty() ? level.Name() : level.Title;
  const std::size_t colon = title.find(": ");
  if (colon == std::string::npos) return title;
  // A backward search from position 0 can match only at the very start, so this is a prefix test.
  if (title.rfind("Level ", 0) == 0) return title.substr(0, colon);
  return title.substr(colon + 2);
}

std::string ItemTitle(const Unlockable& item) {
  const auto* decorator = dynamic_cast<const Decorator*>(&item);
  std::string title = decorator && !decorator->RecycleTitle.empty() ? decorator->RecycleTitle : item.Name();
  // Inside a sentence: "the windmill", not "the Windmill".
  if (!title.empty()) title[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[0])));
  return title;
}

// Two parts give "a and b", three give "a, b and c"; a single part comes back as it is, and no
// parts give an empty string.
std::string JoinWithAnd(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += i + 1 == parts.size() ? " and " : ", ";
    out += parts[i];
  }
  return out;
}

// A triangle wave of period 1 between -1 and 1: a shake needs no curve finer than that.
float Swing(float t) {
  const float f = t - std::floor(t);
  // Rises from 0 to 1 at a quarter of the period, falls through 0 at the half to -1 at three
  // quarters, then returns to 0.
  return f < 0.25f ? 4 * f : f < 0.75f ? 2 - 4 * f : 4 * f - 4;
}

// Over the default duration of 0.45 seconds this makes about four swings.
constexpr float kSwingsPerSecond = 9;

}  // namespace

// Sorts the unmet conditions into levels to finish, levels to open and other items to unlock, then
// joins the groups that are not empty. With Level 3 unfinished and the windmill locked, it reads
// "Finish Level 3 and unlock the windmill in the recycling plant to open".
std::string WhatOpens(const Unlockable& record, const std::string& ending) {
  if (record.Unlocked()) return {};
  std::vector<std::string> finish, open, unlock;
  for (const auto& level : record.CompletionDependencies) {
    if (level && !level->Completed()) finish.push_back(ShortTitle(*level));
  }
  for (const auto& dependency : record.Dependencies) {
    if (!dependency || dependency->Unlocked()) continue;
    if (const auto* level = dynamic_cast<const Level*>(dependency.get()))
      open.push_back(ShortTitle(*level));
    else
      unlock.push_back("the " + ItemTitle(*dependency));
  }
  std::vector<std::string> steps;
  if (!finish.empty()) steps.push_back("finish " + JoinWithAnd(finish));
  if (!open.empty()) steps.push_back("open " + JoinWithAnd(open));
  if (!unlock.empty()) steps.push_back("unlock " + JoinWithAnd(unlock) + " in the recycling plant");
  // A locked record may have no unmet condition listed; without this return the sentence would be
  // the bare ending.
  if (steps.empty()) return {};
  std::string out = JoinWithAnd(steps) + " " + ending;
  out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

std::string WhatIsMissing(const Decorator& item) {
  std::string amounts;
  // A Cost list shorter than kTrashKinds is allowed: the kinds beyond its end count as free.
  for (int kind = 0; kind < kTrashKinds && kind < static_cast<int>(item.Cost.size()); ++kind) {
    const int lacking = item.Cost[static_cast<std::size_t>(kind)] - Economy::GetTrash(TrashFromIndex(kind));
    if (lacking <= 0) continue;
    if (!amounts.empty()) amounts += " ";
    amounts += host::Format("{0}<sprite index={1}>", lacking, kind);
  }
  return amounts.empty() ? std::string() : "Collect " + amounts + " more to unlock";
}

void Note::Show(const std::string& text) {
  if (host::Text* t = label.Get()) t->SetText(text);
  // Over whatever else the screen holds, made before or after it.
  GetObject().SetAsLastSibling();
  // Off and on again, so the time it stays restarts with the new word.
  GetObject().SetActive(false);
  GetObject().SetActive(true);
}

// Still active itself here means that a parent was hidden. Clearing the note's own flag keeps it
// from returning with that parent. During the off and on of Show the flag is already clear, so
// nothing happens.
void Note::OnDisabled() {
  if (GetObject().ActiveSelf()) GetObject().SetActive(false);
}

std::string Note::Shown() const {
  const host::Text* t = label.Get();
  return GetObject().ActiveInScene() && t ? t->GetText() : std::string();
}

void Shake::Start() {
  auto* rect = GetObject().GetComponent<host::UIRect>();
  if (!rect) return;
  // A restart in mid-shake keeps the old base: the present position includes the offset, and
  // taking it as the base would let the rect drift with every tap.
  if (left_ <= 0) base_ = rect->anchoredPosition;
  left_ = duration;
}

void Shake::OnLateTick() {
  if (left_ <= 0) return;
  auto* rect = GetObject().GetComponent<host::UIRect>();
  if (!rect) return;
  // Unscaled: a menu shakes whatever the game's clock does.
  left_ -= GetTime().UnscaledDeltaTime();
  if (left_ <= 0) {
    rect->anchoredPosition = base_;
    return;
  }
  // The swing fades linearly with the time left. With the default values the first peak, after
  // about 0.028 seconds, is 13.1 pixels rather than the full 14.
  const float fade = duration > 0 ? left_ / duration : 0;
  rect->anchoredPosition =
      base_ + host::Vec2{amplitude * fade * Swing((duration - left_) * kSwingsPerSecond), 0};
}

void Shake::OnDisabled() {
  // Outside a shake base_ is stale or was never set, so writing it would misplace the rect.
  if (left_ <= 0) return;
  left_ = 0;
  if (auto* rect = GetObject().GetComponent<host::UIRect>()) rect->anchoredPosition = base_;
}

void LockedLevelFeedback::OnTapped() {
  const LevelView* v = view.Get();
  if (!v || !v->level || v->level->Unlocked()) return;
  if (Shake* s = shake.Get()) s->Start();
  const std::string why = WhatOpens(*v->level);
  // The pin shakes even when there is no sentence to show, but an empty note is not put up.
  if (Note* n = note.Get(); n && !why.empty()) n->Show(why);
}

}  // namespace Tidewell::Snake
