// The unlocks indicator: follows the wallet and the unlocks each time it is shown.
#include <memory>
#include <vector>

#include "game/progress/decorator.h"
#include "game/progress/economy.h"
#include "game/progress/snake_level.h"
#include "game/screens/unlocks_availability_indicator.h"
#include "host/object.h"
#include "support/world.h"

namespace {

using Tidewell::Snake::Decorator;
using Tidewell::Snake::Economy;
using Tidewell::Snake::SnakeLevel;
using Tidewell::Snake::UnlocksAvailabilityIndicator;

// Levels in map order: the beach is open, the park waits for the beach to be done and for the bench
// (30 paper), the harbour for the park to be done. The swing costs nothing but waits for the park.
class Availability : public testing_support::World {
 protected:
  void SetUp() override {
    beach = std::make_shared<SnakeLevel>("Beach");
    beach->AlwaysUnlocked = true;
    bench = std::make_shared<Decorator>("Bench");
    bench->Cost[1] = 30;
    park = std::make_shared<SnakeLevel>("Park");
    park->CompletionDependencies = {beach};
    park->Dependencies = {bench};
    harbour = std::make_shared<SnakeLevel>("Harbour");
    harbour->CompletionDependencies = {park};
    swing = std::make_shared<Decorator>("Swing");
    swing->Dependencies = {park};
    engine().Build([&] {
      auto& economy = engine().CreateObject("Economy").AddComponent<Economy>();
      economy.Levels = {beach, park, harbour};
      economy.UnlockItems = {bench, swing};
      host::Object& o = engine().CreateObject("PlantButton");
      indicator = &o.AddComponent<UnlocksAvailabilityIndicator>();
      indicator->unlocksAvailabilityIndicator = o.CreateChild("Mark");
      indicator->fader = o.CreateChild("Fader");
    });
    Step();
  }

  // As the map's button does each time its screen is shown again.
  void ShowAgain() {
    indicator->GetObject().SetActive(false);
    indicator->GetObject().SetActive(true);
  }
  bool Mark() const { return indicator->unlocksAvailabilityIndicator->ActiveSelf(); }
  bool Fader() const { return indicator->fader->ActiveSelf(); }
  void Set(const std::string& key, int value) { engine().GetPrefs().SetInt(key, value); }

  std::shared_ptr<SnakeLevel> beach, park, harbour;
  std::shared_ptr<Decorator> bench, swing;
  UnlocksAvailabilityIndicator* indicator = nullptr;
};

TEST_F(Availability, FollowsTheWalletAndTheUnlocksEachTimeItIsShown) {
  const struct {
    const char* what;
    int paper;
    int beachStars;
    bool benchUnlocked;
    bool mark, fader;
  } cases[] = {
      {"first launch: the bench is too dear", 0, 0, false, false, false},
      {"the bench is affordable, the beach not done", 30, 0, false, true, false},
      {"the park waits only for the bench", 30, 1, false, true, true},
      {"the beach done, the bench still too dear", 29, 1, false, false, false},
      {"the bench unlocked: the park is open, the swing free", 30, 1, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Economy::AddTrash(Tidewell::Snake::TrashType::Paper,
                      c.paper - Economy::GetTrash(Tidewell::Snake::TrashType::Paper));
    Set(beach->StarsKey(), c.beachStars);
    Set(bench->UnlockedKey(), c.benchUnlocked ? 1 : 0);
    ShowAgain();
    EXPECT_EQ(Mark(), c.mark);
    EXPECT_EQ(Fader(), c.fader);
  }

  // With the swing unlocked too nothing is left to unlock, and the harbour waits for a star in the park.
  Set(swing->UnlockedKey(), 1);
  ShowAgain();
  EXPECT_FALSE(Mark());
  EXPECT_FALSE(Fader());
}

}  // namespace
