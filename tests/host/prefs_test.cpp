// The preferences store: round trips, defaults, the file format, broken files kept aside, crashes.
#include "host/prefs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "host/log.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using Level = Log::Level;

// A fresh folder per test, removed afterwards.
class TempDir {
 public:
  // The process id keeps test processes running side by side apart, and the counter separates
  // several folders within one process. The test name only helps a reader and is left out when no
  // test is running.
  TempDir() {
    static std::atomic<int> counter{0};
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "tidewell-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    if (info != nullptr) name += std::string("-") + info->name();
    path_ = fs::temp_directory_path() / name;
    std::error_code ec;
    // Clears what an earlier process with the same id may have left, so the test starts from an
    // empty folder.
    fs::remove_all(path_, ec);
    fs::create_directories(path_);
  }
  ~TempDir() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // A copy would delete the folder while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Binary mode keeps every byte as it is. A missing file reads as an empty string, so a caller who
// must tell the two apart has to check for existence too.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Returns void because ASSERT_TRUE needs it. A failed assertion leaves only this helper; the
// calling test runs on.
void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << p;
}

std::string Dump(const Log& log) {
  std::string s;
  for (const Log::Line& l : log.Lines()) {
    // Any level other than Error is shown as info.
    s += (l.level == Level::Error ? "[error] " : "[info] ") + l.text + "\n";
  }
  return s;
}

// Draws from the caller's generator, so the same seed and the same order of calls give the same
// bytes.
std::string RandomBytes(std::mt19937& rng, std::size_t n) {
  std::string s(n, '\0');
  for (char& c : s)
    c = static_cast<char>(rng() & 0xFFu);
  return s;
}

// Keys and values that a careless format would get wrong.
struct Awkward {
  std::vector<std::pair<std::string, int>> ints;
  std::vector<std::pair<std::string, std::string>> strings;
};

// Builds entries that break a format relying on separators: keys and values with spaces, line
// breaks, equals signs and zero bytes, an empty key, text shaped like a record or a trailer, the
// limits of int and a value of 1 MiB.
Awkward MakeAwkward() {
  Awkward a;
  a.ints = {{"zero", 0},      {"minus one", -1}, {"min", INT_MIN},
            {"max", INT_MAX}, {"=", 7},          {"i 3 abc 5\n", 12345}};
  // The letters step by 7 through the alphabet (a, h, o, v, c, ...), so a lost or shifted piece
  // shows up unless its length is a multiple of 26.
  std::string longValue;
  for (int i = 0; i < 1 << 20; ++i)
    longValue.push_back(static_cast<char>('a' + (i * 7) % 26));
  // The entry with zero bytes passes explicit lengths, 8 and 5, because a string built from a
  // plain literal would stop at the first zero.
  a.strings = {{"", "value of the empty key"},
               {"empty", ""},
               {"multi\nline key", "line 1\nline 2\n"},
               {"with spaces = and equals", "  lead and trail = "},
               {"größe-日本語", "🌊 tidewell ✓"},
               {std::string("nul\0byte", 8), std::string("\0\xff\x01\n\r", 5)},
               {"looks like a trailer", "x\nend 0 00000000\n"},
               {std::string(1000, 'k'), longValue}};
  return a;
}

// ---------------------------------------------------------------------------------------------------------
// Round trips and bookkeeping

TEST(PrefsTest, RoundTripAcrossRestart) {
  TempDir dir;
  Awkward a = MakeAwkward();
  {
    // The scope ends the first store before the second one opens the folder, as a restart would.
    Log log;
    Prefs p(log, dir.path());
    for (const auto& [k, v] : a.ints)
      p.SetInt(k, v);
    for (const auto& [k, v] : a.strings)
      p.SetString(k, v);
    // Visible at once, before any flush.
    for (const auto& [k, v] : a.ints)
      EXPECT_EQ(p.GetInt(k, 99), v) << k;
    for (const auto& [k, v] : a.strings)
      EXPECT_EQ(p.GetString(k, "dflt"), v) << k;
    EXPECT_TRUE(p.Dirty());
    EXPECT_TRUE(p.Flush());
    EXPECT_FALSE(p.Dirty());
    EXPECT_EQ(p.File(), dir.path() / "prefs.dat");
    EXPECT_TRUE(fs::is_regular_file(p.File()));
    EXPECT_TRUE(log.Lines().empty()) << Dump(log);
  }
  // A fresh log, so that a single line in it can only come from this second load.
  Log log;
  Prefs p(log, dir.path());
  EXPECT_TRUE(log.Lines().empty()) << Dump(log);
  EXPECT_FALSE(p.Dirty());
  for (const auto& [k, v] : a.ints) {
    EXPECT_TRUE(p.HasKey(k)) << k;
    // The fallback 99 is not among the stored numbers, so a lost entry cannot pass for a loaded
    // one.
    EXPECT_EQ(p.GetInt(k, 99), v) << k;
  }
  for (const auto& [k, v] : a.strings) {
    EXPECT_TRUE(p.HasKey(k)) << k;
    // The key is cut to 40 characters in the message because one of them is 1000 long.
    EXPECT_EQ(p.GetString(k, "dflt"), v) << k.substr(0, 40);
  }
  EXPECT_FALSE(p.HasKey("absent"));
}

