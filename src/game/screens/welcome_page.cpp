/*
 * Picks the page's texts from the stored player name and the progress of its levels. Refresh runs
 * on every enable, so a new name or a finished level shows the next time the page opens. Meanwhile
 * the late tick closes the page once a level is current.
 */
#include "game/screens/welcome_page.h"

#include "game/flow/current_level.h"
#include "game/progress/bonus_level.h"
#include "game/progress/level.h"
#include "game/screens/settings.h"
#include "host/object.h"

namespace Tidewell::Snake {

namespace {

constexpr const char* kHowToPlay =
    "Steer the snake, gobble up the trash, and keep clear of walls and monsters.";

}  // namespace

void WelcomePage::OnLateTick() {
  if (CurrentLevel::Get()) GetObject().SetActive(false);
}

const Level* WelcomePage::NextLevel() const {
  for (const auto& level : levels) {
    if (level && level->Unlocked() && !level->Completed()) return level.get();
  }
  return nullptr;
}

std::string WelcomePage::PlaceName(const Level& level) {
  const std::string& caption = level.Title.empty() ? level.Name() : level.Title;
  // In "Level 1: Sandy Beach" the separator is found at 7, so the name starts at 9. Only the first
  // separator counts, and a caption without one is returned whole.
  const std::size_t colon = caption.find(": ");
  return colon == std::string::npos ? caption : caption.substr(colon + 2);
}

void WelcomePage::Refresh() {
  const std::string name = Settings::PlayerName();
  if (host::Text* t = title.Get())
    t->SetText(name.empty() ? "<b>Welcome to Tidewell!</b>" : "<b>Welcome back, " + name + "!</b>");
  host::Text* m = message.Get();
  if (!m) return;
  if (name.empty()) {
    m->SetText(kHowToPlay);
    return;
  }
  const Level* next = NextLevel();
  // Null has to be ruled out first, since both later branches read the level's name.
  if (!next) {
    m->SetText("Every level is done. Play them again for more stars and better scores!");
  } else if (dynamic_cast<const BonusLevel*>(next)) {
    m->SetText("Next up: " + PlaceName(*next) + ", the bonus game. Flick each item into its monster!");
  } else {
    m->SetText("Next up: " + PlaceName(*next) + ". Tap Play and find it on the map.");
  }
}

}  // namespace Tidewell::Snake
