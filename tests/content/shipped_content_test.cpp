// The shipped data itself: clean load, first-launch locks, rising stars, unlocks, achievements.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "content/load_content.h"
#include "game/presentation/frame_animation_player.h"
#include "game/progress/bonus_level.h"
#include "game/progress/economy.h"
#include "game/progress/snake_level.h"
#include "host/render.h"
#include "support/world.h"

namespace {

using Tidewell::Content::ContentData;
using Tidewell::Snake::BonusLevel;
using Tidewell::Snake::Character;
using Tidewell::Snake::Economy;
using Tidewell::Snake::FrameAnimationPlayer;
using Tidewell::Snake::Level;
using Tidewell::Snake::SnakeLevel;

// The files the game ships with, on a fresh store.
class ShippedContent : public testing_support::World {
 protected:
  // A fatal gtest assertion cannot be used in a constructor, so the result of the load is kept in
  // loaded and each test opens with ASSERT_TRUE(loaded) before it touches the data.
  ShippedContent() {
    loaded = Tidewell::Content::LoadGameContent(TIDEWELL_DATA_DIR, data, log());
    for (const auto& level : data.levels) {
      // Bonus levels fail the cast and are left out. The order of data.levels is kept, which the
      // star comparison between neighbours relies on.
      if (auto snake = std::dynamic_pointer_cast<SnakeLevel>(level)) snakeLevels.push_back(snake);
    }
  }

  static bool HasToxic(const Level& level) {
    return std::count(level.TrashTypes.begin(), level.TrashTypes.end(), Tidewell::Snake::TrashType::Toxic) >
           0;
  }