TEST(PrefsTest, DefaultsForAbsentKeys) {
  TempDir dir;
  Log log;
  Prefs p(log, dir.path());
  EXPECT_FALSE(p.HasKey("absent"));
  EXPECT_EQ(p.GetInt("absent"), 0);
  EXPECT_EQ(p.GetInt("absent", -5), -5);
  EXPECT_EQ(p.GetString("absent"), "");
  EXPECT_EQ(p.GetString("absent", "fallback"), "fallback");
  // Asking for absent keys must not create them, or the store would have something to write here.
  EXPECT_FALSE(p.Dirty());
  EXPECT_TRUE(log.Lines().empty()) << Dump(log);
}

TEST(PrefsTest, WriteObserverSeesEveryWriteInOrderWithTheValueIn) {
  TempDir dir;
  Log log;
  Prefs p(log, dir.path());
  std::vector<std::string> seen;
  // The callback reads the store itself, so it passes only if the new value is already in place
  // when the observer runs. For a string entry GetInt falls back to -1, which is why the name
  // shows up as -1.
  p.onWrite = [&](const std::string& key) { seen.push_back(key + "=" + std::to_string(p.GetInt(key, -1))); };
  p.SetInt("b", 2);
  p.SetInt("a", 0);
  p.SetInt("b", 2);
  p.SetString("name", "Ana");
  p.SetString("name", "Ana");
  EXPECT_EQ(seen, (std::vector<std::string>{"b=2", "a=0", "b=2", "name=-1", "name=-1"}))
      << "unchanged values are writes too";
  ASSERT_TRUE(p.Flush());
  p.SetInt("b", 2);
  EXPECT_FALSE(p.Dirty()) << "an unchanged value still leaves nothing to write";
}

// A key holds one value of one kind. Setting the other kind replaces it, and reading the old kind
// then gives the default, both in memory and after a reload.
TEST(PrefsTest, KindReplacementPersists) {
  TempDir dir;
  {
    Log log;
    Prefs p(log, dir.path());
    p.SetInt("a", 5);
    p.SetString("a", "five");
    EXPECT_EQ(p.GetInt("a", -7), -7);
    EXPECT_EQ(p.GetString("a", "dflt"), "five");
    p.SetString("b", "six");
    p.SetInt("b", 6);
    EXPECT_EQ(p.GetString("b", "dflt"), "dflt");
    EXPECT_EQ(p.GetInt("b", -7), 6);
    // Overwriting with the same kind.
    p.SetInt("c", 1);
    p.SetInt("c", 2);
    p.SetString("d", "x");
    p.SetString("d", "y");
    EXPECT_TRUE(p.Flush());
  }
  Log log;
  Prefs p(log, dir.path());
  EXPECT_EQ(p.GetInt("a", -7), -7);
  EXPECT_EQ(p.GetString("a", "dflt"), "five");
  EXPECT_EQ(p.GetString("b", "dflt"), "dflt");
  EXPECT_EQ(p.GetInt("b", -7), 6);
  EXPECT_EQ(p.GetInt("c"), 2);
  EXPECT_EQ(p.GetString("d"), "y");
  EXPECT_TRUE(log.Lines().empty()) << Dump(log);
}

TEST(PrefsTest, FolderIsCreatedOnFirstWriteOnly) {
  TempDir dir;
  fs::path folder = dir.path() / "a" / "b" / "c";
  Log log;
  Prefs p(log, folder);
  EXPECT_FALSE(fs::exists(folder));
  // A flush with nothing to write succeeds and still leaves no folder behind.
  EXPECT_TRUE(p.Flush());  // nothing changed: nothing written
  EXPECT_FALSE(fs::exists(folder));
  p.SetInt("x", 1);
  EXPECT_TRUE(p.Dirty());
  EXPECT_TRUE(p.Flush());
  EXPECT_TRUE(fs::is_regular_file(folder / "prefs.dat"));
  // After a successful flush the temporary file is gone, leaving just the finished one.
  EXPECT_FALSE(fs::exists(p.TempFile()));
  EXPECT_TRUE(log.Lines().empty()) << Dump(log);
}

TEST(PrefsTest, DirtyTracksChangesSinceTheLastWrite) {
  TempDir dir;
  Log log;
  Prefs p(log, dir.path());
  p.SetInt("x", 1);
  p.SetString("s", "v");
  EXPECT_TRUE(p.Flush());
  EXPECT_FALSE(p.Dirty());
  p.SetInt("x", 1);  // same value
  p.SetString("s", "v");
  EXPECT_FALSE(p.Dirty());
  // The kind is part of the comparison: a store that compared only the text would miss this change
  // and lose it at the next restart.
  p.SetString("x", "1");  // same text, other kind: a change
  EXPECT_TRUE(p.Dirty());
  EXPECT_TRUE(p.Flush());
  EXPECT_FALSE(p.Dirty());
  EXPECT_TRUE(p.Flush());
}

