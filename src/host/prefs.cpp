/*
 * Keeps typed key-value preferences in memory and stores them as one checksummed text file, loaded
 * once at construction and rewritten whole by Flush. The constructor takes the folder lock before
 * it loads, because the outcome of the lock decides whether an unreadable file may be moved aside.
 * Parse accepts just the layout that Serialize produces, so the two must change together. Setters
 * mark the store dirty when a value really changes, and Flush clears that mark only after a
 * successful write, so a failed save is tried again by the next call.
 */
#include "host/prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>

#include "host/atomic_file.h"
#include "host/checksum.h"

namespace host {
namespace {

constexpr std::string_view kHeader = "TIDEWELL-PREFS 1\n";
// Entries begin with 'i' or 's', so a line that begins with this tag cannot be mistaken for one.
constexpr std::string_view kTrailerTag = "end ";
constexpr const char* kFileName = "prefs.dat";
// Each process, and each store within it, writes a temporary file of its own: prefs.dat.tmp-<pid>-<n>.
constexpr std::string_view kTempSuffix = ".tmp";
constexpr const char* kBrokenSuffix = ".broken-";

std::string ErrnoText(int err) {
  return std::error_code(err, std::generic_category()).message();
}

template <typename T>
void AppendNumber(std::string& out, T value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;  // 32 characters hold any 64-bit number
  out.append(buf, end);
}

// Goes from the top four bits down, so leading zeros are kept and the width is fixed: 0x1a becomes
// "0000001a". ReadHex8 relies on exactly eight digits.
void AppendHex8(std::string& out, std::uint32_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (int shift = 28; shift >= 0; shift -= 4)
    out.push_back(kDigits[(value >> shift) & 0xFu]);
}

// A strict reader over the file bytes: every field must be exactly where the format puts it.
class Reader {
 public:
  explicit Reader(std::string_view data) : data_(data) {}

  std::size_t Pos() const { return pos_; }
  bool AtEnd() const { return pos_ >= data_.size(); }
  bool StartsWith(std::string_view s) const { return data_.substr(pos_).starts_with(s); }
  // Does no bounds check: callers skip only text they have just matched with starts_with. That
  // keeps pos_ within data_.size(), so the subtractions in ReadBytes and ReadHex8 cannot wrap.
  void Skip(std::size_t n) { pos_ += n; }