  ContentData data;
  bool loaded = false;
  // Shares its records with data.levels, so stars recorded through either are seen through both.
  std::vector<std::shared_ptr<SnakeLevel>> snakeLevels;
};

// The counts are lower bounds, so levels can be added without touching this test. The log is
// checked besides the result, so an error logged during a load that still returns true fails here.
TEST_F(ShippedContent, LoadsCleanlyWithAFullMap) {
  ASSERT_TRUE(loaded);
  EXPECT_EQ(log().Count(host::Log::Level::Error), 0);
  EXPECT_GE(snakeLevels.size(), 8u);
  const auto bonusCount = std::count_if(data.levels.begin(), data.levels.end(), [](const auto& l) {
    return dynamic_cast<const BonusLevel*>(l.get()) != nullptr;
  });
  EXPECT_GE(bonusCount, 2);
  for (const auto& level : data.levels) {
    SCOPED_TRACE(level->Name());
    EXPECT_FALSE(level->Title.empty());
    EXPECT_FALSE(level->SceneName.empty());
    EXPECT_NE(level->music, nullptr);
    if (auto* bonus = dynamic_cast<const BonusLevel*>(level.get())) {
      EXPECT_FALSE(bonus->MonsterManiaLocation().empty());
    }
  }
  for (const auto& snake : snakeLevels)
    EXPECT_NE(snake->characterType, nullptr) << snake->Name();
}

TEST_F(ShippedContent, OnlyTheFirstLevelIsOpenOnAFirstLaunch) {
  ASSERT_TRUE(loaded);
  ASSERT_FALSE(data.levels.empty());
  EXPECT_TRUE(data.levels.front()->Unlocked());
  for (std::size_t i = 1; i < data.levels.size(); ++i)
    EXPECT_FALSE(data.levels[i]->Unlocked()) << data.levels[i]->Name();
  // The store is fresh, so nothing has been completed yet.
  EXPECT_FALSE(data.levels.back()->Completed());
}

// Each of the three thresholds is compared with the same star of the snake level before it; bonus
// levels in between do not count. After a level with 10, 20, 30, the values 11, 21, 31 pass, while
// 15, 20, 40 fail on the second star.
TEST_F(ShippedContent, StarThresholdsRiseFromLevelToLevel) {
  ASSERT_TRUE(loaded);
  for (std::size_t i = 0; i < snakeLevels.size(); ++i) {
    const std::vector<int>& stars = snakeLevels[i]->MinStarTrash();
    SCOPED_TRACE(snakeLevels[i]->Name());
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_GT(stars[0], 0) << "a run with no trash earns no star";
    EXPECT_LT(stars[0], stars[1]);
    EXPECT_LT(stars[1], stars[2]);
    // The first level has no predecessor, and i - 1 would wrap round for an unsigned 0.
    if (i == 0) continue;
    // Its size was asserted in the previous pass, and a failure there would have ended the test,
    // so the three indexes below exist.
    const std::vector<int>& before = snakeLevels[i - 1]->MinStarTrash();
    for (int s = 0; s < 3; ++s)
      EXPECT_GT(stars[s], before[s]) << "star " << s + 1;
  }
}

TEST_F(ShippedContent, ToxicTrashComesOnlyInLaterLevelsLastInTheirList) {
  ASSERT_TRUE(loaded);
  auto toxicItem = data.FindUnlockItem("Toxic");
  ASSERT_NE(toxicItem, nullptr) << "the hero eats toxic trash only once the item named Toxic is unlocked";
  const auto firstToxic =
      std::find_if(data.levels.begin(), data.levels.end(), [](const auto& l) { return HasToxic(*l); });
  // Must come before firstToxic is dereferenced for its dependencies further down.
  ASSERT_NE(firstToxic, data.levels.end());
  // The division rounds down: with 9 levels the first toxic one may stand at index 4, the fifth on
  // the map, or later.
  EXPECT_GE(firstToxic - data.levels.begin(), static_cast<long>(data.levels.size() / 2));
  for (const auto& level : data.levels) {
    if (!HasToxic(*level)) continue;
    SCOPED_TRACE(level->Name());
    EXPECT_EQ(level->TrashTypes.back(), Tidewell::Snake::TrashType::Toxic) << "so it is drawn rarely";
    // The check of the last entry alone would accept a list that ends in Toxic twice, which would
    // make it more likely to be drawn.
    EXPECT_EQ(
        std::count(level->TrashTypes.begin(), level->TrashTypes.end(), Tidewell::Snake::TrashType::Toxic), 1);
  }
  // The first toxic level waits for the container, so a player meets toxic trash able to eat it.
  const auto& deps = (*firstToxic)->Dependencies;
  // Compares pointers, so the dependency has to be the very record FindUnlockItem returned, not
  // another one of the same name.
  EXPECT_NE(std::find(deps.begin(), deps.end(), toxicItem), deps.end());
}

TEST_F(ShippedContent, EveryLevelKindHasSeveralSprites) {
  ASSERT_TRUE(loaded);
  std::array<int, Tidewell::Snake::kTrashKinds> perKind{};
  // A sprite's name begins with the digit of its trash kind: "3_vase" adds one to perKind[3].
  for (const std::string& sprite : data.trashSprites)
    ++perKind[sprite[0] - '0'];
  for (int kind = 0; kind < Tidewell::Snake::kTrashKinds; ++kind)
    EXPECT_GE(perKind[kind], 3) << "kind " << kind;
}

TEST_F(ShippedContent, UnlockItemsGateLevelsAndCharacters) {
  ASSERT_TRUE(loaded);
  // True when at least one level lists the item among its dependencies.
  const auto gatesALevel = [&](const auto& item) {
    return std::any_of(data.levels.begin(), data.levels.end(), [&](const auto& level) {
      return std::find(level->Dependencies.begin(), level->Dependencies.end(), item) !=
             level->Dependencies.end();
    });
  };
  EXPECT_TRUE(std::any_of(data.unlockItems.begin(), data.unlockItems.end(), gatesALevel));
  EXPECT_TRUE(std::any_of(data.unlockItems.begin(), data.unlockItems.end(),
                          [](const auto& i) { return i->HiddenWhileDependencyIsLocked && !i->Visible(); }));
  EXPECT_TRUE(std::any_of(data.unlockItems.begin(), data.unlockItems.end(), [](const auto& i) {
    return i->Independent() && !i->Affordable();
  })) << "something to save up for from the start";

  // The hero's group: at least three characters, two of them unlocked by items, each at its own speed.
  auto heroes = snakeLevels.front()->characterType;
  ASSERT_NE(heroes, nullptr);
  ASSERT_GE(heroes->Characters.size(), 3u);
  int byItem = 0;
  std::set<float> speeds;
  // Goes over every character in the content, not just the entries of the heroes group.
  for (const auto& entry : data.characters) {
    if (entry.UnlockedBy) ++byItem;
    speeds.insert(entry.SpeedMultiplier);
  }
  EXPECT_GE(byItem, 2);
  // A set drops duplicates, so equal sizes mean distinct speeds: 1.0, 1.2 and 1.2 would leave two
  // entries for three characters and fail.
  EXPECT_EQ(speeds.size(), data.characters.size());
  EXPECT_TRUE(heroes->Unlocked()) << "a character is available from the start";
}

// Plays the map as a keen player would: every open level once a round, each run reaching three stars
// with its trash spread over the kinds it offers (toxic only once it can be eaten), a bonus game
// scoring ten of each kind, and every item bought as soon as it can be.
TEST_F(ShippedContent, PlayingOpensEveryLevelAndEveryItem) {
  ASSERT_TRUE(loaded);
  int rounds = 0;
  int lockedAfterFirstRound = 0;
  const auto allDone = [&] {
    return std::all_of(data.levels.begin(), data.levels.end(),
                       [](const auto& l) { return l->Completed(); }) &&
           std::all_of(data.unlockItems.begin(), data.unlockItems.end(),
                       [](const auto& i) { return i->Unlocked(); });
  };
  // The limit of 40 ends the loop when the content can no longer progress; allDone() is then asked
  // again below to report that.
  for (; rounds < 40 && !allDone(); ++rounds) {
    for (const auto& level : data.levels) {
      // Asked when the loop reaches the level, so a result recorded earlier in the same round can
      // already have opened it.
      if (!level->Unlocked()) continue;
      std::vector<Tidewell::Snake::TrashType> eaten;
      for (Tidewell::Snake::TrashType t : level->TrashTypes) {
        // A missing key reads as 0, so toxic trash stays out of the runs until the item has been
        // bought at the end of some round.
        if (t != Tidewell::Snake::TrashType::Toxic || engine().GetPrefs().GetInt("Toxic.Unlocked", 0) == 1)
          eaten.push_back(t);
      }
      std::array<int, Tidewell::Snake::kTrashKinds> counts{};
      if (auto* snake = dynamic_cast<SnakeLevel*>(level.get())) {
        const int total = snake->MinStarTrash().back();
        // The first kind also takes the remainder, so the counts add up to exactly the third
        // star's threshold: 100 over three kinds gives 34, 33 and 33.
        for (std::size_t i = 0; i < eaten.size(); ++i)
          counts[Tidewell::Snake::TrashIndex(eaten[i])] +=
              total / static_cast<int>(eaten.size()) + (i == 0 ? total % static_cast<int>(eaten.size()) : 0);
        snake->RecordStars(counts);
        EXPECT_EQ(snake->Stars(), 3);
      } else {
        for (Tidewell::Snake::TrashType t : eaten)
          counts[Tidewell::Snake::TrashIndex(t)] = 10;
        // The reference cast throws if a level is neither a snake nor a bonus level, so a new kind
        // of level cannot slip through unplayed.
        dynamic_cast<BonusLevel&>(*level).RecordCompletion();
      }
      for (int kind = 0; kind < Tidewell::Snake::kTrashKinds; ++kind)
        Economy::AddTrash(Tidewell::Snake::TrashFromIndex(kind), counts[kind]);
    }
    // Shopping comes after the round's trash is banked. Each item is judged just before it is
    // bought, on whatever the earlier purchases left.
    for (const auto& item : data.unlockItems) {
      if (item->CanBeUnlocked()) item->Unlock();
    }
    // Counted after the first round's purchases, so a level still locked here needs more than one
    // round of play.
    if (rounds == 0) {
      lockedAfterFirstRound = static_cast<int>(std::count_if(data.levels.begin(), data.levels.end(),
                                                             [](const auto& l) { return !l->Unlocked(); }));
    }
  }
  EXPECT_TRUE(allDone()) << "stuck after " << rounds << " rounds";
  // Repeats parts of allDone() one record at a time, so a failure names the level or item that is
  // stuck.
  for (const auto& level : data.levels)
    EXPECT_TRUE(level->Unlocked()) << level->Name();
  for (const auto& item : data.unlockItems)
    EXPECT_TRUE(item->Unlocked()) << item->Name();
  EXPECT_GT(lockedAfterFirstRound, 0) << "the map is a progression, not open at once";
}

TEST_F(ShippedContent, TheHerosGroupBuildsTheLastAvailableCharacterShowingItsSet) {
  ASSERT_TRUE(loaded);
  auto heroes = snakeLevels.front()->characterType;
  ASSERT_NE(heroes, nullptr);
  // ASSERT_NE returns without a value and so does not compile in a lambda that returns a pointer;
  // the callers assert on the result instead.
  const auto build = [&] {
    Character* c = heroes->Instantiate();
    EXPECT_NE(c, nullptr);
    return c;
  };
  Character* first = build();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->UnlockedBy) << "the character available from the start";