// The two stores reach the same state by different routes, with another order, an overwritten
// number and a key that changes kind. Equal files show that neither the order nor the history of
// the writes gets into the bytes.
TEST(PrefsTest, EqualStateGivesEqualBytes) {
  TempDir dir;
  Log log;
  fs::path f1 = dir.path() / "one";
  fs::path f2 = dir.path() / "two";
  {
    Prefs p(log, f1);
    p.SetInt("b", 2);
    p.SetString("a", "x");
    p.SetInt("c", 3);
    EXPECT_TRUE(p.Flush());
  }
  {
    Prefs p(log, f2);
    p.SetInt("c", 30);
    p.SetInt("a", 0);
    p.SetString("a", "x");
    p.SetInt("c", 3);
    p.SetInt("b", 2);
    EXPECT_TRUE(p.Flush());
  }
  EXPECT_EQ(ReadFile(f1 / "prefs.dat"), ReadFile(f2 / "prefs.dat"));
}

TEST(PrefsTest, LeftoverTemporaryFileDoesNotConfuseALoad) {
  TempDir dir;
  {
    Log log;
    Prefs p(log, dir.path());
    p.SetInt("coins", 12);
    EXPECT_TRUE(p.Flush());
  }
  // What a crash in the middle of a write leaves behind: a half-written temporary file.
  std::string valid = ReadFile(dir.path() / "prefs.dat");
  // Half of a valid file starts with a good header, so it would be tempting to read if the loader
  // ever looked at temporary files.
  WriteFile(dir.path() / "prefs.dat.tmp", valid.substr(0, valid.size() / 2));
  Log log;
  Prefs p(log, dir.path());
  EXPECT_TRUE(log.Lines().empty()) << Dump(log);
  EXPECT_EQ(p.GetInt("coins"), 12);
  p.SetInt("coins", 13);
  EXPECT_TRUE(p.Flush());
  EXPECT_FALSE(fs::exists(dir.path() / "prefs.dat.tmp"));
  Log log2;
  // Opened while the first store is still alive; reading the saved state does not need the folder
  // lock.
  Prefs q(log2, dir.path());
  EXPECT_EQ(q.GetInt("coins"), 13);
  EXPECT_TRUE(log2.Lines().empty()) << Dump(log2);
}