  bool Expect(char c) {
    if (AtEnd() || data_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  // A decimal byte count without sign or leading zeros that fits in what is left of the file.
  bool ReadLength(std::size_t& n) {
    std::size_t start = pos_;
    while (!AtEnd() && data_[pos_] >= '0' && data_[pos_] <= '9')
      ++pos_;
    std::size_t digits = pos_ - start;
    // Twelve digits at most keep the sum below far inside 64 bits. "0" passes, but "07" does not,
    // so each length has a single spelling.
    if (digits == 0 || digits > 12 || (digits > 1 && data_[start] == '0')) return false;
    std::uint64_t v = 0;
    for (std::size_t i = start; i < pos_; ++i)
      v = v * 10 + static_cast<std::uint64_t>(data_[i] - '0');
    // Compares with the size of the whole file; ReadBytes then checks the count against the bytes
    // that remain.
    if (v > data_.size()) return false;
    n = static_cast<std::size_t>(v);
    return true;
  }

  // A decimal int as written by AppendNumber: optional '-', no leading zeros, no "-0", in range.
  bool ReadInt(int& value) {
    std::size_t start = pos_;
    if (!AtEnd() && data_[pos_] == '-') ++pos_;
    std::size_t digitsStart = pos_;
    while (!AtEnd() && data_[pos_] >= '0' && data_[pos_] <= '9')
      ++pos_;
    std::size_t digits = pos_ - digitsStart;
    if (digits == 0 || (digits > 1 && data_[digitsStart] == '0')) return false;
    // Rejects "-0", which to_chars never writes for an int.
    if (digitsStart != start && digits == 1 && data_[digitsStart] == '0') return false;
    const char* first = data_.data() + start;
    const char* last = data_.data() + pos_;
    // from_chars also does the range check: 2147483648 has valid digits but fails here with a
    // 32-bit int.
    auto [ptr, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && ptr == last;
  }

  bool ReadBytes(std::size_t n, std::string& out) {
    if (n > data_.size() - pos_) return false;
    out.assign(data_.data() + pos_, n);
    pos_ += n;
    return true;
  }

  bool ReadHex8(std::uint32_t& value) {
    if (data_.size() - pos_ < 8) return false;
    value = 0;
    for (int i = 0; i < 8; ++i) {
      char c = data_[pos_++];
      std::uint32_t d;
      if (c >= '0' && c <= '9') {
        d = static_cast<std::uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        d = static_cast<std::uint32_t>(c - 'a' + 10);
      } else {
        return false;
      }
      value = (value << 4) | d;
    }
    return true;
  }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
};

// Writes the entries in the map's own order, which Parse later demands to be strictly ascending.
// With "hp" = -5 and "name" = "Al" the body is "i 2 hp -5" and "s 4 name 2 Al", each on its own
// line. An empty map still gives a header and a trailer with count 0.
template <typename Map>
std::string Serialize(const Map& values) {
  std::string out(kHeader);
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) {
      out += "i ";
      AppendNumber(out, key.size());
      out += ' ';
      out += key;
      out += ' ';
      AppendNumber(out, *i);
      out += '\n';
    } else {
      const std::string& s = std::get<std::string>(value);
      out += "s ";
      AppendNumber(out, key.size());
      out += ' ';
      out += key;
      out += ' ';
      AppendNumber(out, s.size());
      out += ' ';
      out += s;
      out += '\n';
    }
  }
  // Taken before the trailer is added, so the checksum covers the header and the entries but not
  // itself. Parse recomputes it over the same bytes, up to bodyEnd.
  std::uint32_t crc = Crc32(out);
  out += kTrailerTag;
  AppendNumber(out, values.size());
  out += ' ';
  AppendHex8(out, crc);
  out += '\n';
  return out;
}

// Parses a whole file. Returns an empty string on success, else why the file is unreadable.
template <typename Map>
std::string Parse(std::string_view data, Map& values) {
  if (data.empty()) return "empty file";
  if (!data.starts_with(kHeader)) return "not a prefs file or unknown version";
  Reader r(data);
  r.Skip(kHeader.size());
  std::size_t entries = 0;
  // Points at the key inside the map, since the local key is moved away. Map nodes do not move
  // when others are inserted, so the pointer stays good.
  const std::string* previousKey = nullptr;
  while (true) {
    if (r.AtEnd()) return "truncated: no trailer";
    if (r.StartsWith(kTrailerTag)) break;
    std::size_t at = r.Pos();
    std::string bad = "malformed entry at offset " + std::to_string(at);
    bool isInt = r.Expect('i');
    if (!isInt && !r.Expect('s')) return bad;
    std::size_t keyLength = 0;
    std::string key;
    if (!r.Expect(' ') || !r.ReadLength(keyLength) || !r.Expect(' ') || !r.ReadBytes(keyLength, key) ||
        !r.Expect(' ')) {
      return bad;
    }
    typename Map::mapped_type value;
    if (isInt) {
      int i = 0;
      if (!r.ReadInt(i) || !r.Expect('\n')) return bad;
      value = i;
    } else {
      std::size_t valueLength = 0;
      std::string s;
      if (!r.ReadLength(valueLength) || !r.Expect(' ') || !r.ReadBytes(valueLength, s) || !r.Expect('\n')) {
        return bad;
      }
      value = std::move(s);
    }
    // Equal keys fail too, because the comparison is strict: "a" after "a" is rejected just like
    // "a" after "b".
    if (previousKey != nullptr && !(*previousKey < key)) {
      return "entries out of order at offset " + std::to_string(at);
    }
    auto [it, inserted] = values.emplace(std::move(key), std::move(value));
    (void)inserted;  // the order check above rules out duplicates
    previousKey = &it->first;
    ++entries;
  }
  // The loop ends without consuming the tag, so this is the offset of its first byte and the
  // length of the checksummed part.
  std::size_t bodyEnd = r.Pos();
  r.Skip(kTrailerTag.size());
  std::size_t count = 0;
  std::uint32_t crc = 0;
  if (!r.ReadLength(count) || !r.Expect(' ') || !r.ReadHex8(crc) || !r.Expect('\n')) {
    return "malformed trailer";
  }
  if (!r.AtEnd()) return "data after the trailer";
  if (count != entries) return "entry count does not match the trailer";
  if (Crc32(data.substr(0, bodyEnd)) != crc) return "checksum mismatch";
  return {};
}

// Makes an unset variable look the same as an empty one. The null check is needed because a
// std::string must not be built from a null pointer.
std::string GetEnv(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? std::string(v) : std::string();
}

}  // namespace

// No exception leaves the constructor: on failure the store is left empty but usable, and the
// destructor still runs to close a lock that was already taken.
Prefs::Prefs(Log& log, std::filesystem::path folder) : log_(log), folder_(std::move(folder)) {
  try {
    // Shared by all stores in the process, so two of them with the same pid still get different
    // temporary names, ending in -0 and -1 for example.
    static std::atomic<unsigned> stores{0};
    file_ = folder_ / kFileName;
    temp_ = file_;
    temp_ += std::string(kTempSuffix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(stores++);
    TakeLock();
    Load();
  } catch (const std::exception& e) {
    values_.clear();
    try {
      log_.Error("prefs: cannot load " + file_.string() + " (" + e.what() + "); starting from defaults");
    } catch (...) {
    }
  } catch (...) {
    values_.clear();
  }
}

std::string Prefs::ParseBytes(std::string_view bytes, Values& out) {
  return Parse(bytes, out);
}

std::string Prefs::SerializeBytes(const Values& values) {
  return Serialize(values);
}

Prefs::~Prefs() {
  if (lockFd_ >= 0) ::close(lockFd_);  // closing the folder lets the lock go
}

bool Prefs::TakeLock() {
  if (lockFd_ >= 0) return true;
  // Once locked out, a store stays so for its whole life, even if the other holder exits.
  if (lockedOut_) return false;
  const std::string dir = folder_.empty() ? std::string(".") : folder_.string();
  // The lock sits on this descriptor's own open of the folder, so a second store in the same
  // process is refused as well. O_CLOEXEC keeps a program started through exec from inheriting the
  // descriptor and holding the lock on.
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (err != EWOULDBLOCK) return true;
    lockedOut_ = true;
    return false;
  }
  lockFd_ = fd;
  // Runs before this store writes its own temporary file, since WriteFile calls TakeLock first;
  // the prefix match would otherwise remove that one too.
  RemoveStaleTemporaries();
  return true;
}

void Prefs::RemoveStaleTemporaries() {
  const std::string stale = std::string(kFileName) + std::string(kTempSuffix);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder_.empty() ? "." : folder_, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Only files: anything else in the way is not ours to remove, and makes the next write fail.
    if (name.starts_with(stale) && it->is_regular_file(ec)) ::unlink(it->path().c_str());
  }
}

bool Prefs::Claim() {
  if (!folder_.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
  }
  return TakeLock();
}

void Prefs::Unreadable(const std::string& reason) {
  if (!lockedOut_) {
    KeepAside(reason);
    return;
  }
  log_.Error("prefs: cannot load " + file_.string() + " (" + reason +
             "); another process holds the folder, so the file stays where it is; starting from defaults");
}

void Prefs::Load() {
  // O_NONBLOCK matters if the path is a FIFO: a plain read-only open would wait for a writer,
  // while this one returns and lets the S_ISREG check turn it down.
  int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // Saved at once, because later calls may change errno; the branches below save it before close
    // for the same reason.
    int err = errno;
    if (err == ENOENT || err == ENOTDIR) return;  // nothing saved yet
    Unreadable("cannot open: " + ErrnoText(err));
    return;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    Unreadable("cannot stat: " + ErrnoText(err));
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    Unreadable(S_ISDIR(st.st_mode) ? "is a directory" : "not a regular file");
    return;
  }
  std::string data;
  // Only a hint to avoid regrowth. The loop reads until end of file, so a size that changes after
  // fstat does no harm.
  if (st.st_size > 0) data.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      Unreadable("cannot read: " + ErrnoText(err));
      return;
    }
    if (n == 0) break;
    data.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);

  // Parse fills its map as it goes, so a bad file can leave some entries behind. Parsing into a
  // local map keeps them out of values_.
  std::map<std::string, Value> parsed;
  std::string problem = Parse(data, parsed);
  if (!problem.empty()) {
    Unreadable(problem);
    return;
  }
  values_ = std::move(parsed);
}

