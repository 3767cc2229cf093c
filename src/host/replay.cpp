#include "host/replay.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "host/atomic_file.h"
#include "host/camera.h"
#include "host/checksum.h"
#include "host/engine.h"

namespace host {
namespace {

constexpr std::string_view kMagic = "TWREPLAY";
// 2: the development controls' switch after the screen. 3: the mouse wheel.
constexpr std::uint32_t kVersion = 3;
// Magic 8, version 4, length 8: 20 bytes before the body, so with the trailer even an empty body
// makes 24.
constexpr std::size_t kHeaderSize = kMagic.size() + 4 + 8;
constexpr std::size_t kTrailerSize = 4;

enum FrameFlag : std::uint8_t {
  kScreen = 1 << 0,
  kPointer = 1 << 1,
  kDown = 1 << 2,
  kUp = 1 << 3,
  kTouches = 1 << 4,
  kKeys = 1 << 5,
  kTyped = 1 << 6,
  kWheel = 1 << 7,
  kAllFlags = 0xFF,
};

// Shifts rather than copies memory, so the bytes come out low first on any machine: 2 in four
// bytes is 02 00 00 00.
void PutFixed(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// Does no bounds check: the caller makes sure that `bytes` bytes exist from `at`. The cast through
// unsigned char keeps a byte of 0x80 or more from spreading its sign over the higher bits.
std::uint64_t GetFixed(std::string_view in, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i)
    v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]))
         << (8 * i);
  return v;
}

class Writer {
 public:
  // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02.
  // The loop tests at its end so that zero still writes one byte.
  void Number(std::uint64_t v) {
    do {
      const auto low = static_cast<std::uint8_t>(v & 0x7Fu);
      v >>= 7;
      out.push_back(static_cast<char>(v ? low | 0x80u : low));
    } while (v);
  }
  // 0, -1, 1, -2 become 0, 1, 2, 3.
  void Signed(std::int64_t v) {
    // Zigzag, so the mouse's negative finger id stays one byte.
    Number((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
  }
  void Float(float f) { PutFixed(out, std::bit_cast<std::uint32_t>(f), 4); }
  void Point(Vec2 p) {
    Float(p.x);
    Float(p.y);
  }
  void Text(std::string_view s) {
    Number(s.size());
    out.append(s);
  }
  void Byte(std::uint8_t b) { out.push_back(static_cast<char>(b)); }

  std::string out;
};

// Every read checks what is left, so no count in the body can send it past the end.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  // Ten bytes carry 64 bits, so the shift runs from 0 to 63; a tenth byte that still announces
  // another fails.
  bool Number(std::uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (at_ >= in_.size()) return false;
      const auto b = static_cast<unsigned char>(in_[at_++]);
      v |= static_cast<std::uint64_t>(b & 0x7Fu) << shift;
      if (!(b & 0x80u)) return true;
    }
    return false;
  }
  // Undoes the zigzag: the lowest bit chooses whether the rest is inverted, so 1 gives 0 ^ -1 = -1
  // and 2 gives 1.
  bool Signed(std::int64_t& v) {
    std::uint64_t u = 0;
    if (!Number(u)) return false;
    v = static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
    return true;
  }
  // The range is tested on the 64-bit value, before the cast could cut it down to one that looks
  // valid. On failure `v` keeps its old value.
  bool Int(int& v, std::int64_t low, std::int64_t high) {
    std::int64_t s = 0;
    if (!Signed(s) || s < low || s > high) return false;
    v = static_cast<int>(s);
    return true;
  }
  bool Float(float& f) {
    if (Left() < 4) return false;
    f = std::bit_cast<float>(static_cast<std::uint32_t>(GetFixed(in_, at_, 4)));
    at_ += 4;
    return true;
  }
  bool Point(Vec2& p) { return Float(p.x) && Float(p.y); }
  // The length is compared with what is left before it is narrowed or used, so a huge one fails
  // without allocating.
  bool Text(std::string& s) {
    std::uint64_t n = 0;
    if (!Number(n) || n > Left()) return false;
    s.assign(in_.substr(at_, static_cast<std::size_t>(n)));
    at_ += static_cast<std::size_t>(n);
    return true;
  }
  bool Byte(std::uint8_t& b) {
    if (Left() < 1) return false;
    b = static_cast<std::uint8_t>(in_[at_++]);
    return true;
  }
  // A count of items that take at least `least` bytes each: more than could fit is damage.
  bool Count(std::uint64_t& n, std::size_t least) { return Number(n) && n <= Left() / least; }
  // Cannot wrap, because each read checks before it moves at_, which therefore never passes the
  // end.
  std::size_t Left() const { return in_.size() - at_; }

 private:
  // Only a view: the bytes must outlive the reader.
  std::string_view in_;
  std::size_t at_ = 0;
};

constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

void WriteFrame(Writer& w, const ReplayFrame& f, int& width, int& height) {
  const FrameInput& in = f.input;
  std::uint8_t flags = 0;
  if (f.screenWidth != width || f.screenHeight != height) flags |= kScreen;
  if (in.pointerPosition) flags |= kPointer;
  if (in.pointerDown) flags |= kDown;
  if (in.pointerUp) flags |= kUp;
  if (!in.touches.empty()) flags |= kTouches;
  if (!in.keys.empty()) flags |= kKeys;
  if (in.typed) flags |= kTyped;
  if (in.wheel != 0) flags |= kWheel;
  w.Byte(flags);
  w.Float(f.delta);
  if (flags & kScreen) {
    w.Signed(f.screenWidth);
    w.Signed(f.screenHeight);
    width = f.screenWidth;
    height = f.screenHeight;
  }
  if (in.pointerPosition) w.Point(*in.pointerPosition);
  if (flags & kTouches) {
    w.Number(in.touches.size());
    for (const Touch& t : in.touches) {
      w.Signed(t.fingerId);
      w.Byte(static_cast<std::uint8_t>(t.phase));
      w.Point(t.position);
      w.Point(t.deltaPosition);
    }
  }
  if (flags & kKeys) {
    w.Number(in.keys.size());
    for (const std::string& k : in.keys)
      w.Text(k);
  }
  if (in.typed) {
    w.Text(in.typed->text);
    w.Byte(in.typed->finished ? 1 : 0);
  }
  if (flags & kWheel) w.Float(in.wheel);
}

constexpr const char* kMalformed = "the replay's contents are malformed";
constexpr const char* kScreenTooLarge = "the replay records a screen larger than a window can be";
constexpr const char* kFrameTooLong = "the replay records a frame longer than a window lets through";

// False, with `why` saying so, for a frame no window records: `keys` counts the file's keys so far.
bool ReadFrame(Reader& r, ReplayFrame& f, int& width, int& height, std::uint64_t& keys, const char*& why) {
  std::uint8_t flags = 0;
  if (!r.Byte(flags) || (flags & ~kAllFlags) || !r.Float(f.delta)) return false;
  // The engine never ran a frame backwards or of no finite length, and the window's clock holds a stall
  // to its longest frame: anything longer is not a recording, and would make one step of it.
  if (!std::isfinite(f.delta) || f.delta < 0) return false;
  if (f.delta > kMaxReplayFrameSeconds) {
    why = kFrameTooLong;
    return false;
  }
  if (flags & kScreen) {
    if (!r.Int(width, 1, kIntMax) || !r.Int(height, 1, kIntMax)) return false;
    if (width > kMaxReplayScreenSide || height > kMaxReplayScreenSide) {
      why = kScreenTooLarge;
      return false;
    }
  }
  f.screenWidth = width;
  f.screenHeight = height;
  FrameInput& in = f.input;
  if (flags & kPointer) {
    Vec2 p;
    if (!r.Point(p)) return false;
    in.pointerPosition = p;
  }
  in.pointerDown = (flags & kDown) != 0;
  in.pointerUp = (flags & kUp) != 0;
  std::uint64_t n = 0;
  if (flags & kTouches) {
    // Id, phase and four floats: at least 18 bytes a touch.
    if (!r.Count(n, 18) || n == 0) return false;
    for (std::uint64_t i = 0; i < n; ++i) {
      Touch t;
      std::uint8_t phase = 0;
      if (!r.Int(t.fingerId, -kIntMax, kIntMax) || !r.Byte(phase) ||
          phase > static_cast<std::uint8_t>(TouchPhase::Canceled) || !r.Point(t.position) ||
          !r.Point(t.deltaPosition))
        return false;
      t.phase = static_cast<TouchPhase>(phase);
      in.touches.push_back(t);
    }
  }
  if (flags & kKeys) {
    if (!r.Count(n, 1) || n == 0 || n > kMaxReplayKeys - keys) return false;
    keys += n;
    in.keys.resize(static_cast<std::size_t>(n));
    for (std::string& k : in.keys) {
      if (!r.Text(k)) return false;
    }
  }
  if (flags & kTyped) {
    FrameInput::Typed typed;
    std::uint8_t finished = 0;
    if (!r.Text(typed.text) || !r.Byte(finished) || finished > 1) return false;
    typed.finished = finished == 1;
    in.typed = std::move(typed);
  }
  if (flags & kWheel) {
    if (!r.Float(in.wheel) || !std::isfinite(in.wheel) || in.wheel == 0) return false;
  }
  return true;
}

}  // namespace