// The documented format, written by hand: it pins the bytes so later versions stay able to read them.
std::uint32_t TestCrc32(const std::string& bytes) {
  // Plain CRC-32, one bit at a time: the register starts with all bits set and is inverted at the
  // end. The text "123456789" gives cbf43926, a handy check after any edit.
  std::uint32_t c = 0xFFFFFFFFu;
  for (char ch : bytes) {
    // Without the cast, a byte above 127 would be sign-extended where char is signed and would
    // flip the upper 24 bits as well.
    c ^= static_cast<unsigned char>(ch);
    for (int k = 0; k < 8; ++k)
      c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

// The checksum covers the body up to, but not including, the trailer line, and is padded to eight
// lowercase hex digits. The count is taken from the caller and not worked out, so a test can pass
// a wrong one under a right checksum.
std::string WithTrailer(const std::string& body, int count) {
  char crc[16];
  std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(TestCrc32(body)));
  return body + "end " + std::to_string(count) + " " + crc + "\n";
}

TEST(PrefsTest, HandWrittenFileInTheDocumentedFormatLoads) {
  TempDir dir;
  // The number after the kind is the length of the key, and a string has the length of its value
  // too: "two\nlines" is 3 + 1 + 5 = 9 bytes, with the line break inside the value. The entries
  // are in key order.
  const std::string body = "TIDEWELL-PREFS 1\ni 5 coins 250\ns 4 name 9 two\nlines\n";
  WriteFile(dir.path() / "prefs.dat", WithTrailer(body, 2));
  {
    Log log;
    Prefs p(log, dir.path());
    EXPECT_TRUE(log.Lines().empty()) << Dump(log);
    EXPECT_EQ(p.GetInt("coins"), 250);
    EXPECT_EQ(p.GetString("name"), "two\nlines");
    // What the store writes for the same state is the same bytes.
    p.SetInt("coins", 0);
    p.SetInt("coins", 250);
    EXPECT_TRUE(p.Flush());
    EXPECT_EQ(ReadFile(p.File()), WithTrailer(body, 2));
  }
  // A right checksum does not save a wrong entry count, unsorted keys or a non-canonical number.
  int n = 1;
  // Besides the wrong counts and the unsorted pair, the list has a repeated key, a leading zero in
  // a value (07) and in a length (01), and 2147483648, one more than an int can hold.
  for (const std::string& bad :
       {WithTrailer(body, 3), WithTrailer(body, 1), WithTrailer("TIDEWELL-PREFS 1\ni 1 b 1\ni 1 a 1\n", 2),
        WithTrailer("TIDEWELL-PREFS 1\ni 1 a 1\ni 1 a 2\n", 2),
        WithTrailer("TIDEWELL-PREFS 1\ni 1 a 07\n", 1),
        WithTrailer("TIDEWELL-PREFS 1\ni 1 a 2147483648\n", 1),
        WithTrailer("TIDEWELL-PREFS 1\ns 1 a 01 x\n", 1)}) {
    SCOPED_TRACE(bad);
    Log log;
    log.SetEcho(false);
    WriteFile(dir.path() / "prefs.dat", bad);
    Prefs p(log, dir.path());
    EXPECT_EQ(log.Count(Level::Error, p.File().string()), 1) << Dump(log);
    // The files kept aside earlier stay in the folder, so the expected number goes up by one with
    // each bad file.
    EXPECT_TRUE(fs::exists(dir.path() / ("prefs.dat.broken-" + std::to_string(n++))));
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_FALSE(p.HasKey("coins"));
  }
  // An empty store is a valid file too.
  WriteFile(dir.path() / "prefs.dat", WithTrailer("TIDEWELL-PREFS 1\n", 0));
  Log log;
  Prefs p(log, dir.path());
  EXPECT_TRUE(log.Lines().empty()) << Dump(log);
}

// ---------------------------------------------------------------------------------------------------------
// Unreadable files

std::string MakeValidFile(const fs::path& folder) {
  Log log;
  Prefs p(log, folder);
  p.SetInt("coins", 1200);
  p.SetInt("level", -3);
  p.SetString("name", "Ada Lovelace");
  p.SetString("multi", "a\nb\n");
  p.SetString("trick", "x\nend 0 00000000\n");
  p.SetString("", "");
  EXPECT_TRUE(p.Flush());
  std::string bytes = ReadFile(p.File());
  fs::remove(p.File());
  return bytes;
}

// Loads `bytes` as the prefs file in `folder` and checks that it is logged once, kept aside as
// prefs.dat.broken-<n> and that the store starts empty.
void ExpectUnreadable(const fs::path& folder, const std::string& bytes, int n) {
  fs::path file = folder / "prefs.dat";
  WriteFile(file, bytes);
  Log log;
  log.SetEcho(false);
  Prefs p(log, folder);
  EXPECT_EQ(log.Lines().size(), 1u) << Dump(log);
  EXPECT_EQ(log.Count(Level::Error), 1) << Dump(log);
  EXPECT_EQ(log.Count(Level::Error, file.string()), 1) << Dump(log);
  fs::path aside = folder / ("prefs.dat.broken-" + std::to_string(n));
  EXPECT_TRUE(log.Contains(aside.string())) << Dump(log);
  EXPECT_TRUE(fs::is_regular_file(aside)) << aside;
  // The damaged bytes must survive unchanged, since the copy kept aside is all that remains of the
  // player's data.
  EXPECT_EQ(ReadFile(aside), bytes);
  EXPECT_FALSE(fs::exists(file));
  // These are the keys written by MakeValidFile; one of them turning up would mean that part of a
  // broken file was taken over.
  for (const char* key : {"coins", "level", "name", "multi", "trick", ""})
    EXPECT_FALSE(p.HasKey(key)) << key;
  // Starting empty after a bad file is not a change, so a flush alone would not put an empty file
  // in its place.
  EXPECT_FALSE(p.Dirty());
}

TEST(PrefsTest, TruncatedFileAtEveryOffsetIsKeptAside) {
  TempDir dir;
  std::string valid = MakeValidFile(dir.path() / "source");
  ASSERT_GT(valid.size(), 40u);
  // One folder for all offsets, so every kept-aside file must get a new name next to the earlier ones.
  fs::path folder = dir.path() / "load";
  fs::create_directories(folder);
  // The full length is left out because that file is valid. Length 0 ends up as broken-1 and
  // length 10 as broken-11, hence the + 1.
  for (std::size_t len = 0; len < valid.size(); ++len) {
    SCOPED_TRACE("truncated to " + std::to_string(len) + " of " + std::to_string(valid.size()) + " bytes");
    ExpectUnreadable(folder, valid.substr(0, len), static_cast<int>(len) + 1);
    // Stops at the first failure; otherwise one fault would shift the numbering and fail every
    // later offset too.
    if (HasFatalFailure() || HasNonfatalFailure()) return;
  }
  // Earlier kept-aside files are intact.
  EXPECT_EQ(ReadFile(folder / "prefs.dat.broken-1"), "");
  EXPECT_EQ(ReadFile(folder / "prefs.dat.broken-11"), valid.substr(0, 10));
  // The whole file loads.
  WriteFile(folder / "prefs.dat", valid);
  Log log;
  Prefs p(log, folder);
  EXPECT_TRUE(log.Lines().empty()) << Dump(log);
  EXPECT_EQ(p.GetInt("coins"), 1200);
  EXPECT_EQ(p.GetInt("level"), -3);
  EXPECT_EQ(p.GetString("name"), "Ada Lovelace");
  EXPECT_EQ(p.GetString("multi"), "a\nb\n");
  EXPECT_EQ(p.GetString("trick"), "x\nend 0 00000000\n");
  EXPECT_TRUE(p.HasKey(""));
}

TEST(PrefsTest, RandomAndCorruptedBytesAreKeptAside) {
  TempDir dir;
  std::string valid = MakeValidFile(dir.path() / "source");
  fs::path folder = dir.path() / "load";
  fs::create_directories(folder);
  // A fixed seed, so a failing file number means the same bytes in the next run.
  std::mt19937 rng(20240607);
  std::vector<std::string> damaged;
  // The header line is 17 bytes long, so 16 and 17 lie right at its edge, while the larger sizes
  // go well past it.
  for (std::size_t size : {1u, 2u, 16u, 17u, 64u, 100u, 1000u, 4096u, 65536u}) {
    damaged.push_back(RandomBytes(rng, size));
  }
  // A right header with garbage after it.
  for (std::size_t size : {0u, 1u, 30u, 500u})
    damaged.push_back("TIDEWELL-PREFS 1\n" + RandomBytes(rng, size));
  damaged.push_back(valid + "x");                              // data after the trailer
  damaged.push_back(valid + valid);                            // two files
  // Dropping the first 17 bytes removes the old header line, so only the version differs from a
  // valid file.
  damaged.push_back("TIDEWELL-PREFS 2\n" + valid.substr(17));  // unknown version
  // Every single changed byte.
  for (std::size_t i = 0; i < valid.size(); ++i) {
    std::string s = valid;
    // The mask lies between 1 and 255. A mask of 0 would leave the byte as it was, and the file
    // would load.
    s[i] = static_cast<char>(s[i] ^ static_cast<char>(1 + rng() % 255));
    damaged.push_back(s);
  }
  int n = 1;
  for (const std::string& bytes : damaged) {
    SCOPED_TRACE("damaged file #" + std::to_string(n));
    ExpectUnreadable(folder, bytes, n);
    ++n;
    if (HasFatalFailure() || HasNonfatalFailure()) return;
  }
}

TEST(PrefsTest, KeptAsideFilesAreNeverOverwritten) {
  TempDir dir;
  WriteFile(dir.path() / "prefs.dat.broken-1", "first");
  WriteFile(dir.path() / "prefs.dat.broken-2", "second");
  // Numbers 1 and 2 are taken, so the new file must get 3.
  ExpectUnreadable(dir.path(), "garbage", 3);
  EXPECT_EQ(ReadFile(dir.path() / "prefs.dat.broken-1"), "first");
  EXPECT_EQ(ReadFile(dir.path() / "prefs.dat.broken-2"), "second");
}

TEST(PrefsTest, DirectoryInPlaceOfTheFileIsKeptAside) {
  TempDir dir;
  // The inner folder makes the directory non-empty, and finding it again afterwards shows that it
  // was moved whole and not emptied.
  fs::create_directories(dir.path() / "prefs.dat" / "inner");
  Log log;
  log.SetEcho(false);
  Prefs p(log, dir.path());
  EXPECT_EQ(log.Count(Level::Error), 1) << Dump(log);
  EXPECT_EQ(log.Count(Level::Error, p.File().string()), 1) << Dump(log);
  EXPECT_TRUE(fs::is_directory(dir.path() / "prefs.dat.broken-1" / "inner"));
  p.SetInt("x", 4);
  EXPECT_TRUE(p.Flush());
  Log log2;
  Prefs q(log2, dir.path());
  EXPECT_EQ(q.GetInt("x"), 4);
  EXPECT_TRUE(log2.Lines().empty()) << Dump(log2);
}

// ---------------------------------------------------------------------------------------------------------
// Failing writes. The tests run as root, so permissions stop nothing: the obstacles here stop root too.

TEST(PrefsTest, DirectoryInTheWayOfTheTemporaryFile) {
  TempDir dir;
  Log log;
  log.SetEcho(false);
  Prefs p(log, dir.path());
  // The path is asked for once and reused, so the obstacle can be set up and cleared in the same
  // place for both failure streaks.
  const fs::path temp = p.TempFile();
  p.SetInt("coins", 42);
  p.SetString("name", "Ada");
  fs::create_directories(temp / "blocker");
  // Flush is called again and again, as a game does every frame. Each call must fail and keep the
  // changes, yet the whole streak gives one log line.
  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_FALSE(p.Flush());
    EXPECT_TRUE(p.Dirty());
  }
  p.SetInt("coins", 43);  // changes during the failure streak stay in memory too
  EXPECT_FALSE(p.Flush());
  EXPECT_EQ(log.Count(Level::Error), 1) << Dump(log);
  EXPECT_EQ(log.Count(Level::Error, p.File().string()), 1) << Dump(log);
  EXPECT_EQ(p.GetInt("coins"), 43);
  EXPECT_EQ(p.GetString("name"), "Ada");
  EXPECT_FALSE(fs::exists(p.File()));
  EXPECT_TRUE(fs::is_directory(temp / "blocker"));  // not ours to remove

  fs::remove_all(temp);
  EXPECT_TRUE(p.Flush());
  EXPECT_FALSE(p.Dirty());
  EXPECT_EQ(log.Count(Level::Error), 1) << Dump(log);
  // The first success after a failure streak is logged once as well, at Info level.
  EXPECT_EQ(log.Count(Level::Info, p.File().string()), 1) << Dump(log);
  {
    Log log2;
    Prefs q(log2, dir.path());
    EXPECT_TRUE(log2.Lines().empty()) << Dump(log2);
    EXPECT_EQ(q.GetInt("coins"), 43);
    EXPECT_EQ(q.GetString("name"), "Ada");
  }

  // A new failure streak is logged again, once, and the old file stays whole meanwhile.
  fs::create_directories(temp);
  p.SetInt("coins", 44);
  // The success in between ended the first streak, so this failure adds one new error, and the
  // second call adds none.
  EXPECT_FALSE(p.Flush());
  EXPECT_FALSE(p.Flush());
  EXPECT_EQ(log.Count(Level::Error), 2) << Dump(log);
  {
    Log log2;
    Prefs q(log2, dir.path());
    EXPECT_TRUE(log2.Lines().empty()) << Dump(log2);
    // The value 44 exists only in memory, so another store still reads the last one that was
    // written.
    EXPECT_EQ(q.GetInt("coins"), 43);
  }
  fs::remove_all(temp);
  EXPECT_TRUE(p.Flush());
  Log log3;
  Prefs q(log3, dir.path());
  EXPECT_EQ(q.GetInt("coins"), 44);
}