void Prefs::KeepAside(const std::string& reason) {
  std::string line = "prefs: cannot load " + file_.string() + " (" + reason + "); ";
  std::string moveProblem = "no free name";
  // Takes the first free number: with .broken-1 and .broken-2 present, the file becomes .broken-3.
  // lstat does not follow links, so even a dangling link counts as a used name.
  for (int n = 1; n < 1000000; ++n) {
    std::string aside = file_.string() + kBrokenSuffix + std::to_string(n);
    struct stat st {};
    if (::lstat(aside.c_str(), &st) == 0) continue;  // an earlier kept-aside file: never overwrite it
    // Any other error would most likely repeat for each number, so the search ends and the reason
    // goes into the log line.
    if (errno != ENOENT) {
      moveProblem = ErrnoText(errno);
      break;
    }
    if (::rename(file_.c_str(), aside.c_str()) == 0) {
      log_.Error(line + "moved it aside to " + aside + "; starting from defaults");
      return;
    }
    moveProblem = ErrnoText(errno);
    break;
  }
  log_.Error(line + "could not move it aside (" + moveProblem + "); starting from defaults");
}

// A key that holds a string gives the default as well; nothing is converted between the two types.
int Prefs::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* i = std::get_if<int>(&it->second);
  return i != nullptr ? *i : defaultValue;
}

