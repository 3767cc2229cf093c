#include "apps/sim/menu_screens.h"

#include <cmath>

#include "apps/boot/game_boot.h"
#include "apps/sim/shell_taps.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/interface_kit.h"
#include "content/scenes/main_interface.h"
#include "game/arena/hero.h"
#include "game/arena/monster_spawner.h"
#include "game/arena/snake_trash_spawner.h"
#include "game/behaviours/utility_extensions.h"
#include "game/presentation/screen_entrance.h"
#include "game/progress/bonus_level.h"
#include "game/progress/decorator.h"
#include "game/progress/economy.h"
#include "game/progress/snake_level.h"
#include "game/screens/level_view.h"
#include "game/screens/map_scale.h"
#include "game/screens/recycling_plant.h"
#include "game/screens/settings.h"
#include "game/screens/unlock_item_recycle.h"
#include "game/shell/ui.h"
#include "host/ads.h"
#include "host/input.h"
#include "host/prefs.h"
#include "host/ui.h"
#include "host/ui_rect.h"
#include "host/ui_scroll.h"
#include "platform/sdl/headless_canvas.h"

namespace Tidewell::Sim {

namespace {

namespace Paths = Content::MainPaths;

constexpr int kFinger = 3;
// How far the steering finger slides from where it went down, in pixels.
constexpr float kSteerReach = 120;
// Scene loads, the death pause, popups and the map's flight to an item all take well under this.
constexpr int kMaxFrames = 1200;
// The results' show (stars, counters, trash on its way) is over well within this; pictures show the
// screen as it then stays.
constexpr int kResultsShowFrames = 180;
constexpr int kMaxZoomSteps = 8;
constexpr const char* kFirstLevel = "Beach";
// Opened by a star on the first level, so a first launch keeps it locked.
constexpr const char* kLockedLevel = "Park";
// Its blocks lie off the hero's first way.
constexpr const char* kObstacleLevel = kFirstLevel;

Snake::UI* Shell() {
  return Snake::UI::Instance();
}

// Writes a level to the store as already played: one star for a snake level, the completed flag
// for a bonus level. When no record is found both casts give null and nothing is written.
void Done(host::Engine& engine, const Content::ContentData& data, const char* level) {
  const auto record = data.FindLevel(level);
  if (auto snake = std::dynamic_pointer_cast<Snake::SnakeLevel>(record))
    engine.GetPrefs().SetInt(snake->StarsKey(), 1);
  if (auto bonus = std::dynamic_pointer_cast<Snake::BonusLevel>(record))
    engine.GetPrefs().SetInt(bonus->CompletedKey(), 1);
}

void FillWallet(int amount) {
  for (int k = 0; k < Snake::kTrashKinds; ++k)
    Snake::Economy::AddTrash(Snake::TrashFromIndex(k), amount);
}

// On the plant, a press on the item's row and the flight to it on the map, up to the announcement.
bool UnlockOnPlant(MenuDriver& d, const std::string& item) {
  if (!d.ToMap() || !d.Press(Paths::kMapPlant)) return false;
  host::Object* screen = d.At(Paths::kPlantScreen);
  auto* plant = screen ? screen->GetComponent<Snake::RecyclingPlant>() : nullptr;
  if (!plant) return false;
  // The first row with the item's name decides: if the tap on it fails, no later row is tried.
  // Empty rows are passed over.
  for (const auto& row : plant->Items()) {
    if (!row || row->Item()->Name() != item) continue;
    // The list is scrolled to the row first, as a player would on a short screen.
    d.ScrollTo(row->GetObject());
    return d.PressOn(row->GetObject()) &&
           d.Wait([&] { return d.Shown(Paths::kUnlockDescription); }, kMaxFrames);
  }
  return false;
}

// A run on the first level that ends against the wall, up to the moment `shown` is on screen.
bool RunUntil(MenuDriver& d, const char* shown, const std::vector<Snake::TrashType>& food = {}) {
  // The run has its own limit of three times kMaxFrames, so the wait for `shown` starts its 1200
  // frames only once the hero has stopped.
  return d.ToMap() && d.PlayLevel(kFirstLevel) && d.RunIntoTheWall(food) &&
         d.Wait([&] { return d.Shown(shown); }, kMaxFrames);
}

bool SettleResults(MenuDriver& d) {
  d.Frames(kResultsShowFrames);
  return true;
}

// From a level under way up to the results, closing every popup on the way as a player would.
bool RunToResults(MenuDriver& d) {
  if (!d.RunIntoTheWall()) return false;
  return d.Wait(
             [&] {
               for (const char* close : {Paths::kGoldMedalClose, Paths::kBestScoreClose, Paths::kToxicClose})
                 d.Press(close);
               return d.Shown(Paths::kResults);
             },
             kMaxFrames) &&
         SettleResults(d);
}

// Runs that end by each cause, for the pictures of a death and its results. The field is laid as the
// game's own spawner lays it; the finger does the rest.
host::Vec2 Flat(host::Vec3 v) {
  return {v.x, v.y};
}

bool LayFood(MenuDriver& d, int count) {
  Snake::Hero* hero = d.Hero();
  if (!hero || !Snake::SnakeTrashSpawner::Instance()) return false;
  const host::Vec3 head = hero->GetObject().Position();
  for (int i = 0; i < count; ++i)
    Snake::SnakeTrashSpawner::Instance()->SpawnInPosition(
        head + host::Vec3{2.0f + static_cast<float>(i), 0, 0}, 0, 1, Snake::TrashType::Paper);
  return true;
}

int Eaten(MenuDriver& d) {
  int n = 0;
  for (int c : d.Hero()->Trash())
    n += c;
  return n;
}

// Eats what was laid to its right first, so it is long enough for the death it heads for. The finger
// stays down.
bool EatAhead(MenuDriver& d, int count) {
  return LayFood(d, count) && d.SteerUntil(
                                  [] {
                                    return host::Vec2{1, 0};
                                  },
                                  [&] { return Eaten(d) >= count; }, kMaxFrames);
}

bool Die(MenuDriver& d, Snake::DeathCause cause);

// A death, pictured a quarter of a second into its pause: the burst spread out, the thing hit lit.
bool DieBy(MenuDriver& d, Snake::DeathCause cause) {
  if (!Die(d, cause)) return false;
  d.Frames(14);
  return true;
}

bool Die(MenuDriver& d, Snake::DeathCause cause) {
  using Snake::DeathCause;
  if (cause == DeathCause::Wall) return d.PlayLevel(kFirstLevel) && d.RunIntoTheWall();
  if (cause == DeathCause::Toxic)
    return d.PlayLevel(kFirstLevel) && d.RunIntoTheWall({Snake::TrashType::Toxic}) &&
           d.Hero()->Cause() == cause;
  if (cause == DeathCause::Obstacle) {
    const Content::LevelLayout* layout = d.Data().FindLayout(kObstacleLevel);
    if (!layout || layout->obstacles.empty() || !d.PlayLevel(kObstacleLevel)) return false;
    const host::Vec2 start = Flat(d.Hero()->GetObject().Position());
    // The nearest block from where the hero starts.
    host::Vec2 block = layout->Centre(layout->obstacles.front());
    for (const Content::ObstacleLayout& o : layout->obstacles) {
      if ((layout->Centre(o) - start).Length() < (block - start).Length()) block = layout->Centre(o);
    }
    return d.SteerUntilStopped([&] { return block - Flat(d.Hero()->GetObject().Position()); }, kMaxFrames) &&
           d.Hero()->Cause() == cause;
  }
  if (cause == DeathCause::Self) {
    if (!d.PlayLevel(kFirstLevel) || !EatAhead(d, 7)) return false;
    // Round and round as tightly as it turns, into its own body.
    float a = 0;
    return d.SteerUntilStopped(
               [&] {
                 a += 0.3f;
                 return host::Vec2{host::mathf::Cos(a), host::mathf::Sin(a)};
               },
               kMaxFrames) &&
           d.Hero()->Cause() == cause;
  }
  // A monster: long enough not to slip through it, then after the nearest one.
  if (!d.PlayLevel(kFirstLevel) || !EatAhead(d, 6)) return false;
  return d.SteerUntilStopped(
             [&] {
               const host::Vec2 head = Flat(d.Hero()->GetObject().Position());
               std::optional<host::Vec2> nearest;
               if (const auto* spawner = Snake::MonsterSpawner::Instance()) {
                 for (const auto& m : spawner->monsters) {
                   const host::Object* o = m.Get();
                   if (!o || o->IsPendingDestroy()) continue;
                   const host::Vec2 p = Flat(o->Position());
                   if (!nearest || (p - head).Length() < (*nearest - head).Length()) nearest = p;
                 }
               }
               return nearest ? *nearest - head : host::Vec2{};
             },
             kMaxFrames * 5) &&
         d.Hero()->Cause() == cause;
}

// The results after such a death, every popup on the way closed.
bool ResultsAfter(MenuDriver& d, Snake::DeathCause cause) {
  return DieBy(d, cause) &&
         d.Wait(
             [&] {
               for (const char* close : {Paths::kGoldMedalClose, Paths::kBestScoreClose, Paths::kToxicClose})
                 d.Press(close);
               return d.Shown(Paths::kResults);
             },
             kMaxFrames) &&
         SettleResults(d);
}

// The belt game from its play control on the map, up to its intro.
bool PlayBonus(MenuDriver& d, const std::string& level) {
  if (!d.ToMap() || !d.ZoomTo(0)) return false;
  for (const Snake::LevelView* view :
       Shell()->Map()->GetObject().GetComponentsInChildren<Snake::LevelView>()) {
    if (!view->level || view->level->Name() != level || !view->playButton) continue;
    d.ScrollTo(view->GetObject());
    return d.PressOn(view->playButton->GetObject()) &&
           d.Wait([&] { return d.Shown(Paths::kMonsterMania); }, kMaxFrames);
  }
  return false;
}

// What a bonus level waits for on the map.
void OpenTheYard(host::Engine& e, const Content::ContentData& data) {
  for (const char* level : {"Beach", "Park", "Harbour"})
    Done(e, data, level);
}

}  // namespace

const std::vector<MenuScreen>& MenuScreens() {
  using E = host::Engine;
  using D = Content::ContentData;
  static const std::vector<MenuScreen> screens = [] {
    std::vector<MenuScreen> list = {
        {"welcome", [](MenuDriver& d) { return d.Shown(Paths::kWelcomePage); }},
        {"start-first-launch",
         [](MenuDriver& d) { return d.Press(Paths::kWelcomeClose) && d.Shown(Paths::kStartSettings); }},
        {"start-named",
         [](MenuDriver& d) { return d.Press(Paths::kWelcomeClose) && !d.Shown(Paths::kStartSettings); },
         [](E& e, const D&) { e.GetPrefs().SetString(Snake::Settings::PlayerNameKey, "Robin"); }},
        {"settings",
         [](MenuDriver& d) {
           return d.ToMap() && d.Press(Paths::kMapSettings) && d.Shown(Paths::kSettingsScreen);
         }},
        {"map-zoom-0", [](MenuDriver& d) { return d.ToMap() && d.ZoomTo(0); }},
        {"map-zoom-1", [](MenuDriver& d) { return d.ToMap() && d.ZoomTo(1); }},
        {"map-zoom-2", [](MenuDriver& d) { return d.ToMap() && d.ZoomTo(2); }},
        {"map-zoom-3", [](MenuDriver& d) { return d.ToMap() && d.ZoomTo(3); }},
        {"level-locked", [](MenuDriver& d) { return d.ToMap() && d.CentreOnLevel(kLockedLevel); }},
        {"level-unlocked", [](MenuDriver& d) { return d.ToMap() && d.CentreOnLevel(kFirstLevel); }},
        {"plant", [](MenuDriver& d) { return d.ToMap() && d.Press(Paths::kMapPlant); },
         [](E&, const D&) { FillWallet(40); }},
        {"plant-unlocked", [](MenuDriver& d) { return UnlockOnPlant(d, "Bench"); },
         [](E&, const D&) { FillWallet(100); }},
        {"plant-toxic",
         [](MenuDriver& d) {
           return UnlockOnPlant(d, Snake::kToxicWasteContainer) && d.Press(Paths::kUnlockDescriptionClose) &&
                  d.Shown(Paths::kToxicWastePopup);
         },
         [](E& e, const D& data) {
           for (const char* level : {"Beach", "Park", "Harbour", "RecyclingYard", "Market", "Forest"})
             Done(e, data, level);
           for (const char* item : {"Bench", "Fountain"})
             e.GetPrefs().SetInt(Snake::Unlockable::UnlockedKeyOf(item), 1);
           FillWallet(100);
         }},
        {"achievements", [](MenuDriver& d) { return d.ToMap() && d.Press(Paths::kMapAchievements); }},
        {"reset-confirmation",
         [](MenuDriver& d) {
           return d.ToMap() && d.Press(Paths::kMapSettings) && d.Press(Paths::kSettingsReset) &&
                  d.Shown(Paths::kResetPopup);
         }},
        {"bonus-intro", [](MenuDriver& d) { return PlayBonus(d, "RecyclingYard"); }, OpenTheYard},
        {"bonus-results",
         [](MenuDriver& d) {
           // The whole game with nothing thrown, as a player who only watches would end it.
           return PlayBonus(d, "RecyclingYard") && d.Press(Paths::kMonsterManiaClose) &&
                  d.Wait([&] { return d.Shown(Paths::kBonusResults); }, 60 * 70) && SettleResults(d);
         },
         OpenTheYard},
        {"pause",
         [](MenuDriver& d) { return d.ToMap() && d.PlayLevel(kFirstLevel) && d.Press(Paths::kPause); }},
        {"boost-hint",
         [](MenuDriver& d) {
           return d.ToMap() && d.PlayLevel(kFirstLevel) &&
                  d.Wait([&] { return d.Shown(std::string(Paths::kLevelUI) + "/BoostHint"); }, kMaxFrames);
         }},
        {"toxic-notice",
         [](MenuDriver& d) { return RunUntil(d, Paths::kToxicNotice, {Snake::TrashType::Toxic}); }},
        // One glass short of the last glass medal.
        {"medal",
         [](MenuDriver& d) { return RunUntil(d, Paths::kGoldMedalPopup, {Snake::TrashType::Glass}); },
         [](E&, const D&) { Snake::Economy::AddTrash(Snake::TrashType::Glass, 999); }},
        {"best-score",
         [](MenuDriver& d) {
           return RunUntil(d, Paths::kBestScorePopup, {Snake::TrashType::Paper, Snake::TrashType::Plastic});
         },
         [](E& e, const D& data) {
           e.GetPrefs().SetInt(data.FindLevel(kFirstLevel)->BestTrashCountKey(), 1);
         }},
    };
    // A death by each cause, and the results that name it.
    const std::pair<const char*, Snake::DeathCause> causes[] = {
        {"wall", Snake::DeathCause::Wall},       {"obstacle", Snake::DeathCause::Obstacle},
        {"monster", Snake::DeathCause::Monster}, {"self", Snake::DeathCause::Self},
        {"toxic", Snake::DeathCause::Toxic},
    };
    for (const auto& [name, cause] : causes) {
      list.push_back(
          {std::string("death-") + name, [c = cause](MenuDriver& d) { return d.ToMap() && DieBy(d, c); }});
      list.push_back({std::string("death-") + name + "-results",
                      [c = cause](MenuDriver& d) { return d.ToMap() && ResultsAfter(d, c); }});
    }
    list.insert(
        list.end(),
        {
            {"video-ad",
             [](MenuDriver& d) {
               // Past its first second, when the card offers to close it.
               return d.ToMap() && d.PlayLevel(kFirstLevel) && RunToResults(d) &&
                      d.Press(Paths::kRewardVideo) &&
                      d.Wait([&] { return d.GetEngine().GetAds().Card(); }, 5) &&
                      (d.Frames(host::Ads::kCloseDelayFrames + 10), d.GetEngine().GetAds().IsShowingAd());
             }},
            {"continue-prompt",
             [](MenuDriver& d) {
               return d.ToMap() && d.PlayLevel(kFirstLevel) && RunToResults(d) &&
                      d.Press(Paths::kRewardVideo) &&
                      d.Wait([&] { return d.Shown(std::string(Paths::kLevelUI) + "/ContinuePrompt"); },
                             kMaxFrames);
             }},
            {"results-0-stars",
             [](MenuDriver& d) { return d.ToMap() && d.PlayLevel(kFirstLevel) && RunToResults(d); }},
            {"results-3-stars",
             [](MenuDriver& d) {
               // Laid out in a row the hero could not reach them all before the wall: the run's counts are
               // given as a long run would have left them.
               const bool up = d.ToMap() && d.PlayLevel(kFirstLevel) && d.Hero();
               if (up) d.Hero()->SetTrash({12, 9, 8, 6, 5, 3, 0});
               return up && RunToResults(d);
             }},
        });
    return list;
  }();
  return screens;
}

std::unique_ptr<MenuDriver> MenuDriver::Start(std::shared_ptr<const Content::ContentData> data, int width,
                                              int height, const std::filesystem::path& prefs,
                                              std::string& error,
                                              const std::function<void(host::Engine&)>& prepare) {
  std::unique_ptr<MenuDriver> d(new MenuDriver());
  // A copy is kept because `data` is moved into the boot further down, and CentreOnLevel and
  // PlayLevel look levels up in it.
  d->data_ = data;
  Boot::BootSettings settings;
  // A fixed seed, so that random choices drawn from it repeat from one start to the next.
  settings.engine.seed = 1;
  settings.engine.dataFolder = prefs;
  settings.engine.echoLog = false;
  // The hook captures Start's locals by reference, which holds because the boot is called from
  // within Start. Its `error` is the one the boot passes in and hides Start's own.
  settings.prepare = [&](host::Engine& engine, std::string& error) {
    engine.GetScreen().SetSize(width, height);
    d->canvas_ = Platform::HeadlessCanvas::Create(width, height, TIDEWELL_ASSETS_DIR, error);
    if (!d->canvas_) return false;
    // Runs last, so the caller's changes to the store are made only once the canvas exists.
    if (prepare) prepare(engine);
    return true;
  };
  std::optional<Boot::BootedGame> game = Boot::BootGame(settings, std::move(data), error);
  if (!game) return nullptr;
  d->engine_ = std::move(game->engine);
  // One frame runs before the caller gets the driver. The welcome screen's entry depends on it, as
  // it only looks and runs no frames itself.
  d->Step();
  return d;
}

// Also runs for a driver whose boot failed, with the engine still null; resetting a null pointer
// does nothing. The level is left first, while the engine is there, then the canvas goes, and the
// engine last.
MenuDriver::~MenuDriver() {
  // The current level outlives the engine; leave none behind.
  if (Snake::UI* ui = Shell()) {
    for (const auto& c : ui->levelControllers) {
      // The current level is read anew for each controller, so once it is empty the remaining ones
      // are not asked to exit.
      if (c && Snake::LevelController::Config()) c->ExitToMenu();
    }
  }
  canvas_.reset();
  engine_.reset();
}

host::Object* MenuDriver::At(const std::string& path) const {
  return UnderShell(path);
}

// Asks only whether the object exists and is active, not where it lies, so a row scrolled out of
// its list still counts as shown.
bool MenuDriver::Shown(const std::string& path) const {
  const host::Object* o = At(path);
  return o && o->ActiveInScene();
}

bool MenuDriver::Press(const std::string& path) {
  host::Object* o = At(path);
  return o && PressOn(*o);
}

bool MenuDriver::PressOn(host::Object& control) {
  return TapOn(*engine_, control);
}

void MenuDriver::Frames(int count) {
  for (int i = 0; i < count; ++i)
    Step();
}

// The condition is tested before each frame, so one that already holds costs no frames, and a
// limit of 0 still tests it once. On success it is called twice in a row, once to end the loop and
// once for the result, so a condition that also acts, as the one in RunToResults does, must bear
// being repeated.
bool MenuDriver::Wait(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit && !done(); ++i)
    Step();
  return done();
}