TEST(PrefsTest, FolderUnderARegularFileCannotBeCreated) {
  TempDir dir;
  fs::path blocker = dir.path() / "blocker";
  WriteFile(blocker, "not a folder");
  // The parent of this folder is a regular file, so creating the folder fails whatever rights the
  // process has.
  fs::path folder = blocker / "data";
  Log log;
  log.SetEcho(false);
  Prefs p(log, folder);
  EXPECT_TRUE(log.Lines().empty()) << Dump(log);  // nothing saved yet is no error
  p.SetInt("coins", 7);
  p.SetString("name", "Grace");
  for (int frame = 0; frame < 4; ++frame)
    EXPECT_FALSE(p.Flush());
  EXPECT_TRUE(p.Dirty());
  EXPECT_EQ(log.Count(Level::Error), 1) << Dump(log);
  EXPECT_EQ(log.Count(Level::Error, p.File().string()), 1) << Dump(log);
  EXPECT_EQ(p.GetInt("coins"), 7);

  // With the file gone its name is free for a folder, and the next flush creates the whole path
  // and writes the changes held in memory.
  fs::remove(blocker);
  EXPECT_TRUE(p.Flush());
  EXPECT_FALSE(p.Dirty());
  EXPECT_EQ(log.Count(Level::Error), 1) << Dump(log);
  Log log2;
  Prefs q(log2, folder);
  EXPECT_TRUE(log2.Lines().empty()) << Dump(log2);
  EXPECT_EQ(q.GetInt("coins"), 7);
  EXPECT_EQ(q.GetString("name"), "Grace");
}

