// Headless runs: the same seed gives the same run, deaths and attempts credited, and the program's exits.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "apps/sim/shipped_content.h"
#include "apps/sim/sim_session.h"
#include "content/load_content.h"
#include "content/scenes/arena_templates.h"
#include "game/arena/monster_spawner.h"
#include "game/arena/play_area.h"
#include "game/arena/snake_trash_spawner.h"
#include "game/progress/economy.h"
#include "host/prefs.h"
#include "support/world.h"

namespace {

using Tidewell::Sim::RunSummary;
using Tidewell::Sim::SimOptions;
using Tidewell::Sim::SimSession;
namespace Snake = Tidewell::Snake;

using sim_testing::Shipped;

// Each session gets a store of its own, so one run's records never reach another's. Most levels are
// locked on a first launch, so by default the store opens them all first.
std::unique_ptr<SimSession> Start(const testing_support::TempFolder& prefs, const std::string& level,
                                  std::uint64_t seed, double seconds, bool unlockAll = true) {
  SimOptions o;
  o.level = level;
  o.seed = seed;
  o.maxSeconds = seconds;
  o.prefs = prefs.Path().string();
  o.unlockAll = unlockAll;
  std::string error;
  auto s = SimSession::Start(o, Shipped(), error);
  EXPECT_TRUE(s) << error;
  return s;
}

std::string Play(const std::string& level, std::uint64_t seed, double seconds) {
  testing_support::TempFolder prefs;
  auto s = Start(prefs, level, seed, seconds);
  if (!s) return {};
  s->Play();
  return Tidewell::Sim::SummaryJson(s->Finish());
}

TEST(SimRun, OneSeedReplaysTheSameRunAndAnotherSeedPlaysAnother) {
  const std::string first = Play("Park", 3, 20);
  EXPECT_EQ(first, Play("Park", 3, 20));
  EXPECT_NE(first, Play("Park", 4, 20));
  const auto parsed = nlohmann::json::parse(first);
  EXPECT_GT(parsed["total"].get<int>(), 0) << "the bot eats";
  EXPECT_GT(parsed["frames"].get<int>(), 60) << first;
}

// The trash spawner's books, checked after every frame of a bot run on each authored level.
TEST(SimRun, TheTrashBooksHoldOnEveryFrameOfEveryLevel) {
  for (const auto& [name, layout] : Shipped()->layouts) {
    SCOPED_TRACE(name);
    testing_support::TempFolder prefs;
    auto s = Start(prefs, name, 11, 15);
    ASSERT_TRUE(s);
    const Snake::PlayArea* area = Snake::PlayArea::Instance();
    const Snake::SnakeTrashSpawner* spawner = Snake::SnakeTrashSpawner::Instance();
    ASSERT_TRUE(area && spawner);
    const auto& level = s->Level();
    const int usable = static_cast<int>(area->UsableCells().size());
    const int maximum = usable * level.maxTrash / 100;

    // The start: the level's share of the usable cells, rounded up, one item to a cell.
    const int preSpawned = (usable * level.preSpawnedTrash + 99) / 100;
    EXPECT_EQ(spawner->TrashCount(), preSpawned);
    for (const auto& items : spawner->RegisteredTrash())
      ASSERT_LE(items.size(), 1u) << "two pre-spawned items share a cell";

    int frame = 0;
    int before = spawner->TrashCount();
    int killsBefore = 0;
    auto check = [&] {
      ++frame;
      const auto& cells = spawner->RegisteredTrash();
      ASSERT_EQ(cells.size(), area->AllCells().size());
      std::set<int> free(spawner->FreeCells().begin(), spawner->FreeCells().end());
      ASSERT_EQ(free.size(), spawner->FreeCells().size()) << "frame " << frame << ": a key listed twice";
      int total = 0;
      for (int key = 0; key < static_cast<int>(cells.size()); ++key) {
        const auto& items = cells[static_cast<std::size_t>(key)];
        total += static_cast<int>(items.size());
        const bool shouldBeFree = area->IsCellFree(key) && items.empty();
        ASSERT_EQ(free.count(key) == 1, shouldBeFree) << "frame " << frame << ", cell " << key;
      }
      ASSERT_EQ(spawner->TrashCount(), total) << "frame " << frame;
      // Drops of dying monsters may overfill the field; regular spawns never do.
      const int kills = s->GetEngine().FindFirst<Tidewell::Sim::RunWitness>()->MonstersKilled();
      if (kills == killsBefore && spawner->TrashCount() > before) {
        ASSERT_LE(spawner->TrashCount(), maximum) << "frame " << frame;
      }
      before = spawner->TrashCount();
      killsBefore = kills;
    };
    s->Play(check);
    EXPECT_GT(frame, 60);
  }
}

// How a run ends, with something put right under the moving hero's head.
TEST(SimRun, ADeathIsNamedRecordedOnTheLevelAndCreditedToTheWallet) {
  struct Case {
    const char* death;
    std::function<void(SimSession&)> hazard;
    // Links to grow first, and let unfold behind the head, before the hazard is put down.
    int grow = 0;
  };
  auto putUnderHead = [](host::Object& o, SimSession& s) {
    o.SetPosition(s.GetHero().GetObject().Position());
  };
  const Case cases[] = {
      {"wall",
       [](SimSession& s) {
         host::Object& head = s.GetHero().GetObject();
         head.SetPosition({Snake::PlayArea::Instance()->size.x / 2, head.Position().y, 0});
       }},
      {"obstacle",
       [](SimSession& s) {
         // Beach's first rock covers x -7 to -5, y 8 to 10.
         s.GetHero().GetObject().SetPosition({-6, 9, 0});
       }},
      // A hero shorter than its neck would pass through other snakes.
      {"snake",
       [&](SimSession& s) {
         host::Engine& e = s.GetEngine();
         auto* link = e.Instantiate(Tidewell::Content::BodySegmentTemplate("x"),
                                    &Snake::MonsterSpawner::Instance()->GetObject());
         putUnderHead(link->GetObject(), s);
       },
       6},
      {"self",
       [&](SimSession& s) {
         Snake::SnakeSegment* link = s.GetHero().NextSegment();
         for (int i = 1; i < 6; ++i)
           link = link->NextSegment();
         putUnderHead(link->GetObject(), s);
       },
       8},
      {"toxic",
       [](SimSession& s) {
         const host::Vec3 at = s.GetHero().GetObject().Position();
         Snake::SnakeTrashSpawner::Instance()->SpawnInPosition(at, 0, 1, Snake::TrashType::Toxic);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.death);
    testing_support::TempFolder prefs;
    // A first launch, where toxic trash still kills. The camera's shake draws from the random source on
    // every frame, the menus' too, so the way to the level decides the run a seed gives: this seed's
    // run lets the hero grow its links unharmed.
    auto s = Start(prefs, "Beach", 5, 60, false);
    ASSERT_TRUE(s);
    for (int i = 0; i < 30; ++i)
      s->Step();
    Snake::Hero& hero = s->GetHero();

    // One link at a time, a little way apart, as eating grows it.
    for (int i = 0; i < c.grow; ++i) {
      hero.Grow(&hero, hero.tailTemplate);
      for (int k = 0; k < 12; ++k)
        s->Step();
    }
    ASSERT_FALSE(s->Finished()) << Tidewell::Sim::DeathName(s->FinishAttempt().death) << " after growing";
    ASSERT_TRUE(hero.IsMoving());
    const auto eaten = s->GetHero().Trash();
    c.hazard(*s);
    s->Step();
    ASSERT_TRUE(s->Finished());
    EXPECT_TRUE(s->GetHero().IsStuck());
    const RunSummary summary = s->Finish();
    EXPECT_STREQ(Tidewell::Sim::DeathName(summary.death), c.death);
    EXPECT_EQ(summary.trash, eaten);
    host::Prefs& store = s->GetEngine().GetPrefs();
    // A first best of nothing writes nothing; the record reads 0 either way.
    EXPECT_EQ(store.GetInt("Beach.BestTrashCount", 0), summary.total);
    EXPECT_TRUE(store.HasKey("Beach.Stars"));
    EXPECT_EQ(summary.best, summary.total);
    EXPECT_EQ(summary.wallet, summary.trash) << "the results screen credits a fresh wallet with the run";
    ASSERT_EQ(summary.attempts.size(), 1u);
    EXPECT_EQ(summary.attempts[0].death, summary.death);
    EXPECT_EQ(summary.attempts[0].trash, summary.trash);
    EXPECT_EQ(store.GetInt("InputStyle", -1), 0) << "the player's own steering style comes back";
  }
}

TEST(SimRun, ARunThatReachesTheTimeLimitRecordsNothing) {
  testing_support::TempFolder prefs;
  auto s = Start(prefs, "Beach", 5, 2);
  ASSERT_TRUE(s);
  s->Play();
  EXPECT_EQ(s->Frames(), 120);
  const RunSummary summary = s->Finish();
  EXPECT_EQ(summary.death, Tidewell::Sim::Death::Timeout);
  EXPECT_NEAR(summary.seconds, 2.0, 1e-5);
  EXPECT_FALSE(s->GetEngine().GetPrefs().HasKey("Beach.BestTrashCount"));
  EXPECT_EQ(summary.best, 0);
}

class SimProgram : public ::testing::Test {
 protected:
  int Run(std::vector<std::string> args) {
    out.clear();
    err.clear();
    return Tidewell::Sim::RunSimProgram(args, out, err);
  }
  testing_support::TempFolder prefs;
  std::string out, err;
};

TEST_F(SimProgram, ArgumentsThatCannotRunExitWithTwoAndAMessageOnStandardError) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--level", "Moon"},
       "tidewell-sim: unknown level \"Moon\"; the levels are: Beach, Park, Harbour, RecyclingYard"},
      {{"--level", "RecyclingYard"},
       "tidewell-sim: level \"RecyclingYard\" is locked: it opens when Harbour is completed; --unlock-all"},
      {{"--level", "ScrapHeap", "--unlock-all", "--continue-by-video", "1"},
       "tidewell-sim: level \"ScrapHeap\" is a bonus level: its results offer no rewarded video"},
      {{"--level", "Park", "--unlock-all", "--fingers", "2"},
       "tidewell-sim: options --fingers, --mouse and --accuracy are for the bonus bot, and the level to play "
       "is a snake level\n"},
      {{"--mouse"}, "tidewell-sim: options --fingers, --mouse and --accuracy are for the bonus bot"},
      {{"--level", "Park"},
       "tidewell-sim: level \"Park\" is locked: it opens when Beach is completed; --unlock-all stores the "
       "progress that opens every level\n"},
      {{"--level", "Harbour"},
       "tidewell-sim: level \"Harbour\" is locked: it opens when Park is completed and Bench is unlocked; "},
      {{"--seed", "x"}, "tidewell-sim: option --seed takes a whole number"},
      {{"--max-seconds", "1e19"},
       "tidewell-sim: option --max-seconds takes at most 1000000000 seconds (about 31 years), not \"1e19\"\n"
       "usage: tidewell-sim"},
      {{"--fast"}, "tidewell-sim: unknown option \"--fast\"\nusage: tidewell-sim [--level NAME]"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(args.front() + " " + args.back());
    std::vector<std::string> withPrefs = args;
    withPrefs.insert(withPrefs.end(), {"--prefs", prefs.Path().string()});
    EXPECT_EQ(Run(withPrefs), 2);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err.rfind(message, 0), 0u) << err;
  }
}