// The body is built in its own buffer because its length has to stand before it.
std::string EncodeReplay(const Replay& replay) {
  Writer w;
  w.Number(replay.seed);
  w.Text(replay.content);
  w.Text(replay.build);
  w.Text(replay.prefs);
  w.Text(replay.startLevel);
  w.Signed(replay.screenWidth);
  w.Signed(replay.screenHeight);
  w.Signed(replay.devControls ? 1 : 0);
  w.Number(replay.frames.size());
  int width = replay.screenWidth, height = replay.screenHeight;
  for (const ReplayFrame& f : replay.frames)
    WriteFrame(w, f, width, height);

  std::string out(kMagic);
  PutFixed(out, kVersion, 4);
  PutFixed(out, w.out.size(), 8);
  out += w.out;
  // Taken over magic, version, length and body, before its own four bytes are appended.
  PutFixed(out, Crc32(out), 4);
  return out;
}

namespace {

// What the header says of a file of `size` bytes whose first bytes are `head`: empty, with the body's
// `length`, when the whole may be read and checked; else why not. Decides from the header alone, so a
// reader need not hold more than the header to refuse a file.
std::string CheckHeader(std::string_view head, std::uint64_t size, std::uint64_t& length) {
  const std::size_t start = std::min<std::size_t>(head.size(), kMagic.size());
  if (size == 0 || head.substr(0, start) != kMagic.substr(0, start)) return "not a replay file";
  auto cutShort = [&](std::uint64_t whole) {
    return "the file is cut short (" + std::to_string(size) + " bytes" +
           (whole ? " of " + std::to_string(whole) : std::string()) + ")";
  };
  if (size < kHeaderSize || head.size() < kHeaderSize) return cutShort(0);
  const std::uint64_t version = GetFixed(head, kMagic.size(), 4);
  if (version != kVersion) {
    return "the replay is of format version " + std::to_string(version) + "; this build plays version " +
           std::to_string(kVersion);
  }
  length = GetFixed(head, kMagic.size() + 4, 8);
  // Refused before anything is read or compared, so no length, however damaged, wraps a sum round.
  if (length > kMaxReplayBodyBytes) {
    return "the file says it holds " + std::to_string(length) + " bytes, more than a recording reaches (" +
           std::to_string(kMaxReplayBodyBytes) + ")";
  }
  const std::uint64_t whole = kHeaderSize + length + kTrailerSize;
  if (size < whole) return cutShort(whole);
  if (size > whole) return "the file has " + std::to_string(size - whole) + " bytes after its end";
  return {};
}

}  // namespace

std::string QuoteFromFile(std::string_view value) {
  constexpr std::size_t kShown = 40;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : value.substr(0, kShown)) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') {
      out.push_back(c);
    } else {
      out += "\\x";
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 0xF]);
    }
  }
  out.push_back('"');
  if (value.size() > kShown) out += "... (" + std::to_string(value.size()) + " bytes)";
  return out;
}

std::optional<Replay> DecodeReplay(std::string_view bytes, std::string& error) {
  std::uint64_t length = 0;
  error = CheckHeader(bytes, bytes.size(), length);
  if (!error.empty()) return std::nullopt;
  const std::size_t end = bytes.size() - kTrailerSize;
  if (Crc32(bytes.substr(0, end)) != GetFixed(bytes, end, 4)) {
    error = "the file is damaged (its checksum does not match)";
    return std::nullopt;
  }

  Reader r(bytes.substr(kHeaderSize, static_cast<std::size_t>(length)));
  Replay replay;
  std::uint64_t frames = 0;
  int dev = 0;
  const char* why = kMalformed;
  // A frame takes at least its flags and its duration.
  bool ok = r.Number(replay.seed) && r.Text(replay.content) && r.Text(replay.build) && r.Text(replay.prefs) &&
            r.Text(replay.startLevel) && r.Int(replay.screenWidth, 1, kIntMax) &&
            r.Int(replay.screenHeight, 1, kIntMax) && r.Int(dev, 0, 1) && r.Count(frames, 5);
  if (ok && (replay.screenWidth > kMaxReplayScreenSide || replay.screenHeight > kMaxReplayScreenSide)) {
    ok = false;
    why = kScreenTooLarge;
  }
  if (ok && frames > kMaxReplayFrames) {
    ok = false;
    why = "the replay holds more frames than a recording reaches";
  }
  replay.devControls = dev == 1;
  int width = replay.screenWidth, height = replay.screenHeight;
  std::uint64_t keys = 0;
  if (ok) replay.frames.resize(static_cast<std::size_t>(frames));
  for (std::size_t i = 0; ok && i < replay.frames.size(); ++i)
    ok = ReadFrame(r, replay.frames[i], width, height, keys, why);
  if (ok && r.Left() != 0) ok = false;
  if (!ok) {
    // The checksum held, so the writer itself made it wrong, or the file was made to look whole.
    error = why;
    return std::nullopt;
  }
  return replay;
}