void MenuDriver::Step() {
  if (steer_) {
    host::FrameInput in;
    const host::Vec2 centre{engine_->GetScreen().Width() * 0.5f, engine_->GetScreen().Height() * 0.5f};
    host::Touch t{kFinger, host::TouchPhase::Stationary, centre + *steer_, {}};
    if (fingerFrames_ == 0) {
      t.phase = host::TouchPhase::Began;
      t.position = centre;
      reported_ = {};
    } else if (fingerFrames_ == 1 || !(*steer_ == reported_)) {
      t.phase = host::TouchPhase::Moved;
      t.deltaPosition = *steer_ - reported_;
      reported_ = *steer_;
    }
    ++fingerFrames_;
    in.touches.push_back(t);
    engine_->GetInput().Queue(std::move(in));
  }
  engine_->Step();
}

void MenuDriver::Draw() {
  // A picture shows a screen as it stays, not under the veil of its first fifth of a second.
  if (Snake::UI* ui = Snake::UI::Instance()) {
    if (Snake::ScreenEntrance* entrance = ui->entrance.Get()) entrance->Finish();
  }
  canvas_->Renderer().Draw(*engine_);
}

bool MenuDriver::ToMap() {
  // An empty string from the start screen's helper counts as success; the map must then also be
  // showing.
  return PastTheStartScreen(*engine_, "Robin").empty() && Shown(Paths::kMapScreen);
}