  // Unlock the item of the last character of the group: it takes precedence.
  const std::string lastName = data.characters.back().name;
  const auto* last = data.FindCharacter(lastName);
  ASSERT_NE(last, nullptr);
  ASSERT_NE(last->UnlockedBy, nullptr);
  // Unlocks the item directly, without earning any trash first.
  last->UnlockedBy->Unlock();
  Character* chosen = build();
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->UnlockedBy, last->UnlockedBy);
  EXPECT_FLOAT_EQ(chosen->SpeedMultiplier, last->SpeedMultiplier);

  auto* player = chosen->GetObject().GetComponentInChildren<FrameAnimationPlayer>();
  auto* renderer = chosen->GetObject().GetComponentInChildren<host::SpriteRenderer>();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(player->character, last->animationSet);
  // Before the first tick the figure already shows its idle frame at heading 180, time 0.
  EXPECT_EQ(renderer->Sprite(), last->animationSet->GetFrame("Idle", 180, 0));
  EXPECT_FALSE(renderer->Sprite().empty());
  // State 2 is expected to play "Walk"; the sprite is compared after Step() has let the player
  // run.
  chosen->SetState(2);
  chosen->SetAngle(90);
  Step();
  // Uses the player's own clock, since the step has moved its time on from 0.
  EXPECT_EQ(renderer->Sprite(), last->animationSet->GetFrame("Walk", 90, player->time));
  // Checks the name itself, because the comparison above takes its expected value from the same
  // GetFrame and would not notice a wrong direction there.
  EXPECT_NE(renderer->Sprite().find("Walk_Right"), std::string::npos) << renderer->Sprite();
}

