// The frame's commands as bytes: every kind comes back as it went, and damaged bytes are refused whole.
#include <gtest/gtest.h>

#include "platform/common/command_buffer.h"

namespace {

using namespace Tidewell::Platform;

// Builds ten commands, some kinds twice to cover both sides of a choice: a clip with and without a
// box, an image with its flag on and off. The damage test relies on this order and count: the
// sprite comes first, so a string follows the first kind byte.
FrameCommands EveryKind() {
  const Corners turned{PointF{1, 2}, {3.5f, 4}, {-5, 6}, {7, 8.25f}};
  FrameCommands f;
  f.clear = {0.1f, 0.2f, 0.3f, 1};
  f.commands = {
      SpriteCommand{"hero/body.png", turned, {1, 0.5f, 0.25f, 0.75f}},
      ParticleCommand{turned, {1, 1, 1, 0.5f}},
      ClipCommand{BoxF{10, 20, 30, 40}},
      ImageCommand{true, "ui/pill.svg", {2, 1}, {0, 0, 100, 50}, 0.5f, 0.25f, {1, 1, 1, 1}},
      ImageCommand{false, "", {}, {5, 5, 1, 1}, 1, 0, {0, 0, 0, 0.5f}},
      TurnedImageCommand{true, "ui/star.png", turned, {64, 32}, 0.75f, {1, 0, 0, 1}},
      ClipCommand{},
      TextCommand{},
      TextRunCommand{"Plage de sable — 3 ★", true, 28, {12.5f, 40}, {1.5f, 1.5f}, {1, 1, 0, 1}},
      IconCommand{"ui/coin.png", {1, 2, 3, 4}, {1, 1, 1, 0.5f}},
  };
  return f;
}

TEST(CommandBuffer, EveryKindComesBackAsItWent) {
  const FrameCommands sent = EveryKind();
  const auto received = DecodeFrame(EncodeFrame(sent));
  ASSERT_TRUE(received);
  EXPECT_EQ(received->frame.clear, sent.clear);
  ASSERT_EQ(received->frame.commands.size(), sent.commands.size());
  // The sizes are asserted first because this loop indexes the received list by the sent one's
  // length.
  for (std::size_t i = 0; i < sent.commands.size(); ++i)
    EXPECT_EQ(received->frame.commands[i], sent.commands[i]) << "command " << i;
}

TEST(CommandBuffer, AnEmptyFrameIsAHeaderAlone) {
  // Four bytes of magic, four of command count, and four floats of clear colour make 24.
  EXPECT_EQ(EncodeFrame({}).size(), 4u + 4u + 16u);
  const auto received = DecodeFrame(EncodeFrame({}));
  ASSERT_TRUE(received);
  EXPECT_TRUE(received->frame.commands.empty());
}

TEST(CommandBuffer, DamagedBytesAreRefused) {
  const std::vector<std::uint8_t> good = EncodeFrame(EveryKind());
  // Every shorter prefix is cut inside some field or command.
  for (std::size_t n = 0; n < good.size(); ++n)
    EXPECT_FALSE(DecodeFrame({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)})) << n << " bytes";

  const std::size_t firstKind = 24;  // right after the header
  // The kind takes one byte. The length's fourth byte is the one raised to 0x7f below, which makes
  // the string far longer than the buffer. Setting byte 4 to 11 claims one command more than the
  // ten sent.
  const std::size_t firstStringLength = firstKind + 1;
  const struct {
    const char* name;
    std::size_t at;
    std::uint8_t value;
  } cases[] = {
      {"wrong magic", 0, 'X'},
      {"unknown kind", firstKind, 200},
      {"a string longer than the buffer", firstStringLength + 3, 0x7f},
      {"more commands than there are", 4, 11},
  };
  for (const auto& c : cases) {
    // Each case damages a fresh copy in one byte, so a refusal has a single cause.
    std::vector<std::uint8_t> bad = good;
    bad[c.at] = c.value;
    EXPECT_FALSE(DecodeFrame(bad)) << c.name;
  }
  std::vector<std::uint8_t> longer = good;
  longer.push_back(0);
  EXPECT_FALSE(DecodeFrame(longer)) << "a byte left over";
}

TEST(CommandBuffer, ABoolIsZeroOrOne) {
  FrameCommands f;
  f.commands = {ClipCommand{}};
  std::vector<std::uint8_t> bytes = EncodeFrame(f);
  // A clip without a box ends in its flag, so the last byte is that bool. The decoder must refuse
  // 2 rather than read it as true.
  ASSERT_EQ(bytes.back(), 0);
  bytes.back() = 2;
  EXPECT_FALSE(DecodeFrame(bytes));
}

}  // namespace