bool MenuDriver::ZoomTo(int index) {
  const Snake::MapScale* map = Shell() ? Shell()->Map() : nullptr;
  if (!map) return false;
  // The level is read again after each press, so the direction follows where the map really is:
  // from 3 to 1 takes two presses on zoom out. A press that fails ends the attempt at once.
  for (int i = 0; i < kMaxZoomSteps && map->CurrentZoomLevelIndex() != index; ++i) {
    if (!Press(map->CurrentZoomLevelIndex() < index ? Paths::kMapZoomIn : Paths::kMapZoomOut)) return false;
  }
  // The zoom lays the views out anew at the frame's end.
  Step();
  // The loop may also have ended on its limit, so the level reached is checked rather than
  // assumed.
  return map->CurrentZoomLevelIndex() == index;
}

// Fails when the item has no scroll view above it or either rectangle is missing. UnlockOnPlant
// ignores the result and taps the row anyway.
bool MenuDriver::ScrollTo(host::Object& item) {
  auto* scroll = item.GetComponentInParent<host::ScrollView>();
  host::UIRect* content = scroll ? scroll->content.Get() : nullptr;
  const auto* target = item.GetComponent<host::UIRect>();
  if (!content || !target) return false;
  // Movement left over from an earlier scroll would carry the content away from the position set
  // next.
  scroll->StopMovement();
  content->SetWorldPivot(Snake::UtilityExtensions::GetCenteredContentPosition(*scroll, *target));
  Step();
  return true;
}