TEST_F(SimProgram, JsonIsExactlyOneObjectWithTheSummaryKeys) {
  ASSERT_EQ(Run({"--json", "--max-seconds", "3", "--seed", "9", "--prefs", prefs.Path().string()}), 0) << err;
  EXPECT_EQ(err, "");
  ASSERT_EQ(out.find('\n'), out.size() - 1) << "one line";
  const auto j = nlohmann::json::parse(out);
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it)
    keys.push_back(it.key());
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"attempts", "best", "death", "frames", "kind", "level", "log",
                                            "monsters_killed", "saved", "seconds", "seed", "stars", "total",
                                            "trash", "wallet"}));
  EXPECT_EQ(j["kind"], "snake");
  EXPECT_EQ(j["saved"], true);
  EXPECT_EQ(j["level"], "Beach") << "the first level of the map";
  EXPECT_EQ(j["seed"], 9);
  EXPECT_EQ(j["trash"].size(), 7u);
  EXPECT_EQ(j["wallet"].size(), 7u);
  const std::string first = out;
  testing_support::TempFolder other;
  ASSERT_EQ(Run({"--json", "--max-seconds", "3", "--seed", "9", "--prefs", other.Path().string()}), 0);
  EXPECT_EQ(out, first) << "byte for byte";

  ASSERT_EQ(Run({"--max-seconds", "1", "--prefs", prefs.Path().string()}), 0);
  EXPECT_EQ(out.rfind("level            Beach\n", 0), 0u) << out;
}

