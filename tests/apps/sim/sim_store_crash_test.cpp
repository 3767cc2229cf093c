// The runner killed at random instants leaves a whole store; a folder held by another program stops it.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/progress/economy.h"
#include "host/log.h"
#include "host/prefs.h"
#include "support/world.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Tidewell::Snake::Economy;

// One real tidewell-sim, its output in files beside the store.
class Runner {
 public:
  Runner(const fs::path& prefs, const fs::path& outDir, int id, std::uint64_t seed) {
    out_ = outDir / ("out-" + std::to_string(id));
    err_ = outDir / ("err-" + std::to_string(id));
    std::vector<std::string> args = {TIDEWELL_SIM_PROGRAM, "--json", "--prefs",
                                     prefs.string(),       "--seed", std::to_string(seed),
                                     "--max-seconds",      "20"};
    std::vector<char*> argv;
    for (std::string& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
  }
  bool Started() const { return pid_ > 0; }
  void Kill() const { ::kill(pid_, SIGKILL); }
  // The exit status, or -1 for a runner ended by a signal.
  int Wait() const {
    int status = 0;
    if (::waitpid(pid_, &status, 0) != pid_) return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Err() const { return Read(err_); }
  std::string Out() const { return Read(out_); }

 private:
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  pid_t pid_ = -1;
  fs::path out_, err_;
};

// The store holds one whole state a run can leave: it loads without a word, nothing was kept aside,
// the name is one the runner or the test wrote and every counter is one the game could have written.
void ExpectWholeStore(const fs::path& folder, const std::string& name) {
  // Runners killed before their first frame have not made the folder yet: nothing saved is a state too.
  if (!fs::exists(folder)) return;
  host::Log log;
  log.SetEcho(false);
  const host::Prefs p(log, folder);
  ASSERT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  // The start screen stores the field's text as it changes, so an empty name is a state too.
  const std::string stored = p.GetString("PlayerName");
  EXPECT_TRUE(stored.empty() || stored == name) << stored;
  for (int k = 0; k < Tidewell::Snake::kTrashKinds; ++k) {
    const int current = p.GetInt(Economy::CurrentKey(Tidewell::Snake::TrashFromIndex(k)));
    EXPECT_GE(current, 0);
    EXPECT_GE(p.GetInt(Economy::TotalKey(Tidewell::Snake::TrashFromIndex(k))), current);
  }
  for (const fs::directory_entry& e : fs::directory_iterator(folder))
    EXPECT_EQ(e.path().filename().string().find("broken"), std::string::npos) << e.path();
}

// Real runners, killed at random instants, alone and several at once on one folder.
TEST(SimStoreCrash, RunnersKilledAtRandomInstantsLeaveAWholeStore) {
  testing_support::TempFolder dir;
  const fs::path store = dir.Path() / "store";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> sleepMillis(0, 250);
  std::uniform_int_distribution<int> together(1, 3);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  int rounds = 0, kills = 0;
  while (rounds < 4 || std::chrono::steady_clock::now() < deadline) {
    SCOPED_TRACE("round " + std::to_string(rounds));
    std::vector<Runner> runners;
    for (int i = together(rng); i > 0; --i)
      runners.emplace_back(store, dir.Path(), i, rng());
    for (const Runner& r : runners)
      ASSERT_TRUE(r.Started());
    std::this_thread::sleep_for(std::chrono::milliseconds(sleepMillis(rng)));
    for (const Runner& r : runners)
      r.Kill();
    for (const Runner& r : runners) {
      const int status = r.Wait();
      kills += status == -1;
      // Ended by itself before the kill: a whole run, or one refused on a folder another one holds.
      if (status == 2) {
        EXPECT_NE(r.Err().find("is in use by another program"), std::string::npos) << r.Err();
      }
      EXPECT_TRUE(status == -1 || status == 0 || status == 2) << status << "\n" << r.Err();
    }
    ExpectWholeStore(store, "Bot");
    ASSERT_FALSE(HasFailure());
    ++rounds;
  }
  std::printf("[   info   ] %d rounds, %d runners killed\n", rounds, kills);
}

// While a program holds the folder, runners started on it all stop at once and the store stays as
// it is, byte for byte; once it lets go, the next runner saves its run.
TEST(SimStoreCrash, RunnersOnAFolderAnotherProgramHoldsStopWithTwo) {
  testing_support::TempFolder dir;
  const fs::path store = dir.Path() / "store";
  auto bytes = [&] {
    std::ifstream in(store / "prefs.dat", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  {
    host::Log log;
    host::Prefs holder(log, store);
    holder.SetString("PlayerName", "Ada");
    ASSERT_TRUE(holder.Flush());
    const std::string before = bytes();
    std::vector<Runner> runners;
    for (int i = 0; i < 3; ++i)
      runners.emplace_back(store, dir.Path(), i, 1 + i);
    for (const Runner& r : runners) {
      EXPECT_EQ(r.Wait(), 2) << r.Err();
      EXPECT_NE(r.Err().find("is in use by another program"), std::string::npos) << r.Err();
      EXPECT_EQ(r.Out(), "");
    }
    EXPECT_EQ(bytes(), before);
  }
  const Runner after(store, dir.Path(), 9, 4);
  EXPECT_EQ(after.Wait(), 0) << after.Err();
  EXPECT_NE(after.Out().find("\"saved\": true"), std::string::npos) << after.Out();
  ExpectWholeStore(store, "Ada");
}

}  // namespace