bool MenuDriver::CentreOnLevel(const std::string& level) {
  const auto record = data_->FindLevel(level);
  const Snake::MapScale* map = Shell() ? Shell()->Map() : nullptr;
  // The last zoom level is the closest one: with four levels this asks for index 3.
  if (!record || !map || !ZoomTo(static_cast<int>(map->zoomLevels.size()) - 1)) return false;
  // Looked up after the zoom, which lays the views out anew, so the scroll is worked out from the
  // final layout.
  Snake::LevelView* view = Content::FindLevelView(*Shell(), *record);
  return view && ScrollTo(view->GetObject());
}

bool MenuDriver::PlayLevel(const std::string& level) {
  const auto record = data_->FindLevel(level);
  if (!record || !ZoomTo(0)) return false;
  Snake::LevelView* view = Content::FindLevelView(*Shell(), *record);
  if (!view || !view->playButton || !ScrollTo(view->GetObject()) || !PressOn(view->playButton->GetObject()))
    return false;
  if (!Wait([&] { return Shown(Paths::kLevelUI) && Hero(); }, kMaxFrames)) return false;
  // The spawners lay out the field when they first become active.
  Step();
  return true;
}

bool MenuDriver::RunIntoTheWall(const std::vector<Snake::TrashType>& food) {
  Snake::Hero* hero = Hero();
  // The spawner is required even when no food is given.
  if (!hero || !Snake::SnakeTrashSpawner::Instance()) return false;
  // Taken once, before the hero moves, so the items keep their spacing. Three of them lie 2, 3 and
  // 4 units to the right of where the head stands now.
  const host::Vec3 head = hero->GetObject().Position();
  for (std::size_t i = 0; i < food.size(); ++i)
    Snake::SnakeTrashSpawner::Instance()->SpawnInPosition(
        head + host::Vec3{2.0f + static_cast<float>(i), 0, 0}, 0, 1, food[i]);
  steer_ = host::Vec2{kSteerReach, 0};
  // Makes the next Step put a new finger down instead of going on with an earlier one.
  fingerFrames_ = 0;
  // The hero is looked up again on each check instead of using the pointer from above, which would
  // dangle if the hero were destroyed during the run. The limit comes to 3600 frames.
  const bool stopped = Wait([&] { return Hero() && Hero()->IsStuck(); }, kMaxFrames * 3);
  // The finger lifts.
  host::FrameInput in;
  in.touches.push_back({kFinger, host::TouchPhase::Ended, {}, {}});
  // Cleared before the frame runs, or Step would queue the finger as still down after its lifting.
  // This happens whether or not the hero stopped, so a failed run leaves no finger behind.
  steer_.reset();
  engine_->GetInput().Queue(std::move(in));
  Step();
  return stopped;
}