TEST(PrefsTest, FailedRenameRemovesTheTemporaryFile) {
  TempDir dir;
  Log log;
  log.SetEcho(false);
  Prefs p(log, dir.path());
  // The obstacle is put in place only after the store has opened; a directory found while loading
  // would be moved aside instead.
  p.SetInt("coins", 9);
  // A non-empty directory where the file goes: the rename over it fails.
  fs::create_directories(p.File() / "inner");
  EXPECT_FALSE(p.Flush());
  EXPECT_FALSE(p.Flush());
  EXPECT_TRUE(p.Dirty());
  EXPECT_EQ(log.Count(Level::Error), 1) << Dump(log);
  EXPECT_EQ(log.Count(Level::Error, p.File().string()), 1) << Dump(log);
  // The temporary file had been written by the time the rename failed, so it has to be cleared up
  // on this path too.
  EXPECT_FALSE(fs::exists(p.TempFile()));
  fs::remove_all(p.File());
  EXPECT_TRUE(p.Flush());
  Log log2;
  Prefs q(log2, dir.path());
  EXPECT_TRUE(log2.Lines().empty()) << Dump(log2);
  EXPECT_EQ(q.GetInt("coins"), 9);
}

// ---------------------------------------------------------------------------------------------------------
// Where the store lives

