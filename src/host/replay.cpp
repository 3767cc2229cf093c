#include "host/replay.h"

#include <bit>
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

void PutFixed(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

std::uint64_t GetFixed(std::string_view in, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i)
    v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]))
         << (8 * i);
  return v;
}

class Writer {
 public:
  void Number(std::uint64_t v) {
    do {
      const auto low = static_cast<std::uint8_t>(v & 0x7Fu);
      v >>= 7;
      out.push_back(static_cast<char>(v ? low | 0x80u : low));
    } while (v);
  }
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
  bool Signed(std::int64_t& v) {
    std::uint64_t u = 0;
    if (!Number(u)) return false;
    v = static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
    return true;
  }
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
  std::size_t Left() const { return in_.size() - at_; }

 private:
  std::string_view in_;
  std::size_t at_ = 0;
};

constexpr int kMaxScreen = 1 << 16;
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

bool ReadFrame(Reader& r, ReplayFrame& f, int& width, int& height) {
  std::uint8_t flags = 0;
  if (!r.Byte(flags) || (flags & ~kAllFlags) || !r.Float(f.delta)) return false;
  // The engine never ran a frame backwards or of no finite length.
  if (!std::isfinite(f.delta) || f.delta < 0) return false;
  if (flags & kScreen) {
    if (!r.Int(width, 1, kMaxScreen) || !r.Int(height, 1, kMaxScreen)) return false;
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
    if (!r.Count(n, 1) || n == 0) return false;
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
  PutFixed(out, Crc32(out), 4);
  return out;
}

std::optional<Replay> DecodeReplay(std::string_view bytes, std::string& error) {
  const bool startsRight = bytes.substr(0, kMagic.size()) == kMagic.substr(0, bytes.size());
  if (!startsRight || bytes.empty()) {
    error = "not a replay file";
    return std::nullopt;
  }
  auto cutShort = [&](std::uint64_t whole) {
    error = "the file is cut short (" + std::to_string(bytes.size()) + " bytes" +
            (whole ? " of " + std::to_string(whole) : std::string()) + ")";
    return std::nullopt;
  };
  if (bytes.size() < kHeaderSize) return cutShort(0);
  const std::uint64_t version = GetFixed(bytes, kMagic.size(), 4);
  if (version != kVersion) {
    error = "the replay is of format version " + std::to_string(version) + "; this build plays version " +
            std::to_string(kVersion);
    return std::nullopt;
  }
  const std::uint64_t length = GetFixed(bytes, kMagic.size() + 4, 8);
  // A damaged length could wrap the sum round.
  if (length > std::numeric_limits<std::uint64_t>::max() - kHeaderSize - kTrailerSize) return cutShort(0);
  const std::uint64_t whole = kHeaderSize + length + kTrailerSize;
  if (bytes.size() < whole) return cutShort(whole);
  if (bytes.size() > whole) {
    error = "the file has " + std::to_string(bytes.size() - whole) + " bytes after its end";
    return std::nullopt;
  }
  const std::size_t end = bytes.size() - kTrailerSize;
  if (Crc32(bytes.substr(0, end)) != GetFixed(bytes, end, 4)) {
    error = "the file is damaged (its checksum does not match)";
    return std::nullopt;
  }

  Reader r(bytes.substr(kHeaderSize, static_cast<std::size_t>(length)));
  Replay replay;
  std::uint64_t frames = 0;
  int dev = 0;
  // A frame takes at least its flags and its duration.
  bool ok = r.Number(replay.seed) && r.Text(replay.content) && r.Text(replay.build) && r.Text(replay.prefs) &&
            r.Text(replay.startLevel) && r.Int(replay.screenWidth, 1, kMaxScreen) &&
            r.Int(replay.screenHeight, 1, kMaxScreen) && r.Int(dev, 0, 1) && r.Count(frames, 5);
  replay.devControls = dev == 1;
  int width = replay.screenWidth, height = replay.screenHeight;
  if (ok) replay.frames.resize(static_cast<std::size_t>(frames));
  for (std::size_t i = 0; ok && i < replay.frames.size(); ++i)
    ok = ReadFrame(r, replay.frames[i], width, height);
  if (!ok || r.Left() != 0) {
    // The checksum held, so the writer itself made it wrong.
    error = "the replay's contents are malformed";
    return std::nullopt;
  }
  return replay;
}

std::optional<Replay> ReadReplayFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  return DecodeReplay(bytes, error);
}

std::string WriteReplayFile(const std::filesystem::path& file, const Replay& replay) {
  std::filesystem::path temp = file;
  temp += ".tmp";
  return WriteFileAtomically(file, temp, EncodeReplay(replay));
}

ReplayRecorder::ReplayRecorder(Engine& engine) : engine_(&engine) {
  replay_.seed = engine.Config().seed;
  replay_.screenWidth = engine.GetScreen().Width();
  replay_.screenHeight = engine.GetScreen().Height();
  // What the store loaded; a file it could not read has been moved aside, and it starts from defaults as
  // a replay without a file does.
  std::ifstream in(engine.GetPrefs().File(), std::ios::binary);
  if (in) replay_.prefs.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  engine.GetInput().onFrameTaken = [this](const FrameInput& input) {
    const Screen& screen = engine_->GetScreen();
    replay_.frames.push_back(
        {engine_->GetTime().UnscaledDeltaTime(), screen.Width(), screen.Height(), input});
  };
}

ReplayRecorder::~ReplayRecorder() {
  engine_->GetInput().onFrameTaken = nullptr;
}

std::optional<float> ReplayFeeder::Feed(Engine& engine) {
  if (Done()) return std::nullopt;
  const ReplayFrame& f = replay_->frames[next_++];
  engine.GetScreen().SetSize(f.screenWidth, f.screenHeight);
  engine.GetInput().Queue(f.input);
  return f.delta;
}

}  // namespace host