bool MenuDriver::SteerUntil(const std::function<host::Vec2()>& toward, const std::function<bool()>& done,
                            int limit) {
  if (!steer_) {
    steer_ = host::Vec2{kSteerReach, 0};
    fingerFrames_ = 0;
  }
  for (int i = 0; i < limit && !done(); ++i) {
    const host::Vec2 d = toward();
    if (d.Length() > 0) steer_ = d.Normalized() * kSteerReach;
    Step();
    if (Hero() && Hero()->IsStuck()) break;
  }
  return done();
}

bool MenuDriver::SteerUntilStopped(const std::function<host::Vec2()>& toward, int limit) {
  const bool stopped = SteerUntil(
      toward, [this] { return Hero() && Hero()->IsStuck(); }, limit);
  host::FrameInput in;
  in.touches.push_back({kFinger, host::TouchPhase::Ended, {}, {}});
  steer_.reset();
  engine_->GetInput().Queue(std::move(in));
  Step();
  return stopped;
}

Snake::Hero* MenuDriver::Hero() {
  return engine_->FindFirst<Snake::Hero>();
}

std::unique_ptr<MenuDriver> ReachMenuScreen(const MenuScreen& screen,
                                            std::shared_ptr<const Content::ContentData> data, int width,
                                            int height, const std::filesystem::path& prefs,
                                            std::string& error) {
  std::error_code ec;
  // The error code keeps this from throwing; its value is not looked at.
  std::filesystem::remove_all(prefs, ec);
  // The reference is taken before the pointer is moved away. Moving a shared pointer leaves the
  // object where it is, so the hook can still read it during the start.
  const Content::ContentData& records = *data;
  std::unique_ptr<MenuDriver> d =
      MenuDriver::Start(std::move(data), width, height, prefs, error, [&](host::Engine& engine) {
        if (screen.prepare) screen.prepare(engine, records);
      });
  // When the start itself failed, `error` already says why and the null driver is returned as it
  // is.
  if (d && !screen.reach(*d)) {
    error = "the menu screen \"" + screen.name + "\" did not come up";
    return nullptr;
  }
  return d;
}

