// Unlockables: dependencies and completion conditions, stored unlocks, costs, and resets.
#include <memory>
#include <string>
#include <vector>

#include "game/presentation/character_type.h"
#include "game/progress/decorator.h"
#include "game/progress/economy.h"
#include "game/progress/level.h"
#include "support/world.h"

namespace {

using Tidewell::Snake::Character;
using Tidewell::Snake::CharacterTemplate;
using Tidewell::Snake::CharacterType;
using Tidewell::Snake::Decorator;
using Tidewell::Snake::Economy;
using Tidewell::Snake::Level;
using Tidewell::Snake::Unlockable;

// A level whose completion the test sets by hand, so the unlock rule is seen apart from star records.
class HandLevel : public Level {
 public:
  using Level::Level;
  bool Completed() const override { return done; }
  bool done = false;
};

// Counts how often its state is asked for, to see where an examination stops.
class CountingItem : public Decorator {
 public:
  using Decorator::Decorator;
  // Dependencies are examined through this virtual call, so counting in the override shows which
  // of them were looked at.
  bool Unlocked() const override {
    ++asked;
    return Decorator::Unlocked();
  }
  // Mutable because the counted question is const.
  mutable int asked = 0;
};

class CountingLevel : public HandLevel {
 public:
  using HandLevel::HandLevel;
  // Completion dependencies are asked whether they are completed, not whether they are unlocked,
  // so this is the call to count for a level.
  bool Completed() const override {
    ++asked;
    return HandLevel::Completed();
  }
  mutable int asked = 0;
};

class Unlockables : public testing_support::World {
 protected:
  // Each call makes a new object. Its unlock is stored under its name, so two items with the same
  // name share one unlocked state.
  std::shared_ptr<Decorator> Item(const std::string& name) { return std::make_shared<Decorator>(name); }
  // The default of -1 separates a key that was never written from a stored 0.
  int Stored(const std::string& key) { return engine().GetPrefs().GetInt(key, -1); }
};

TEST_F(Unlockables, IndependentNeedsEveryDependencyUnlockedAndEveryCompletionDependencyCompleted) {
  auto unlocked = Item("Fence");
  unlocked->Unlock();
  auto locked = Item("Bench");
  auto always = Item("Sign");
  always->AlwaysUnlocked = true;
  auto done = std::make_shared<HandLevel>("Beach");
  done->done = true;
  auto undone = std::make_shared<HandLevel>("Harbour");
  auto openLevel = std::make_shared<HandLevel>("Park");  // no conditions: unlocked, not completed

  // Park shows the difference between the two lists: as a dependency it passes because it is
  // unlocked, as a completion dependency it fails because it is not completed. An empty entry in
  // either list counts as a condition that is not met, instead of being skipped.
  const struct {
    const char* name;
    std::vector<std::shared_ptr<Unlockable>> dependencies;
    std::vector<std::shared_ptr<Level>> completions;
    bool independent;
  } cases[] = {
      {"empty lists", {}, {}, true},
      {"all unlocked", {unlocked, always, openLevel}, {}, true},
      {"one locked among unlocked", {unlocked, locked, always}, {}, false},
      {"completed level", {}, {done}, true},
      {"unlocked but not completed level", {}, {openLevel}, false},
      {"met dependencies, one level not completed", {unlocked}, {done, undone}, false},
      {"empty dependency entry", {unlocked, nullptr}, {}, false},
      {"empty completion entry", {}, {nullptr}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same lists are given to a decorator and to a level, since both must follow one rule.
    // Both are new in each pass, so no conditions are left over.
    Decorator item("Probe");
    item.Dependencies = c.dependencies;
    item.CompletionDependencies = c.completions;
    EXPECT_EQ(item.Independent(), c.independent);
    HandLevel level("ProbeLevel");
    level.Dependencies = c.dependencies;
    level.CompletionDependencies = c.completions;
    EXPECT_EQ(level.Independent(), c.independent);
  }
}

TEST_F(Unlockables, IndependentStopsAtTheFirstFailureDependenciesFirst) {
  auto first = std::make_shared<CountingItem>("First");
  auto second = std::make_shared<CountingItem>("Second");
  auto level = std::make_shared<CountingLevel>("Level");
  Decorator item("Probe");
  item.Dependencies = {first, second};
  item.CompletionDependencies = {level};

  // First is locked, which settles the answer. Neither the rest of the dependency list nor the
  // completion list may be examined after that.
  EXPECT_FALSE(item.Independent());
  EXPECT_EQ(first->asked, 1);
  EXPECT_EQ(second->asked, 0) << "examination goes on past a failing dependency";
  EXPECT_EQ(level->asked, 0) << "completion dependencies are looked at before the dependency list";

  first->Unlock();
  second->Unlock();
  // With both dependencies unlocked the examination reaches the level. The result is still false,
  // now because the level is not completed.
  EXPECT_FALSE(item.Independent());
  EXPECT_EQ(level->asked, 1);
}

TEST_F(Unlockables, UnlockedReadsTheStoreUnlessAlwaysUnlocked) {
  const struct {
    const char* name;
    bool always;
    bool store;
    int stored;
    bool unlocked;
    bool canBeUnlocked;  // with empty lists and no cost
  } cases[] = {
      {"first launch", false, false, 0, false, true},
      {"stored 1", false, true, 1, true, false},
      {"stored 0", false, true, 0, false, true},
      {"any value but 0 counts", false, true, 2, true, false},
      {"negative value counts", false, true, -1, true, false},
      {"always unlocked, nothing stored", true, false, 0, true, false},
      {"always unlocked wins over a stored 0", true, true, 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A name of its own gives each case its own key, so a value stored by one cannot reach the
    // next.
    Decorator item(std::string("Item ") + c.name);
    item.AlwaysUnlocked = c.always;
    // Cases without a stored value leave the key absent, which has to read as locked just as a
    // stored 0 does.
    if (c.store) engine().GetPrefs().SetInt(item.UnlockedKey(), c.stored);
    EXPECT_EQ(item.Unlocked(), c.unlocked);
    // Without conditions or cost, an item can be unlocked exactly when it is not unlocked yet.
    EXPECT_EQ(item.CanBeUnlocked(), c.canBeUnlocked);
  }
}

TEST_F(Unlockables, UnlockStoresAndRaisesResetStoresZeroQuietly) {
  auto level = std::make_shared<HandLevel>("Harbour");  // never completed here
  Decorator item("Toxic");
  item.CompletionDependencies = {level};
  int raised = 0;
  item.UpdateState.AddListener([&] { ++raised; });

  // The unmet condition is a precondition of the test: Unlock does not check it, so a caller who
  // cares has to ask CanBeUnlocked first.
  ASSERT_FALSE(item.Independent());
  item.Unlock();
  EXPECT_EQ(Stored("Toxic.Unlocked"), 1) << "the unlock is stored though its conditions are not met";
  EXPECT_TRUE(item.Unlocked());
  EXPECT_FALSE(item.CanBeUnlocked());
  EXPECT_EQ(raised, 1);

  // The reset writes a 0 and does not remove the key; a removed key would read as -1 below.
  // Listeners are not told, so anything showing the item must refresh by other means.
  item.Reset();
  EXPECT_EQ(Stored("Toxic.Unlocked"), 0);
  EXPECT_FALSE(item.Unlocked());
  EXPECT_EQ(raised, 1) << "a reset raises nothing";

  Decorator always("Sign");
  always.AlwaysUnlocked = true;
  // The stored 0 has no effect on this item, because AlwaysUnlocked is considered ahead of the
  // store.
  always.Reset();
  EXPECT_TRUE(always.Unlocked());
}

TEST_F(Unlockables, AnUnlockSurvivesARestart) {
  Item("Fence")->Unlock();
  Step();
  Restart();
  // This is a new object that shares only its name with the one unlocked above, so the answer
  // comes from the store.
  EXPECT_TRUE(Item("Fence")->Unlocked());
}

TEST_F(Unlockables, CostIsAThresholdThatUnlockingLeavesInTheWallet) {
  auto make = [this](const std::string& name) {
    auto item = Item(name);
    // Assigning by index does not grow a vector, so this relies on a new decorator's cost already
    // having entries for these kinds.
    item->Cost[Tidewell::Snake::TrashIndex(Tidewell::Snake::TrashType::Paper)] = 50;
    item->Cost[Tidewell::Snake::TrashIndex(Tidewell::Snake::TrashType::Glass)] = 20;
    return item;
  };
  auto bench = make("Bench");
  auto fence = make("Fence");

  // Glass is plentiful, 100 against 20, so the single missing Paper alone must make the item
  // unaffordable. The cost has no part in Independent, which stays true.
  Economy::AddTrash(Tidewell::Snake::TrashType::Paper, 49);
  Economy::AddTrash(Tidewell::Snake::TrashType::Glass, 100);
  EXPECT_FALSE(bench->Affordable()) << "49 paper against 50";
  EXPECT_FALSE(bench->CanBeUnlocked());
  EXPECT_TRUE(bench->Independent());

  // The wallet is written directly to land exactly on the cost, 50 Paper at index 1 and 20 Glass
  // at index 3. Glass has to go down from 100 for that.
  engine().GetPrefs().SetInt("Trash[1].Current", 50);
  engine().GetPrefs().SetInt("Trash[3].Current", 20);
  EXPECT_TRUE(bench->Affordable()) << "equal to the cost is enough";
  EXPECT_TRUE(bench->CanBeUnlocked());

  bench->Unlock();
  // Nothing is deducted, so the cost works as a level to reach and not as a price. Fence costs the
  // same and can still be unlocked from the same amounts.
  EXPECT_EQ(Economy::GetTrash(Tidewell::Snake::TrashType::Paper), 50);
  EXPECT_EQ(Economy::GetTrash(Tidewell::Snake::TrashType::Glass), 20);
  EXPECT_FALSE(bench->CanBeUnlocked()) << "already unlocked";
  EXPECT_TRUE(bench->Affordable());
  EXPECT_TRUE(fence->CanBeUnlocked()) << "the same wallet serves a second item";
}

TEST_F(Unlockables, AffordableComparesEveryEntryOfTheCost) {
  Economy::AddTrash(Tidewell::Snake::TrashType::Organic, 5);
  Economy::AddTrash(Tidewell::Snake::TrashType::Toxic, 5);
  // The wallet holds 5 at index 0, 5 at index 6 and nothing in between. For {5, 1} the first entry
  // is met, but 0 of the second kind is short of 1. Kinds missing from a short list ask nothing.
  // An eighth entry belongs to no kind and is compared with 0, so 0 passes and 1 fails.
  const struct {
    const char* name;
    std::vector<int> cost;
    bool affordable;
  } cases[] = {
      {"all zeros", std::vector<int>(7, 0), true},
      {"empty cost", {}, true},
      {"first kind met", {5}, true},
      {"first kind short", {6}, false},
      {"last kind met", {0, 0, 0, 0, 0, 0, 5}, true},
      {"last kind short", {0, 0, 0, 0, 0, 0, 6}, false},
      {"short on a kind after a met one", {5, 1}, false},
      {"negative entry asks nothing", {-3, 0, -1}, true},
      {"eighth entry of 0", {0, 0, 0, 0, 0, 0, 0, 0}, true},
      {"eighth entry above 0 is never met", {0, 0, 0, 0, 0, 0, 0, 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Decorator item("Probe");
    item.Cost = c.cost;
    EXPECT_EQ(item.Affordable(), c.affordable);
    // The probe is locked and has no conditions, so the cost alone decides and both answers must
    // agree.
    EXPECT_EQ(item.CanBeUnlocked(), c.affordable);
  }
}

TEST_F(Unlockables, ADecoratorMovesThroughItsStates) {
  auto gate = std::make_shared<HandLevel>("Gate");
  // Gate is locked through a level that is not completed, which lets the test open and shut it
  // later with AlwaysUnlocked alone.
  gate->CompletionDependencies = {std::make_shared<HandLevel>("Start")};  // never completed: locked
  auto costly = [&](bool hidden) {
    auto item = Item(hidden ? "Hidden" : "Shown");
    item->HiddenWhileDependencyIsLocked = hidden;
    item->Dependencies = {gate};
    item->Cost[Tidewell::Snake::TrashIndex(Tidewell::Snake::TrashType::Metal)] = 10;
    return item;
  };
  auto hidden = costly(true);
  auto shown = costly(false);

  // The two items differ in name and in the hiding flag. Both wait for Gate, and only the flagged
  // one disappears while it is locked.
  EXPECT_FALSE(hidden->Visible()) << "hidden while its level is locked";
  EXPECT_TRUE(shown->Visible()) << "waiting, but listed";
  EXPECT_FALSE(shown->CanBeUnlocked());

  // The items are not told about this change; they examine Gate anew each time they are asked.
  gate->AlwaysUnlocked = true;
  EXPECT_TRUE(hidden->Visible()) << "visible once the level is unlocked";
  EXPECT_TRUE(hidden->Independent());
  // The wallet holds no Metal against a cost of 10, so being visible and independent is not
  // enough.
  EXPECT_FALSE(hidden->CanBeUnlocked()) << "though still unaffordable";

  Economy::AddTrash(Tidewell::Snake::TrashType::Metal, 10);
  EXPECT_TRUE(hidden->CanBeUnlocked());
  hidden->Unlock();
  // Shutting Gate again separates two sources: Unlocked comes from the stored value and stays
  // true, while Visible is worked out from the conditions and turns false.
  gate->AlwaysUnlocked = false;
  EXPECT_TRUE(hidden->Unlocked()) << "an unlocked item stays unlocked when its conditions fail";
  EXPECT_FALSE(hidden->Visible()) << "visibility follows the conditions alone";
}

TEST_F(Unlockables, AFreeItemWithNoConditionsIsAvailableFromTheFirstLaunchUntilUnlocked) {
  auto item = Item("Flag");
  EXPECT_TRUE(item->Visible());
  EXPECT_TRUE(item->CanBeUnlocked());
  Step(3);
  // Passing frames alone must not unlock a free item; that takes a call to Unlock.
  EXPECT_TRUE(item->CanBeUnlocked());
  item->Unlock();
  EXPECT_FALSE(item->CanBeUnlocked());
}

class Characters : public Unlockables {
 protected:
  // A null unlocker means that the figure is available from the start.
  CharacterTemplate Figure(const std::string& name, std::shared_ptr<Decorator> unlockedBy) {
    return {host::TemplateOf<Character>(name, [](host::Object& root) { root.AddComponent<Character>(); }),
            std::move(unlockedBy)};
  }
};

TEST_F(Characters, ACharacterIsAvailableWithoutAnUnlockerOrOnceItsUnlockerIs) {
  host::Object& object = engine().CreateObject("Rat");
  Character& character = object.AddComponent<Character>();
  EXPECT_TRUE(character.Unlocked());
  // The unlocker is examined at each question, so setting it locks the character at once and
  // unlocking the item frees it again.
  character.UnlockedBy = Item("RatItem");
  EXPECT_FALSE(character.Unlocked());
  character.UnlockedBy->Unlock();
  EXPECT_TRUE(character.Unlocked());
}

TEST_F(Characters, TheGroupBuildsItsLastAvailableCharacter) {
  auto lockedB = Item("B.Item");
  auto unlockedC = Item("C.Item");
  unlockedC->Unlock();
  CharacterType group("Rats");
  // The order decides: the search prefers later figures. B is locked and is passed over, and C
  // wins over A although A is available too.
  group.Characters = {Figure("A", nullptr), Figure("B", lockedB), Figure("C", unlockedC)};
  host::Object& container = engine().CreateObject("Container");

  EXPECT_TRUE(group.Unlocked());
  Character* c = group.Instantiate(&container);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetObject().Name(), "C");
  EXPECT_EQ(c->GetObject().Parent(), &container);
  EXPECT_EQ(c->UnlockedBy, unlockedC) << "the copy knows its unlocker";
  EXPECT_TRUE(c->Unlocked());

  // With C locked again, and B locked all along, the group falls back to A. The call without a
  // container puts the copy at the top level.
  unlockedC->Reset();
  Character* a = group.Instantiate();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetObject().Name(), "A");
  EXPECT_EQ(a->GetObject().Parent(), nullptr);
  EXPECT_EQ(a->UnlockedBy, nullptr);

  CharacterType allLocked("Locked");
  // Both figures are locked by now, since the item named unlockedC was reset above.
  allLocked.Characters = {Figure("B", lockedB), Figure("C", unlockedC)};
  // The count is taken after the earlier copies were made, so a stray object built by the failing
  // call would show.
  const std::size_t objects = engine().ObjectCount();
  EXPECT_FALSE(allLocked.Unlocked());
  EXPECT_EQ(allLocked.Instantiate(&container), nullptr);
  EXPECT_EQ(engine().ObjectCount(), objects) << "nothing is built when nothing is available";

  CharacterType empty("Empty");
  // A group without figures counts as locked, as it has none to offer.
  EXPECT_FALSE(empty.Unlocked());
  EXPECT_EQ(empty.Instantiate(), nullptr);
}

}  // namespace
