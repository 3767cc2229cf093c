// The preferences folder lock: one store saves per folder, and killed writers leave a whole state.
#include <signal.h>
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

#include "host/log.h"
#include "host/prefs.h"
#include "support/world.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using Level = Log::Level;

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The game started twice, or the game and the runner: the second store on a folder must neither save
// over the first one's progress nor touch its files.
TEST(PrefsLock, ASecondStoreOnAFolderNeverSavesOverTheFirst) {
  testing_support::TempFolder dir;
  Log log;
  log.SetEcho(false);
  Prefs first(log, dir.Path());
  first.SetInt("coins", 5);
  ASSERT_TRUE(first.Flush());
  const std::string saved = Bytes(first.File());
  {
    Log log2;
    log2.SetEcho(false);
    Prefs second(log2, dir.Path());
    EXPECT_EQ(second.GetInt("coins"), 5) << "it still shows what was saved";
    second.SetInt("coins", 1);
    EXPECT_FALSE(second.Flush());
    EXPECT_FALSE(second.Flush());
    EXPECT_EQ(Bytes(first.File()), saved);
    EXPECT_TRUE(second.InUseElsewhere());
    EXPECT_FALSE(second.Claim());
    EXPECT_NE(second.SaveProblem(), "");
    ASSERT_EQ(log2.Count(Level::Error), 1) << "once, not every frame";
    EXPECT_NE(log2.Lines()[0].text.find("in use by another process"), std::string::npos);
    EXPECT_NE(first.TempFile(), second.TempFile());
  }
  first.SetInt("coins", 6);
  EXPECT_TRUE(first.Flush()) << "the holder keeps saving";
  EXPECT_FALSE(first.InUseElsewhere());
  EXPECT_EQ(first.SaveProblem(), "");
  Log log3;
  EXPECT_EQ(Prefs(log3, dir.Path()).GetInt("coins"), 6);
}

TEST(PrefsLock, TheLockGoesWithItsStoreAndAFreshFolderIsClaimedAtOnce) {
  testing_support::TempFolder dir;
  const fs::path folder = dir.Path() / "new";
  Log log;
  log.SetEcho(false);
  {
    Prefs first(log, folder);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(first.Claim());
    EXPECT_TRUE(fs::is_directory(folder));
    Prefs second(log, folder);
    EXPECT_FALSE(second.Claim());
  }
  Prefs later(log, folder);
  EXPECT_TRUE(later.Claim());
  EXPECT_FALSE(later.InUseElsewhere());
  EXPECT_EQ(log.Count(Level::Error), 0);
}

// A broken file seen by a store that does not hold the folder is not its to move aside.
TEST(PrefsLock, ABrokenFileIsKeptAsideOnlyByTheHolder) {
  testing_support::TempFolder dir;
  Log log;
  log.SetEcho(false);
  Prefs holder(log, dir.Path());
  std::ofstream(dir.Path() / "prefs.dat") << "TIDEWELL-PREFS 1\ngarbage";
  Prefs other(log, dir.Path());
  EXPECT_TRUE(fs::exists(dir.Path() / "prefs.dat"));
  EXPECT_FALSE(fs::exists(dir.Path() / "prefs.dat.broken-1"));
  EXPECT_EQ(log.Count(Level::Error), 1);
}

// Temporary files of processes that were killed are the holder's to clear; anything else in the folder
// is left alone.
TEST(PrefsLock, TheHolderClearsTemporaryFilesOfKilledProcesses) {
  testing_support::TempFolder dir;
  for (const char* name : {"prefs.dat.tmp", "prefs.dat.tmp-99999-0", "prefs.dat.tmp-1-7"})
    std::ofstream(dir.Path() / name) << "half";
  fs::create_directories(dir.Path() / "prefs.dat.tmp-5-5");
  std::ofstream(dir.Path() / "notes.tmp") << "mine";
  Log log;
  Prefs p(log, dir.Path());
  std::vector<std::string> left;
  for (const fs::directory_entry& e : fs::directory_iterator(dir.Path()))
    left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"notes.tmp", "prefs.dat.tmp-5-5"}));
}

// Several real processes on one folder, killed at random instants: only one of them ever writes, and the
// store always holds one whole state that never goes back.
[[noreturn]] void Child(const fs::path& folder, int reportFd) {
  Log log;
  log.SetEcho(false);
  Prefs p(log, folder);
  const char role = p.InUseElsewhere() ? 'l' : 'w';
  if (::write(reportFd, &role, 1) != 1) ::_exit(4);
  int counter = p.GetInt("counter");
  while (true) {
    ++counter;
    p.SetInt("counter", counter);
    p.SetInt("negated", -counter);
    p.SetString("blob",
                std::string(static_cast<std::size_t>(4000 + counter % 500), static_cast<char>(counter)));
    // A store locked out fails every flush; it goes on as a game would until it is killed.
    if (!p.Flush() && role == 'w') ::_exit(3);
  }
}

TEST(PrefsLock, SeveralWritersKilledAtRandomLeaveOneWholeState) {
  testing_support::TempFolder dir;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> sleepMicros(0, 4000);
  constexpr int kWriters = 3;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int rounds = 0, previous = 0;
  while (rounds < 20 || (std::chrono::steady_clock::now() < deadline && rounds < 300)) {
    SCOPED_TRACE("round " + std::to_string(rounds));
    std::vector<pid_t> pids;
    std::vector<int> reads;
    for (int w = 0; w < kWriters; ++w) {
      int fds[2];
      ASSERT_EQ(::pipe(fds), 0);
      std::fflush(nullptr);
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        ::close(fds[0]);
        Child(dir.Path(), fds[1]);
      }
      ::close(fds[1]);
      pids.push_back(pid);
      reads.push_back(fds[0]);
    }
    int writers = 0;
    for (int fd : reads) {
      char role = 0;
      ASSERT_EQ(::read(fd, &role, 1), 1) << "a child ended before it opened the store";
      writers += role == 'w';
      ::close(fd);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(sleepMicros(rng)));
    for (pid_t pid : pids)
      ::kill(pid, SIGKILL);
    for (pid_t pid : pids) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFSIGNALED(status)) << "a writer stopped by itself, status " << status;
    }
    EXPECT_EQ(writers, 1) << "exactly one process holds the folder";
    Log log;
    Prefs p(log, dir.Path());
    ASSERT_EQ(log.Count(Level::Error), 0) << log.Lines().front().text;
    const int counter = p.GetInt("counter");
    EXPECT_EQ(p.GetInt("negated"), -counter);
    EXPECT_EQ(p.GetString("blob").size(), counter ? static_cast<std::size_t>(4000 + counter % 500) : 0u);
    ASSERT_GE(counter, previous) << "the state went back";
    previous = counter;
    ++rounds;
  }
  std::printf("[   info   ] %d rounds of %d writers, final counter %d\n", rounds, kWriters, previous);
  for (const fs::directory_entry& e : fs::directory_iterator(dir.Path()))
    EXPECT_EQ(e.path().filename().string().find("broken"), std::string::npos) << e.path();
}

}  // namespace
}  // namespace host