std::string MenuScreenFile(const MenuScreen& screen, int width, int height) {
  return screen.name + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
}

bool WriteMenuScreens(std::shared_ptr<const Content::ContentData> data, int width, int height,
                      const std::filesystem::path& folder, const std::filesystem::path& prefsRoot,
                      std::string& error) {
  // A folder that could not be made is not reported here; it shows up when the first picture
  // cannot be saved.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (const MenuScreen& screen : MenuScreens()) {
    // For example "pause-1280". The height is not part of the name, so runs that differ only in
    // height share a folder, which ReachMenuScreen empties each time.
    const std::filesystem::path prefs = prefsRoot / (screen.name + "-" + std::to_string(width));
    // The driver lives for one pass of the loop, so its engine is gone before the next screen
    // starts its own.
    std::unique_ptr<MenuDriver> d = ReachMenuScreen(screen, data, width, height, prefs, error);
    // Pictures written before the failure stay in the folder.
    if (!d) return false;
    // The driver's steps run frames without drawing, so the frame left by the last one has to be
    // drawn before it can be saved.
    d->Draw();
    const std::filesystem::path file = folder / MenuScreenFile(screen, width, height);
    if (!d->Canvas().Renderer().SavePng(file)) {
      error = "cannot write " + file.string();
      return false;
    }
  }
  return true;
}

}  // namespace Tidewell::Sim