// Progress that cannot be kept is never reported as a run that went well.
TEST_F(SimProgram, AFolderThatCannotBeWrittenGivesSavedFalseAndExitThree) {
  std::ofstream(prefs.Path() / "file") << "not a folder";
  const std::string folder = (prefs.Path() / "file" / "prefs").string();
  for (const char* level : {"Beach", "RecyclingYard"}) {
    SCOPED_TRACE(level);
    ASSERT_EQ(Run({"--json", "--level", level, "--unlock-all", "--max-seconds", "2", "--prefs", folder}), 3)
        << err;
    EXPECT_EQ(nlohmann::json::parse(out)["saved"], false);
    EXPECT_NE(err.find("tidewell-sim: prefs: cannot save " + folder + "/prefs.dat"), std::string::npos)
        << err;
  }
  ASSERT_EQ(Run({"--max-seconds", "1", "--prefs", folder}), 3);
  EXPECT_NE(out.find("saved            no: progress was not kept\n"), std::string::npos) << out;
}

// A folder another program holds (the game, or a runner started twice) is refused before anything
// plays, and its store is left as it was.
TEST_F(SimProgram, AFolderInUseByAnotherProgramIsRefusedWithTwo) {
  host::Log log;
  host::Prefs holder(log, prefs.Path());
  holder.SetInt("Beach.Stars", 2);
  ASSERT_TRUE(holder.Flush());
  ASSERT_TRUE(holder.Claim());
  const std::string before = [&] {
    std::ifstream in(holder.File(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  EXPECT_EQ(Run({"--json", "--max-seconds", "2", "--prefs", prefs.Path().string()}), 2);
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "tidewell-sim: the preferences folder " + prefs.Path().string() +
                     " is in use by another program (the game or another tidewell-sim); give this run a "
                     "folder of its own with --prefs\n");
  std::ifstream in(holder.File(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

TEST_F(SimProgram, UnlockAllOpensALockedLevelAndLeavesTheCharactersLocked) {
  ASSERT_EQ(Run({"--json", "--max-seconds", "2", "--level", "Factory", "--unlock-all", "--prefs",
                 prefs.Path().string()}),
            0)
      << err;
  EXPECT_EQ(nlohmann::json::parse(out)["level"], "Factory");
  host::Log log;
  const host::Prefs stored(log, prefs.Path());
  EXPECT_EQ(stored.GetInt("Forest.Stars", 0), 1);
  EXPECT_EQ(stored.GetInt("Toxic.Unlocked", 0), 1);
  EXPECT_FALSE(stored.HasKey("FoxFriend.Unlocked"));
  EXPECT_FALSE(stored.HasKey("Factory.Unlocked")) << "a level is open by what it waits for, not by a flag";
}

// A first launch types the bot's name into the start screen; a later one finds a name and keeps it.
TEST_F(SimProgram, TheRunnerGivesANameOnlyWhenNoneIsStored) {
  ASSERT_EQ(Run({"--max-seconds", "1", "--prefs", prefs.Path().string()}), 0) << err;
  {
    host::Log log;
    EXPECT_EQ(host::Prefs(log, prefs.Path()).GetString("PlayerName", ""), "Bot");
  }
  testing_support::TempFolder named;
  {
    host::Log log;
    host::Prefs p(log, named.Path());
    p.SetString("PlayerName", "Ann");
    p.Flush();
  }
  ASSERT_EQ(Run({"--max-seconds", "1", "--prefs", named.Path().string()}), 0) << err;
  host::Log log;
  EXPECT_EQ(host::Prefs(log, named.Path()).GetString("PlayerName", ""), "Ann");
}

}  // namespace

namespace {

// The hero, moving, put on the right wall: a death the level flow takes up at once. A hero that died on
// the wall and goes on may slide along it, still touching it, so it is taken off it for a frame first;
// and after a continue nothing kills it until its grace is over.
void KillOnTheWall(SimSession& s) {
  for (int i = 0; i < 60 || (s.GetHero().Protected() && i < 600); ++i)
    s.Step();
  EXPECT_FALSE(s.GetHero().Protected());
  host::Object& head = s.GetHero().GetObject();
  head.SetPosition({0, 0, 0});
  s.Step();
  head.SetPosition({Snake::PlayArea::Instance()->size.x / 2, 0, 0});
  s.Step();
}

std::string ContinueThenReplay(const testing_support::TempFolder& prefs, RunSummary& summary) {
  SimOptions o;
  o.level = "Beach";
  o.seed = 4;
  o.prefs = prefs.Path().string();
  o.continueByVideo = 1;
  std::string error;
  auto s = SimSession::Start(o, Shipped(), error);
  EXPECT_TRUE(s) << error;
  if (!s) return {};
  KillOnTheWall(*s);
  EXPECT_TRUE(s->Finished());
  s->FinishAttempt();
  const host::Ref<Snake::Hero> hero = &s->GetHero();
  EXPECT_TRUE(s->ContinueByVideo(error)) << error;
  EXPECT_EQ(&s->GetHero(), hero.Get()) << "a continue keeps the hero";
  EXPECT_FALSE(s->Finished());
  KillOnTheWall(*s);
  s->FinishAttempt();
  EXPECT_TRUE(s->PlayAgain(error)) << error;
  EXPECT_FALSE(hero) << "playing again brings a new hero";
  KillOnTheWall(*s);
  summary = s->Finish();
  return Tidewell::Sim::SummaryJson(summary);
}

TEST(SimRun, AContinueAndAReplayAreAttemptsOfTheirOwnAndEachCreditsTheWallet) {
  testing_support::TempFolder prefs;
  RunSummary summary;
  const std::string json = ContinueThenReplay(prefs, summary);
  ASSERT_EQ(summary.attempts.size(), 3u);
  std::array<int, Snake::kTrashKinds> credited{};
  for (const auto& a : summary.attempts) {
    EXPECT_EQ(a.death, Tidewell::Sim::Death::Wall);
    for (int k = 0; k < Snake::kTrashKinds; ++k)
      credited[k] += a.trash[k];
  }
  // The continue keeps the hero's counts, and the results after it credit them whole once more.
  for (int k = 0; k < Snake::kTrashKinds; ++k)
    EXPECT_GE(summary.attempts[1].trash[k], summary.attempts[0].trash[k]);
  EXPECT_EQ(summary.wallet, credited);
  EXPECT_EQ(summary.trash, summary.attempts[2].trash) << "the top level is the last attempt";
  EXPECT_EQ(summary.death, Tidewell::Sim::Death::Wall);

  auto count = [&](const std::string& line) {
    return std::count(summary.log.begin(), summary.log.end(), line);
  };
  EXPECT_EQ(count("Ads ContinueLevelByAds"), 1);
  EXPECT_EQ(count("Ads HandleUserEarnedReward"), 1);
  EXPECT_EQ(count("Ads ReplayCurrentLevel"), 1);
  EXPECT_EQ(count("Ads ExitToMenu"), 1) << "the session ends back at the menu";
  EXPECT_EQ(summary.log.front(), "Ads is initialized");
  for (const std::string& line : summary.log)
    EXPECT_EQ(line.rfind("Ads ", 0), 0u) << line;

  testing_support::TempFolder other;
  RunSummary again;
  EXPECT_EQ(ContinueThenReplay(other, again), json) << "byte for byte";
}

TEST_F(SimProgram, TheContinuesComeBeforeTheReplaysAndEachIsAnAttempt) {
  ASSERT_EQ(Run({"--json", "--seed", "2", "--max-seconds", "45", "--continue-by-video", "1", "--replays", "1",
                 "--prefs", prefs.Path().string()}),
            0)
      << err;
  const auto j = nlohmann::json::parse(out);
  ASSERT_GE(j["attempts"].size(), 1u);
  ASSERT_LE(j["attempts"].size(), 3u);
  const auto& attempts = j["attempts"];
  for (std::size_t i = 0; i + 1 < attempts.size(); ++i)
    EXPECT_NE(attempts[i]["death"], "timeout") << "only a death leads on";
  EXPECT_EQ(attempts.back()["death"], j["death"]);
  EXPECT_EQ(attempts.back()["total"], j["total"]);
  for (const auto& a : attempts) {
    std::vector<std::string> keys;
    for (auto it = a.begin(); it != a.end(); ++it)
      keys.push_back(it.key());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"death", "seconds", "stars", "total", "trash"}));
  }
  const auto& log = j["log"];
  const bool continued = std::find(log.begin(), log.end(), "Ads ContinueLevelByAds") != log.end();
  EXPECT_EQ(continued, attempts.size() >= 2) << out;
  const bool replayed = std::find(log.begin(), log.end(), "Ads ReplayCurrentLevel") != log.end();
  EXPECT_EQ(replayed, attempts.size() == 3) << out;
}

}  // namespace