class EnvGuard {
 public:
  // Takes down the variables before the test changes them. An empty optional stands for a variable
  // that was not set, which differs from one set to an empty text.
  explicit EnvGuard(std::vector<std::string> names) : names_(std::move(names)) {
    for (const std::string& n : names_) {
      const char* v = std::getenv(n.c_str());
      saved_.push_back(v != nullptr ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  // Puts each variable back by its index in the two parallel lists, and removes those that did not
  // exist before. The environment belongs to the whole process, so later tests would otherwise see
  // the changed values.
  ~EnvGuard() {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (saved_[i]) {
        ::setenv(names_[i].c_str(), saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(names_[i].c_str());
      }
    }
  }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

 private:
  std::vector<std::string> names_;
  std::vector<std::optional<std::string>> saved_;
};

TEST(PrefsTest, ResolveFolderPrecedence) {
  EnvGuard guard({"TIDEWELL_DATA_DIR", "XDG_DATA_HOME", "HOME"});
  ::setenv("TIDEWELL_DATA_DIR", "/env/data", 1);
  ::setenv("XDG_DATA_HOME", "/xdg", 1);
  ::setenv("HOME", "/home/player", 1);
  // The order of choice is the argument, TIDEWELL_DATA_DIR, XDG_DATA_HOME, HOME and finally a
  // folder below the current one. The argument and TIDEWELL_DATA_DIR are used as they stand; the
  // other two get a subfolder added. The steps below take away one source at a time.
  EXPECT_EQ(Prefs::ResolveFolder("/cmd/line"), fs::path("/cmd/line"));
  EXPECT_EQ(Prefs::ResolveFolder("relative dir"), fs::path("relative dir"));
  EXPECT_EQ(Prefs::ResolveFolder(""), fs::path("/env/data"));
  ::setenv("TIDEWELL_DATA_DIR", "", 1);  // set but empty counts as unset
  EXPECT_EQ(Prefs::ResolveFolder(""), fs::path("/xdg/tidewell"));
  ::unsetenv("TIDEWELL_DATA_DIR");
  EXPECT_EQ(Prefs::ResolveFolder(""), fs::path("/xdg/tidewell"));
  ::setenv("XDG_DATA_HOME", "", 1);
  EXPECT_EQ(Prefs::ResolveFolder(""), fs::path("/home/player/.local/share/tidewell"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Prefs::ResolveFolder(""), fs::path("/home/player/.local/share/tidewell"));
  ::setenv("HOME", "", 1);
  EXPECT_EQ(Prefs::ResolveFolder(""), fs::path("./tidewell-data"));
  ::unsetenv("HOME");
  EXPECT_EQ(Prefs::ResolveFolder(""), fs::path("./tidewell-data"));
  // The argument must still win when none of the variables is set.
  EXPECT_EQ(Prefs::ResolveFolder("/cmd/line"), fs::path("/cmd/line"));
}

// ---------------------------------------------------------------------------------------------------------
// Crash safety: a writer killed with SIGKILL at random instants.

constexpr const char* kCounterKey = "counter";

// Both the length and the bytes follow from the counter: 1 gives 20001 bytes starting with 31, and
// 2 gives 20002 bytes starting with 62. A file mixed from two neighbouring states therefore cannot
// match either of them.
std::string Blob(int counter) {
  // Large enough that writing the file takes several system calls.
  std::string s(20000 + static_cast<std::size_t>(counter % 997), '\0');
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<char>((counter * 31 + static_cast<int>(i)) & 0xFF);
  return s;
}

// Every entry is derived from the one counter, so CheckState can work out the rest from it and
// notice any entry left over from another state.
void SetState(Prefs& p, int counter) {
  p.SetInt(kCounterKey, counter);
  p.SetInt("negated", -counter);
  // The product is taken in 64 bits because it outgrows an int early: 50000 squared is 2500000000.
  // The remainder, 992503 here, fits again.
  p.SetInt("square mod", static_cast<int>((static_cast<std::int64_t>(counter) * counter) % 1000003));
  p.SetString("label", "round\n" + std::to_string(counter));
  p.SetString("blob", Blob(counter));
}

// Checks that the store holds one complete state and returns its counter (0 for the empty store).
int CheckState(const Prefs& p) {
  if (!p.HasKey(kCounterKey)) {
    // Without a counter the other keys must be missing too, or a part of a state would pass for an
    // empty store.
    for (const char* key : {"negated", "square mod", "label", "blob"})
      EXPECT_FALSE(p.HasKey(key)) << key;
    return 0;
  }
  // The fallbacks in these checks are values that a right state cannot have, so a missing key
  // fails the comparison.
  int c = p.GetInt(kCounterKey, -1);
  EXPECT_GT(c, 0);
  EXPECT_EQ(p.GetInt("negated", 1), -c);
  EXPECT_EQ(p.GetInt("square mod", -1), static_cast<int>((static_cast<std::int64_t>(c) * c) % 1000003));
  EXPECT_EQ(p.GetString("label"), "round\n" + std::to_string(c));
  // Compared inside EXPECT_TRUE so that a failure does not print some 20000 bytes of binary data
  // twice.
  EXPECT_TRUE(p.GetString("blob") == Blob(c)) << "blob does not belong to counter " << c;
  return c;
}

// The child: continues from the state on disk and writes new states as fast as it can. It reports
// "started" with one byte, then the counter of every successful flush; it only ends by being killed.
[[noreturn]] void WriterChild(const fs::path& folder, int reportFd) {
  ::fcntl(reportFd, F_SETFL, O_NONBLOCK);  // never block on a full pipe
  Log log;
  log.SetEcho(false);
  Prefs p(log, folder);
  // Each exit code names its own step and reaches the parent in the wait status. _exit is used so
  // that the child does not run the exit handlers or flush the output buffers it got from the
  // parent.
  if (log.Count(Level::Error) != 0) ::_exit(2);
  int counter = p.GetInt(kCounterKey);
  char started = 's';
  if (::write(reportFd, &started, 1) != 1) ::_exit(4);
  while (true) {
    ++counter;
    SetState(p, counter);
    // The flush must come before the report, since the parent takes every reported counter as
    // saved.
    if (!p.Flush()) ::_exit(3);
    // A failed write is ignored: when the pipe is full the report is dropped, so the highest
    // counter the parent reads is a lower bound for what was saved. Four bytes are few enough for
    // a pipe to take them whole or not at all.
    ssize_t ignored = ::write(reportFd, &counter, sizeof counter);
    (void)ignored;
  }
}

bool HasTemporaryFile(const fs::path& folder) {
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    // Matches by prefix, because names with further text after "tmp" count as temporary files too.
    if (e.path().filename().string().starts_with("prefs.dat.tmp")) return true;
  }
  return false;
}

// Reads exactly n bytes unless the other end closes first; returns how many were read.
std::size_t ReadFull(int fd, void* buf, std::size_t n) {
  std::size_t got = 0;
  while (got < n) {
    // A pipe may hand over fewer bytes than asked for, so reading goes on behind those already
    // received. A signal only causes another try, while a closed end or any other error stops the
    // loop.
    ssize_t r = ::read(fd, static_cast<char*>(buf) + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<std::size_t>(r);
  }
  return got;
}

TEST(PrefsCrashTest, SigkillAtRandomInstantsLeavesACompleteState) {
  TempDir dir;
  const unsigned seed = std::random_device{}();
  // The seed appears in any failure message and brings back the same sleeping times, though not
  // the same scheduling.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> sleepMicros(0, 3000);
  constexpr int kRounds = 200;
  int previous = 0;
  int roundsWithTempLeft = 0;
  auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Empties the output buffers before the fork, so the child does not start with a copy of
    // unprinted text.
    std::fflush(nullptr);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      // Does not return, so the child cannot run on into the parent's part of the loop.
      WriterChild(dir.path(), fds[1]);
    }
    ::close(fds[1]);
    char started = 0;
    // Waiting for this byte makes sure that the store is open before the kill; the random delay
    // then falls into the writing loop. The result is checked only after the child has been waited
    // for and the pipe closed.
    bool ok = ReadFull(fds[0], &started, 1) == 1;
    // Every tenth round waits for one finished flush, so the state must move on.
    int reported = 0;
    // True for rounds 9, 19 and so on up to 199, which makes 20 of the 200.
    if (ok && round % 10 == 9) ok = ReadFull(fds[0], &reported, sizeof reported) == sizeof reported;
    std::this_thread::sleep_for(std::chrono::microseconds(sleepMicros(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The pipe now holds every counter the child saw Flush() succeed for.
    int c = 0;
    // The child has ended and the parent closed its own writing end, so this loop reaches the end
    // of the pipe and does not hang.
    while (ReadFull(fds[0], &c, sizeof c) == sizeof c)
      reported = std::max(reported, c);
    ::close(fds[0]);
    ASSERT_TRUE(ok) << "the child ended early";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended by itself, status " << status;

    // Has to be looked at before the store is opened below, because opening it clears such
    // leftovers.
    if (HasTemporaryFile(dir.path())) ++roundsWithTempLeft;
    Log log;
    // Lives only until the end of the round. If it were still holding the folder, the next child
    // could not save and would leave with code 3.
    Prefs p(log, dir.path());
    ASSERT_EQ(log.Count(Level::Error), 0) << Dump(log);
    int counter = CheckState(p);
    // CheckState reports with EXPECT, which does not stop the test, so the round is ended here.
    ASSERT_FALSE(HasFailure());
    // Equal is allowed, since the kill may come before the first flush of the round has finished.
    ASSERT_GE(counter, previous) << "the state went backwards";
    // The state may be ahead of the report: the child can be killed after the file is in place but
    // before it has written to the pipe.
    ASSERT_GE(counter, reported) << "a flush that returned true was lost";
    previous = counter;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("[   info   ] %d kills in %.1f s, final counter %d, temporary file left behind in %d rounds\n",
              kRounds, seconds, previous, roundsWithTempLeft);
  // Each of the 20 waiting rounds saves at least one higher counter, so 20 is the least that the
  // final value can be.
  EXPECT_GE(previous, kRounds / 10);
  // No kept-aside files: nothing was ever found broken.
  for (const fs::directory_entry& e : fs::directory_iterator(dir.path())) {
    EXPECT_EQ(e.path().filename().string().find("broken"), std::string::npos) << e.path();
  }
}

}  // namespace
}  // namespace host
