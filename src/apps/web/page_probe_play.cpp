// The probe's view of play: the hero of a snake level, its attempt, and the bonus game's belt.
#include "apps/web/probe_json.h"
#include "game/arena/hero.h"
#include "game/bonus/bonus_level_controller.h"
#include "game/bonus/bonus_monster.h"
#include "game/bonus/bonus_trash.h"
#include "game/bonus/bonus_trash_spawner.h"
#include "game/flow/level_controller.h"
#include "game/progress/saved_progress.h"
#include "game/shell/level_player.h"
#include "game/shell/ui.h"
#include "host/engine.h"
#include "host/math.h"

namespace Tidewell::Web::ProbeText {

namespace {

const Snake::BonusLevelController* RunningBonus() {
  const Snake::UI* ui = Snake::UI::Instance();
  if (!ui) return nullptr;
  for (const auto& c : ui->levelControllers) {
    // The first active controller decides: if it is not a bonus one the cast gives null and the
    // search stops.
    if (c && c->GetObject().ActiveInScene()) return dynamic_cast<const Snake::BonusLevelController*>(c.Get());
  }
  return nullptr;
}

// The hero's heading as the page shows it: the world's y runs up, the page's down.
double PageHeading(float angle) {
  // The angle counts from straight up, towards the right: 0 gives atan2(-1, 0), -90 degrees, up on
  // the page; a quarter turn gives 0, right; a half turn gives 90, down.
  const double deg = host::mathf::Atan2(-host::mathf::Cos(double{angle}), host::mathf::Sin(double{angle})) *
                     double{host::kRad2Deg};
  // -180 and 180 both point left, so the lower end is moved to 180 and the result lies above -180
  // and up to 180.
  return deg <= -180 ? deg + 360 : deg;
}

}  // namespace

std::string HeroJson(WebProgram& program) {
  const Snake::Hero* hero = program.GetEngine().FindFirst<Snake::Hero>();
  // A hero already marked for destruction counts as gone, though it can still be found.
  if (!hero || hero->IsPendingDestroy()) return "null";
  // Starts at 1 for the head; a hero with three links behind it gives 4.
  int length = 1;
  for (const Snake::SnakeSegment* s = hero->NextSegment(); s; s = s->NextSegment())
    ++length;
  const host::Vec3 world = hero->GetObject().Position();
  return "{" + WorldPoint(program, world) + ",\"heading\":" + Number(PageHeading(hero->angle)) +
         ",\"alive\":" + Bool(!hero->IsStuck()) + ",\"moving\":" + Bool(hero->IsMoving()) +
         ",\"boosting\":" + Bool(hero->IsBoosted()) + ",\"boostReady\":" + Bool(hero->BoostIsAvailable()) +
         ",\"world\":[" + Number(world.x) + "," + Number(world.y) + "]" +
         ",\"length\":" + std::to_string(length) + "}";
}

std::string RunJson(WebProgram& program) {
  const auto& level = Snake::LevelController::Config();
  if (!level) return "null";
  std::string json = "{\"level\":" + Quote(level->Name()) + ",\"trash\":[";
  // Starts at zero for every kind, so a level without a hero still lists its kinds, with a total
  // of 0.
  Snake::Snake::TrashCounts trash{};
  if (const Snake::Hero* hero = program.GetEngine().FindFirst<Snake::Hero>()) trash = hero->Trash();
  for (std::size_t k = 0; k < trash.size(); ++k)
    json += (k ? "," : "") + std::to_string(trash[k]);
  return json + "],\"total\":" + std::to_string(Snake::RunTotal(trash)) + "}";
}

std::string BonusJson(WebProgram& program) {
  const Snake::BonusLevelController* bonus = RunningBonus();
  const Snake::BonusTrashSpawner* spawner = Snake::BonusTrashSpawner::Instance();
  // Both are needed: the controller for the monsters and the tally, the spawner for the items.
  if (!bonus || !spawner) return "null";
  std::string items = "[";
  int held = 0;
  for (const host::Ref<Snake::Trash>& ref : spawner->RegisteredTrash()) {
    // The cast also gives null for an empty reference, so one test covers that and trash of
    // another type.
    const auto* item = dynamic_cast<const Snake::BonusTrash*>(ref.Get());
    if (!item || item->IsPendingDestroy()) continue;
    // Counted from the same flag as each item's "held", so the total matches the items listed.
    held += item->IsTouched() ? 1 : 0;
    if (items.size() > 1) items += ",";
    // On the belt an item rides under it; taken off, it has no parent.
    items += "{" + WorldPoint(program, item->GetObject().Position()) +
             ",\"kind\":" + std::to_string(Snake::TrashIndex(item->Type())) +
             ",\"held\":" + Bool(item->IsTouched()) +
             ",\"belt\":" + Bool(item->GetObject().Parent() != nullptr) + "}";
  }
  std::string monsters = "[";
  // Until the monsters are set, the list stays empty and "playing" below is false, read from the
  // same optional.
  if (bonus->bonusMonsters) {
    for (const host::Ref<Snake::BonusMonster>& ref : *bonus->bonusMonsters) {
      const Snake::BonusMonster* m = ref.Get();
      if (!m) continue;
      if (monsters.size() > 1) monsters += ",";
      monsters += "{" + WorldPoint(program, m->GetObject().Position()) +
                  ",\"kind\":" + std::to_string(Snake::TrashIndex(m->Type())) + "}";
    }
  }
  const Snake::BonusTally tally = bonus->Tally();
  // The closing brackets of both arrays are added here, as the loops leave them open. The
  // multiplier is read from the class itself, apart from the tally.
  return "{\"playing\":" + Bool(bonus->bonusMonsters.has_value()) + ",\"monsters\":" + monsters +
         "],\"items\":" + items + "],\"held\":" + std::to_string(held) +
         ",\"hits\":" + std::to_string(tally.hits) + ",\"misses\":" + std::to_string(tally.misses) +
         ",\"multiplier\":" + std::to_string(Snake::BonusLevelController::multiplier) + "}";
}

}  // namespace Tidewell::Web::ProbeText
