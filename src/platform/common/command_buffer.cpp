/*
 * Turns a frame's draw commands into one run of bytes and back. Writer and Reader give matching
 * byte forms to the basic types, and Fields walks a command's members through whichever of the two
 * it is handed. EncodeFrame writes the header, then a kind byte and the fields per command.
 * DecodeFrame reads in the same order, with ReadCommand turning the kind byte back into a type. A
 * failed read clears Reader's ok flag for good, so the decoder can read on harmlessly and reject
 * the frame at the end.
 */
#include "platform/common/command_buffer.h"

#include <bit>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace Tidewell::Platform {

namespace {

constexpr std::uint32_t kMagic = 0x31435754;  // "TWC1" read as little-endian bytes

class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
  void U8(std::uint8_t v) { out_.push_back(v); }
  void U32(std::uint32_t v) {
    // Shifting, unlike copying memory, gives the same order on any machine: 1 becomes 01 00 00 00.
    for (int i = 0; i < 4; ++i)
      out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void operator()(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
  void operator()(bool v) { U8(v ? 1 : 0); }
  void operator()(int v) { U32(static_cast<std::uint32_t>(v)); }
  void operator()(std::string_view s) {
    U32(static_cast<std::uint32_t>(s.size()));
    out_.insert(out_.end(), s.begin(), s.end());
  }
  // Without this overload a string would match the template below exactly and be walked as a list
  // of points.
  void operator()(const std::string& s) { (*this)(std::string_view(s)); }
  void operator()(const std::optional<BoxF>& b) {
    (*this)(b.has_value());
    if (b) (*this)(*b);
  }
  template <class T>
  void operator()(const T& v) {
    Each(*this, v);
  }
  template <class F>
  static void Each(F& f, const auto& v) {
    using T = std::remove_cvref_t<decltype(v)>;
    if constexpr (std::is_same_v<T, PointF>) {
      f(v.x), f(v.y);
    } else if constexpr (std::is_same_v<T, BoxF>) {
      f(v.x), f(v.y), f(v.w), f(v.h);
    } else if constexpr (std::is_same_v<T, host::Vec2>) {
      f(v.x), f(v.y);
    } else if constexpr (std::is_same_v<T, host::Color>) {
      f(v.r), f(v.g), f(v.b), f(v.a);
    } else {
      // What is left is Corners, written without a count because its length is fixed at four.
      for (const PointF& p : v)
        f(p);
    }
  }

 private:
  std::vector<std::uint8_t>& out_;
};

class Reader {
 public:
  Reader(const std::vector<std::uint8_t>& in, DecodedFrame& into) : in_(in), into_(into) {}
  bool ok = true;
  bool AtEnd() const { return at_ == in_.size(); }
  std::uint8_t U8() {
    if (!Has(1)) return 0;
    return in_[at_++];
  }
  std::uint32_t U32() {
    if (!Has(4)) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<std::uint32_t>(in_[at_++]) << (8 * i);
    return v;
  }
  void operator()(float& v) { v = std::bit_cast<float>(U32()); }
  void operator()(bool& v) {
    const std::uint8_t b = U8();
    // Bytes above 1 fail the frame, as Writer never produces them.
    ok = ok && b <= 1;
    v = b == 1;
  }
  void operator()(int& v) { v = static_cast<int>(U32()); }
  void operator()(std::string& s) {
    const std::uint32_t n = U32();
    // Checked before the copy, so a length past the end allocates nothing.
    if (!Has(n)) return;
    s.assign(reinterpret_cast<const char*>(in_.data() + at_), n);
    at_ += n;
  }
  void operator()(std::string_view& s) {
    // Each string has its own heap allocation, so views into it survive both growth of the list
    // and the move of the finished DecodedFrame.
    into_.strings.push_back(std::make_unique<std::string>());
    (*this)(*into_.strings.back());
    s = *into_.strings.back();
  }
  void operator()(std::optional<BoxF>& b) {
    bool present = false;
    (*this)(present);
    if (present) (*this)(b.emplace());
  }
  void operator()(PointF& v) { (*this)(v.x), (*this)(v.y); }
  void operator()(BoxF& v) { (*this)(v.x), (*this)(v.y), (*this)(v.w), (*this)(v.h); }
  void operator()(host::Vec2& v) { (*this)(v.x), (*this)(v.y); }
  void operator()(host::Color& v) { (*this)(v.r), (*this)(v.g), (*this)(v.b), (*this)(v.a); }
  void operator()(Corners& v) {
    for (PointF& p : v)
      (*this)(p);
  }

 private:
  bool Has(std::size_t n) {
    // at_ never passes the size, so the subtraction cannot wrap, as at_ + n might. Once ok is
    // false it stays false, and later reads yield zeros or leave their target alone.
    ok = ok && n <= in_.size() - at_;
    return ok;
  }
  const std::vector<std::uint8_t>& in_;
  DecodedFrame& into_;
  std::size_t at_ = 0;
};

// One list of each command's fields, read and written alike, so the two directions cannot disagree.
template <class IO, class C>
void Fields(IO& io, C& c) {
  using T = std::remove_const_t<C>;
  if constexpr (std::is_same_v<T, ClipCommand>) {
    io(c.rect);
  } else if constexpr (std::is_same_v<T, SpriteCommand>) {
    io(c.file), io(c.corners), io(c.color);
  } else if constexpr (std::is_same_v<T, ImageCommand>) {
    io(c.hasSprite), io(c.file), io(c.spriteSize), io(c.area), io(c.fill), io(c.slicedBorder), io(c.color);
  } else if constexpr (std::is_same_v<T, TurnedImageCommand>) {
    io(c.hasSprite), io(c.file), io(c.corners), io(c.size), io(c.fill), io(c.color);
  } else if constexpr (std::is_same_v<T, TextCommand>) {
  } else if constexpr (std::is_same_v<T, TextRunCommand>) {
    io(c.chars), io(c.bold), io(c.fontSize), io(c.at), io(c.scale), io(c.color);
  } else if constexpr (std::is_same_v<T, IconCommand>) {
    io(c.file), io(c.box), io(c.color);
  } else {
    static_assert(std::is_same_v<T, ParticleCommand>);
    io(c.corners), io(c.color);
  }
}

// Finds the type for a runtime kind by trying I = 0, 1, 2 and so on; kind 2 recurses twice and
// builds an ImageCommand. Running past the last alternative means an unknown kind.
template <std::size_t I = 0>
bool ReadCommand(Reader& in, std::size_t kind, std::vector<DrawCommand>& out) {
  if constexpr (I == std::variant_size_v<DrawCommand>) {
    return false;
  } else {
    if (kind != I) return ReadCommand<I + 1>(in, kind, out);
    std::variant_alternative_t<I, DrawCommand> command{};
    Fields(in, command);
    out.emplace_back(std::move(command));
    return true;
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeFrame(const FrameCommands& frame) {
  std::vector<std::uint8_t> bytes;
  Writer out(bytes);
  out.U32(kMagic);
  out.U32(static_cast<std::uint32_t>(frame.commands.size()));
  out(frame.clear);
  for (const DrawCommand& command : frame.commands) {
    // The index is the wire format, so reordering DrawCommand's types changes what existing bytes
    // mean.
    out.U8(static_cast<std::uint8_t>(command.index()));
    std::visit([&](const auto& c) { Fields(out, c); }, command);
  }
  return bytes;
}

std::optional<DecodedFrame> DecodeFrame(const std::vector<std::uint8_t>& bytes) {
  DecodedFrame decoded;
  Reader in(bytes, decoded);
  if (in.U32() != kMagic) return std::nullopt;
  const std::uint32_t count = in.U32();
  in(decoded.frame.clear);
  // An overstated count stops at the first read past the end, and nothing is reserved from it
  // beforehand.
  for (std::uint32_t i = 0; i < count && in.ok; ++i) {
    if (!ReadCommand(in, in.U8(), decoded.frame.commands)) return std::nullopt;
  }
  if (!in.ok || !in.AtEnd()) return std::nullopt;
  return decoded;
}

}  // namespace Tidewell::Platform