std::optional<Replay> ReadReplayFile(const std::filesystem::path& file, std::string& error) {
  auto fail = [&](const std::string& why) {
    error = why;
    return std::nullopt;
  };
  // Not blocking: a pipe with no writer is refused below as not a regular file, not waited on.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail("cannot read " + file.string());
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail("cannot read " + file.string());
  if (S_ISDIR(st.st_mode)) return fail("it is a folder, not a replay file");
  if (!S_ISREG(st.st_mode)) return fail("it is not a regular file");
  const auto size = static_cast<std::uint64_t>(st.st_size);
  // Reads up to `n` bytes onto `out`; false on a read error. A file that shrinks meanwhile reads short
  // and is refused as cut short, as one that grows is by its header.
  auto readUpTo = [&](std::string& out, std::size_t n) {
    char buffer[1 << 16];
    while (n > 0) {
      const ssize_t got = ::read(fd, buffer, std::min(n, sizeof buffer));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return false;
      if (got == 0) break;
      out.append(buffer, static_cast<std::size_t>(got));
      n -= static_cast<std::size_t>(got);
    }
    return true;
  };
  std::string bytes;
  if (!readUpTo(bytes, kHeaderSize)) return fail("cannot read " + file.string());
  std::uint64_t length = 0;
  error = CheckHeader(bytes, std::max<std::uint64_t>(size, bytes.size()), length);
  if (!error.empty()) return std::nullopt;
  if (!readUpTo(bytes, static_cast<std::size_t>(length) + kTrailerSize))
    return fail("cannot read " + file.string());
  // One byte more tells a file that grew since it was measured from the one the header describes.
  if (!readUpTo(bytes, 1)) return fail("cannot read " + file.string());
  return DecodeReplay(bytes, error);
}

std::filesystem::path ReplayTempFile(const std::filesystem::path& file) {
  std::filesystem::path temp = file;
  temp += ".tmp-" + std::to_string(::getpid());
  return temp;
}

void RemoveStaleReplayTemporaries(const std::filesystem::path& file) {
  const std::string stale = file.filename().string() + ".tmp";
  const std::filesystem::path own = ReplayTempFile(file);
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Only files: anything else in the way is not ours to remove, and makes the next write fail.
    if (it->path().filename().string().starts_with(stale) && it->path() != own && it->is_regular_file(ec))
      ::unlink(it->path().c_str());
  }
}

std::string WriteReplayFile(const std::filesystem::path& file, const Replay& replay) {
  const std::string bytes = EncodeReplay(replay);
  if (bytes.size() > kHeaderSize + kMaxReplayBodyBytes + kTrailerSize)
    return "the run is longer than a replay file may hold";
  return WriteFileAtomically(file, ReplayTempFile(file), bytes);
}

ReplayRecorder::ReplayRecorder(Engine& engine) : engine_(&engine) {
  replay_.seed = engine.Config().seed;
  replay_.screenWidth = engine.GetScreen().Width();
  replay_.screenHeight = engine.GetScreen().Height();
  full_ = replay_.screenWidth > kMaxReplayScreenSide || replay_.screenHeight > kMaxReplayScreenSide;
  // What the store loaded; a file it could not read has been moved aside, and it starts from defaults as
  // a replay without a file does.
  std::ifstream in(engine.GetPrefs().File(), std::ios::binary);
  if (in) replay_.prefs.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  engine.GetInput().onFrameTaken = [this](const FrameInput& input) {
    if (full_) return;
    const Screen& screen = engine_->GetScreen();
    const float delta = engine_->GetTime().UnscaledDeltaTime();
    // A frame a replay cannot hold ends the recording there rather than spoil the file: the run up to it
    // still plays.
    full_ = replay_.frames.size() >= kMaxReplayFrames || input.keys.size() > kMaxReplayKeys - keys_ ||
            screen.Width() > kMaxReplayScreenSide || screen.Height() > kMaxReplayScreenSide ||
            !(delta >= 0 && delta <= kMaxReplayFrameSeconds);
    if (full_) return;
    keys_ += input.keys.size();
    replay_.frames.push_back({delta, screen.Width(), screen.Height(), input});
  };
}

// Without this the engine would call into a recorder that is gone.
ReplayRecorder::~ReplayRecorder() {
  engine_->GetInput().onFrameTaken = nullptr;
}

// Call it before stepping the frame, so that the screen and input are in place when the engine
// takes them.
std::optional<float> ReplayFeeder::Feed(Engine& engine) {
  if (Done()) return std::nullopt;
  const ReplayFrame& f = replay_->frames[next_++];
  engine.GetScreen().SetSize(f.screenWidth, f.screenHeight);
  engine.GetInput().Queue(f.input);
  return f.delta;
}

}  // namespace host