TEST_F(ShippedContent, AchievementsCoverTheSnakeLevelsAndEveryKind) {
  ASSERT_TRUE(loaded);
  const auto& a = data.achievements;
  // Asserted first because the loop below indexes the list by kind.
  ASSERT_EQ(a.byTrashType.size(), static_cast<std::size_t>(Tidewell::Snake::kTrashKinds));
  // Entry k must read the same stored key under which the economy keeps the total of kind k.
  for (int kind = 0; kind < Tidewell::Snake::kTrashKinds; ++kind)
    EXPECT_EQ(a.byTrashType[kind].prefsKey, Economy::TotalKey(Tidewell::Snake::TrashFromIndex(kind)));
  EXPECT_FALSE(a.totalTrash.thresholds.empty());
  ASSERT_FALSE(a.allStars.empty());
  // A set of names, so a level listed by several achievements counts once.
  std::set<std::string> covered;
  for (const auto& all : a.allStars) {
    for (const auto& level : all.levels)
      covered.insert(level->Name());
  }
  EXPECT_EQ(covered.size(), snakeLevels.size())
      << "every snake level counts towards some all-stars achievement";
}

}  // namespace

namespace {

// An unlock item waits for a level whose hero group holds a character the item unlocks: the records
// must still go once nobody holds them, whether the content is dropped or replaced.
TEST(ContentLifetime, RecordsGoWithTheirLastHolder) {
  host::Log log;
  // Weak pointers watch the records without keeping them alive; a cycle of shared pointers among
  // the records would leave them unexpired.
  std::weak_ptr<Tidewell::Snake::Decorator> item;
  std::weak_ptr<Tidewell::Snake::Level> level;
  const auto load = [&](ContentData& data) {
    ASSERT_TRUE(Tidewell::Content::LoadGameContent(TIDEWELL_DATA_DIR, data, log));
    for (const auto& character : data.characters) {
      if (character.UnlockedBy) item = character.UnlockedBy;
    }
    // An unassigned weak pointer counts as expired, so without this the later checks would pass
    // with no item watched.
    ASSERT_FALSE(item.expired());
    level = data.levels.back();
  };
  {
    ContentData data;
    load(data);
    // Asked again outside the lambda, whose assertions return from the lambda alone. It also shows
    // that the content by itself keeps the item alive.
    ASSERT_FALSE(item.expired());
  }
  EXPECT_TRUE(item.expired());
  EXPECT_TRUE(level.expired());

  ContentData data;
  load(data);
  // Here the object lives on and its contents are replaced by assignment, whereas above the
  // records went with the end of the scope.
  data = ContentData();
  EXPECT_TRUE(item.expired());
  EXPECT_TRUE(level.expired());
}

}  // namespace