// A new key marks the store dirty whatever its value, even one equal to the default a reader would
// pass. Writing the same int again does not, but a string under this key is replaced by the int.
void Prefs::SetInt(const std::string& key, int value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(key, value);
    dirty_ = true;
  } else if (const int* i = std::get_if<int>(&it->second); i == nullptr || *i != value) {
    it->second = value;
    dirty_ = true;
  }
  if (onWrite) onWrite(key);
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* s = std::get_if<std::string>(&it->second);
  return s != nullptr ? *s : defaultValue;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(key, value);
    dirty_ = true;
  } else if (const std::string* s = std::get_if<std::string>(&it->second); s == nullptr || *s != value) {
    it->second = value;
    dirty_ = true;
  }
  if (onWrite) onWrite(key);
}

bool Prefs::HasKey(const std::string& key) const {
  return values_.find(key) != values_.end();
}

// Works in two guarded stages: the first makes the write and turns any exception into a problem
// text, the second records the outcome and logs it. An exception in the second stage, such as one
// from the log, does not change the result, which depends on the write alone.
bool Prefs::Flush() {
  if (!dirty_) return true;
  std::string problem;
  try {
    // Never retried: taking the lock over once the other process has gone would overwrite its saves
    // with values read before them.
    problem = lockedOut_ ? "the folder is in use by another process; nothing from this one is saved"
                         : WriteFile(Serialize(values_));
  } catch (const std::exception& e) {
    problem = std::string("unexpected error: ") + e.what();
  } catch (...) {
    problem = "unexpected error";
  }
  try {
    problem_ = problem;
    if (!problem.empty()) {
      // Once per failure streak: the engine flushes every frame and the log must not fill up.
      if (!failing_) {
        // Set before the log call, so a log that throws is not called again on the next frame.
        failing_ = true;
        log_.Error(lockedOut_ ? "prefs: not saving " + file_.string() + ": " + problem
                              : "prefs: cannot save " + file_.string() + " (" + problem +
                                    "); keeping the values in memory and retrying");
      }
      return false;
    }
    dirty_ = false;
    if (failing_) {
      failing_ = false;
      log_.Info("prefs: saved " + file_.string() + " again after earlier failures");
    }
  } catch (...) {
  }
  return problem.empty();
}

std::string Prefs::WriteFile(const std::string& bytes) {
  if (!folder_.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return "cannot create folder " + folder_.string() + ": " + ec.message();
  }
  // A folder made by this write is locked now; another process may have been quicker to it.
  if (!TakeLock()) return "the folder is in use by another process; nothing from this one is saved";
  // The temporary file is this store's own, so no other process can rename it into place half written.
  return WriteFileAtomically(file_, temp_, bytes);
}

std::filesystem::path Prefs::ResolveFolder(const std::string& commandLineValue) {
  if (!commandLineValue.empty()) return commandLineValue;
  // This folder is used as it is, while the next two get subfolders: XDG_DATA_HOME=/data gives
  // /data/tidewell.
  if (std::string v = GetEnv("TIDEWELL_DATA_DIR"); !v.empty()) return v;
  if (std::string v = GetEnv("XDG_DATA_HOME"); !v.empty()) return std::filesystem::path(v) / "tidewell";
  if (std::string v = GetEnv("HOME"); !v.empty())
    return std::filesystem::path(v) / ".local" / "share" / "tidewell";
  return "./tidewell-data";
}

}  // namespace host
