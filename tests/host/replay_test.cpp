// Replays: the file's round trip and refused corruptions, and recording and replaying an engine's input.
#include "host/replay.h"

#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "host/camera.h"
#include "host/ui_controls.h"
#include "support/input_script.h"
#include "support/world.h"

namespace {

using host::FrameInput;
using host::Replay;
using host::ReplayFrame;
using host::Touch;
using host::TouchPhase;
using host::Vec2;

// Comparing bit patterns separates 0.0 from -0.0, which == calls equal, and lets a NaN match
// itself, which == would not.
std::uint32_t Bits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

// Bit for bit: a replay must give the engine the very floats it took in, not ones that compare equal.
::testing::AssertionResult SameFrame(const ReplayFrame& a, const ReplayFrame& b) {
  // The failure carries the name of the first differing field, so a failed EXPECT_TRUE prints it
  // next to the caller's frame number.
  auto differ = [](const std::string& what) { return ::testing::AssertionFailure() << what; };
  if (Bits(a.delta) != Bits(b.delta)) return differ("delta");
  if (a.screenWidth != b.screenWidth || a.screenHeight != b.screenHeight) return differ("screen");
  const FrameInput &x = a.input, &y = b.input;
  // The counts must agree before the loop, because it indexes both lists with one i and y could
  // otherwise be read past its end.
  if (x.touches.size() != y.touches.size()) return differ("touch count");
  for (std::size_t i = 0; i < x.touches.size(); ++i) {
    const Touch &s = x.touches[i], &t = y.touches[i];
    if (s.fingerId != t.fingerId || s.phase != t.phase || Bits(s.position.x) != Bits(t.position.x) ||
        Bits(s.position.y) != Bits(t.position.y) || Bits(s.deltaPosition.x) != Bits(t.deltaPosition.x) ||
        Bits(s.deltaPosition.y) != Bits(t.deltaPosition.y))
      return differ("touch " + std::to_string(i));
  }
  // Once presence is known to be equal, the next check can test x alone and still dereference
  // both.
  if (x.pointerPosition.has_value() != y.pointerPosition.has_value()) return differ("pointer given");
  if (x.pointerPosition && (Bits(x.pointerPosition->x) != Bits(y.pointerPosition->x) ||
                            Bits(x.pointerPosition->y) != Bits(y.pointerPosition->y)))
    return differ("pointer position");
  if (x.pointerDown != y.pointerDown || x.pointerUp != y.pointerUp) return differ("pointer edges");
  if (x.keys != y.keys) return differ("keys");
  if (x.typed != y.typed) return differ("typed text");
  if (Bits(x.wheel) != Bits(y.wheel)) return differ("wheel");
  return ::testing::AssertionSuccess();
}

// Every field in use at least once, with values that a lossy encoding would bend: a mouse finger id of
// −1, a huge id, a denormal, negative zero, bytes that are not text.
Replay Sample() {
  Replay r;
  // This is 2^64 - 13. It needs the top bits as well as the low ones, so a seed squeezed through
  // 32 bits, a signed parse or a double would come back changed.
  r.seed = std::numeric_limits<std::uint64_t>::max() - 12;
  r.content = "0123456789abcdef";
  r.build = "fedcba9876543210";
  // The explicit length carries the text past its embedded zero; without it the string would end
  // after the newline, at 17 bytes. 27 counts the 26 bytes written and the literal's own
  // terminator.
  r.prefs = std::string("TIDEWELL-PREFS 1\n\0\xff binary", 27);
  r.startLevel = "Beach";
  r.screenWidth = 720;
  r.screenHeight = 1280;
  r.devControls = true;
  ReplayFrame idle{1.0f / 60, 720, 1280, {}};
  r.frames.push_back(idle);
  ReplayFrame touched{0.0171234f, 720, 1280, {}};
  // The list order matters, since SameFrame pairs touches by index. Each of the five touches has a
  // different phase, so two phases swapped or merged by the encoding would show.
  touched.input.touches = {{-1, TouchPhase::Began, {10.5f, -0.0f}, {}},
                           {2147483647, TouchPhase::Moved, {1e-40f, 719.99f}, {-3.25f, 8}},
                           {3, TouchPhase::Stationary, {5, 5}, {}},
                           {4, TouchPhase::Ended, {6, 6}, {}},
                           {5, TouchPhase::Canceled, {7, 7}, {}}};
  touched.input.pointerPosition = Vec2{360.25f, 12};
  touched.input.pointerDown = true;
  touched.input.wheel = -0.375f;
  r.frames.push_back(touched);
  // From here the size differs from the 720 x 1280 of the replay itself, so a decoder that filled
  // frames in from the replay's starting size would fail.
  ReplayFrame resized{0.1f, 1024, 768, {}};
  resized.input.pointerUp = true;
  resized.input.keys = {"space", "escape"};
  resized.input.typed = FrameInput::Typed{"Zoë", true};
  resized.input.wheel = 3;
  r.frames.push_back(resized);
  // A frame of zero duration is valid. Its empty typed text with a false flag must stay distinct
  // from the first frame, where no typed text was set.
  ReplayFrame back{0, 1024, 768, {}};
  back.input.typed = FrameInput::Typed{"", false};
  r.frames.push_back(back);
  return r;
}

// Encodes and decodes the sample in memory, then compares the run-wide fields one by one and the
// frames through SameFrame. A new field in Replay or ReplayFrame needs a value in Sample and a
// comparison here or in SameFrame, or its loss goes unnoticed.
TEST(ReplayFile, EveryFieldComesBackBitForBit) {
  const Replay r = Sample();
  std::string error;
  const auto back = host::DecodeReplay(host::EncodeReplay(r), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->seed, r.seed);
  EXPECT_EQ(back->content, r.content);
  EXPECT_EQ(back->build, r.build);
  EXPECT_EQ(back->prefs, r.prefs);
  EXPECT_EQ(back->startLevel, r.startLevel);
  EXPECT_EQ(back->screenWidth, 720);
  EXPECT_EQ(back->screenHeight, 1280);
  EXPECT_TRUE(back->devControls);
  // A fatal check, because the loop below indexes the decoded frames by the original's count.
  ASSERT_EQ(back->frames.size(), r.frames.size());
  for (std::size_t i = 0; i < r.frames.size(); ++i)
    EXPECT_TRUE(SameFrame(back->frames[i], r.frames[i])) << "frame " << i;
}

// No frames and no strings set: the decoder has to tell a recording of length zero from a file
// that was cut off.
TEST(ReplayFile, AnEmptyRunIsAFileToo) {
  Replay r;
  std::string error;
  const auto back = host::DecodeReplay(host::EncodeReplay(r), error);
  ASSERT_TRUE(back) << error;
  EXPECT_TRUE(back->frames.empty());
}

// Whatever happens to a file on its way, it is refused, never played wrong: cut at any length, any single
// bit flipped, bytes added.
TEST(ReplayFile, EveryTruncationAndEveryFlippedBitIsRefused) {
  // The loops below decode once for each length and eight times for each byte, and each decode may
  // go through the whole file, so the cost grows with the square of the sample's size. Keep Sample
  // small.
  const std::string good = host::EncodeReplay(Sample());
  std::string error;
  // n stops one short of the full size, since the whole file is valid. n = 0 covers empty input.
  for (std::size_t n = 0; n < good.size(); ++n) {
    // Clearing first means that a non-empty message was written by this call and not left over
    // from the previous length.
    error.clear();
    EXPECT_FALSE(host::DecodeReplay(std::string_view(good).substr(0, n), error)) << "cut to " << n;
    EXPECT_FALSE(error.empty()) << n;
  }
  // With a single byte missing, the message must speak of the cut rather than of a checksum
  // mismatch.
  error.clear();
  EXPECT_FALSE(host::DecodeReplay(good.substr(0, good.size() - 1), error));
  EXPECT_NE(error.find("cut short"), std::string::npos) << error;
  for (std::size_t byte = 0; byte < good.size(); ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string bad = good;
      bad[byte] = static_cast<char>(bad[byte] ^ (1 << bit));
      error.clear();
      EXPECT_FALSE(host::DecodeReplay(bad, error)) << "byte " << byte << " bit " << bit;
      EXPECT_FALSE(error.empty());
    }
  }
  std::string flipped = good;
  // The middle byte lies in the body, past the 20 bytes of header, so neither the leading marker
  // nor the stated length gives the damage away and the checksum has to.
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x10);
  EXPECT_FALSE(host::DecodeReplay(flipped, error));
  EXPECT_EQ(error, "the file is damaged (its checksum does not match)");
  EXPECT_FALSE(host::DecodeReplay(good + "x", error));
  EXPECT_EQ(error, "the file has 1 bytes after its end");
}

TEST(ReplayFile, ForeignBytesAndOtherVersionsSaySo) {
  std::string error;
  EXPECT_FALSE(host::DecodeReplay("TIDEWELL-PREFS 1\nend 0 00000000\n", error));
  EXPECT_EQ(error, "not a replay file");
  // Empty input counts as foreign, not as a replay cut short: there is no leading marker to
  // recognise.
  EXPECT_FALSE(host::DecodeReplay("", error));
  EXPECT_EQ(error, "not a replay file");
  std::string newer = host::EncodeReplay(Sample());
  // Byte 8 is the low byte of the version number, right after the eight-byte marker. The version
  // is reported ahead of any checksum complaint, so a newer file gets a useful message. When the
  // format version changes, this value and the expected text must change too.
  newer[8] = 4;
  EXPECT_FALSE(host::DecodeReplay(newer, error));
  EXPECT_EQ(error, "the replay is of format version 4; this build plays version 3");
}

// What no window records, made to look whole (its checksum matches): refused with a line saying what, and
// never given to an engine, which would build a picture of gigabytes or take one step of hours.
TEST(ReplayFile, WhatNoWindowRecordsIsRefusedThoughItsChecksumHolds) {
  // bend is a plain function pointer, so the lambdas in the table cannot capture anything. why is
  // the whole message, compared exactly.
  struct Case {
    const char* name;
    void (*bend)(Replay&);
    const char* why;
  };
  // The bounds are tried both far off and one step past: 3e7 seconds is about 347 days, while
  // nextafter gives the very next float above the limit. One case bends the replay's own size and
  // another a single frame's, as both are checked.
  const Case cases[] = {
      {"a screen as wide as a file allows", [](Replay& r) { r.screenWidth = 65536; },
       "the replay records a screen larger than a window can be"},
      {"a frame's screen one pixel past the largest",
       [](Replay& r) { r.frames[2].screenHeight = host::kMaxReplayScreenSide + 1; },
       "the replay records a screen larger than a window can be"},
      {"a frame of a year", [](Replay& r) { r.frames[1].delta = 3e7f; },
       "the replay records a frame longer than a window lets through"},
      {"a frame just past the window's longest",
       [](Replay& r) { r.frames[0].delta = std::nextafter(host::kMaxReplayFrameSeconds, 1.0f); },
       "the replay records a frame longer than a window lets through"},
  };
  for (const Case& c : cases) {
    Replay r = Sample();
    // The bend comes before encoding, so the checksum is computed over the bad value and holds.
    // EncodeReplay itself does not refuse such values; the limits are enforced when decoding.
    c.bend(r);
    std::string error;
    EXPECT_FALSE(host::DecodeReplay(host::EncodeReplay(r), error)) << c.name;
    EXPECT_EQ(error, c.why) << c.name;
  }
  // The limits are inclusive. Together with the one-step-past cases above, this pins each
  // comparison to exactly "greater than".
  Replay largest = Sample();
  largest.screenWidth = largest.screenHeight = host::kMaxReplayScreenSide;
  largest.frames[0].delta = host::kMaxReplayFrameSeconds;
  std::string error;
  EXPECT_TRUE(host::DecodeReplay(host::EncodeReplay(largest), error))
      << "the bounds themselves play: " << error;
}

// The header alone decides: a length no recording reaches is refused before anything else is looked at.
TEST(ReplayFile, ALengthBeyondAnyRecordingIsRefusedFromTheHeader) {
  // Bytes 12 to 19 hold the body length, lowest byte first, so a 1 in the byte of index 5 is worth
  // 256^5 = 1099511627776. No body follows, yet the answer must name the length and not a cut
  // file.
  std::string head = host::EncodeReplay(Sample()).substr(0, 20);
  for (int i = 0; i < 8; ++i)
    head[12 + static_cast<std::size_t>(i)] = static_cast<char>(i == 5 ? 1 : 0);  // 2^40 bytes
  std::string error;
  EXPECT_FALSE(host::DecodeReplay(head, error));
  EXPECT_EQ(error, "the file says it holds 1099511627776 bytes, more than a recording reaches (" +
                       std::to_string(host::kMaxReplayBodyBytes) + ")");
}

TEST(ReplayFile, AValueFromAFileIsQuotedShortAndPrintable) {
  // Up to 40 bytes are shown whole; from 41 on, the first 40 and the total count. The limit and
  // the escapes work on bytes, not characters, so "ë" becomes two escapes. Quotes and backslashes
  // are escaped too, which keeps the end of the quoted value unambiguous.
  const std::pair<std::string, std::string> cases[] = {
      {"Beach", "\"Beach\""},
      {"", "\"\""},
      {std::string("a\x1b[2J\n\"\\\0", 9), "\"a\\x1b[2J\\x0a\\x22\\x5c\\x00\""},
      {"Zo\xc3\xab", "\"Zo\\xc3\\xab\""},
      {std::string(40, 'x'), "\"" + std::string(40, 'x') + "\""},
      {std::string(100000, 'x'), "\"" + std::string(40, 'x') + "\"... (100000 bytes)"},
  };
  for (const auto& [value, quoted] : cases)
    EXPECT_EQ(host::QuoteFromFile(value), quoted);
}

// A folder, a device that never ends, a huge file: each refused with one line, none read into memory.
TEST(ReplayFile, OnlyARegularFileIsReadAndOnlyAsFarAsItsHeaderAllows) {
  testing_support::TempFolder dir;
  std::string error;
  EXPECT_FALSE(host::ReadReplayFile(dir.Path(), error));
  EXPECT_EQ(error, "it is a folder, not a replay file");
  // Reading this device yields zeros without end, so the refusal has to come from the file's type,
  // before any attempt to read to the end.
  EXPECT_FALSE(host::ReadReplayFile("/dev/zero", error));
  EXPECT_EQ(error, "it is not a regular file");

  // Sparse, so the disk holds none of their 3 GB; reading one whole would take seconds and the memory.
  const std::uint64_t size = std::uint64_t{3} << 30;
  const std::string good = host::EncodeReplay(Sample());
  // This header states a body of size - 24, which is the file size less 20 bytes of header and 4
  // more outside the body. Length and file therefore agree, and only the upper limit on a body can
  // refuse it.
  std::string claims = good.substr(0, 20);
  // Writes the length lowest byte first. For 3221225472 - 24 = 3221225448, or 0xBFFFFFE8, the
  // first byte is 0xE8 and the top four are zero.
  for (std::size_t i = 0; i < 8; ++i)
    claims[12 + i] = static_cast<char>(((size - 24) >> (8 * i)) & 0xFF);
  const std::pair<std::string, std::string> cases[] = {
      {good, "the file has " + std::to_string(size - good.size()) + " bytes after its end"},
      {claims, "the file says it holds " + std::to_string(size - 24) +
                   " bytes, more than a recording reaches (" + std::to_string(host::kMaxReplayBodyBytes) +
                   ")"},
  };
  for (const auto& [start, why] : cases) {
    const auto huge = dir.Path() / "huge.twreplay";
    // The stream is a temporary, so it is flushed and closed at the end of this statement.
    // resize_file then extends a file whose start is already on disk, filling the rest with zeros.
    std::ofstream(huge, std::ios::binary | std::ios::trunc) << start;
    std::filesystem::resize_file(huge, size);
    EXPECT_FALSE(host::ReadReplayFile(huge, error));
    EXPECT_EQ(error, why);
  }
}

TEST(ReplayFile, WritingReplacesTheFileAndAFailedWriteKeepsTheOldOne) {
  testing_support::TempFolder dir;
  // The folder "nested" does not exist yet, so the first write has to create it.
  const auto file = dir.Path() / "nested" / "last.twreplay";
  Replay first = Sample();
  // An empty string means success; otherwise the result is the error text.
  ASSERT_EQ(host::WriteReplayFile(file, first), "");
  Replay second = Sample();
  second.seed = 5;
  ASSERT_EQ(host::WriteReplayFile(file, second), "");
  std::string error;
  auto read = host::ReadReplayFile(file, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->seed, 5u);
  // The temporary file must have been renamed onto the target, not copied and left behind.
  EXPECT_FALSE(std::filesystem::exists(host::ReplayTempFile(file)));

  // A directory where the temporary file would go: the write fails and the last good file stays.
  std::filesystem::create_directories(host::ReplayTempFile(file) / "blocked");
  // The entry inside makes that directory non-empty, so it can be neither opened as a file nor
  // cleared by a plain remove. The seed of 5 read back below shows that the target was not touched
  // before the failure.
  EXPECT_NE(host::WriteReplayFile(file, first), "");
  read = host::ReadReplayFile(file, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->seed, 5u);

  EXPECT_FALSE(host::ReadReplayFile(dir.Path() / "missing", error));
  EXPECT_EQ(error, "cannot read " + (dir.Path() / "missing").string());
}

// Two programs recording to one file (two windows given one --record FILE): each renames only its own
// temporary file, so a reader finds one whole recording or the other, never bytes of two.
TEST(ReplayFile, TwoProcessesWritingOneFileNeverLeaveItHalfWritten) {
  testing_support::TempFolder dir;
  const auto file = dir.Path() / "shared.twreplay";
  Replay mine = Sample();
  Replay theirs = Sample();
  theirs.seed = 1;
  theirs.prefs.assign(4000, 'p');  // a longer file takes longer to write: more chance to overlap
  // Written before the fork so that a complete file exists from the start, whichever process gets
  // ahead.
  ASSERT_EQ(host::WriteReplayFile(file, mine), "");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit, which runs no destructors or exit handlers. Returning instead
  // would destroy its copy of the TempFolder while the parent still uses the folder, and would run
  // on into the remaining tests.
  if (child == 0) {
    for (int i = 0; i < 400; ++i)
      host::WriteReplayFile(file, theirs);
    ::_exit(0);
  }
  // Each turn writes and then reads at once. Either process's recording is a good result, so the
  // contents are not compared; only a refused read counts against it.
  int refused = 0, reads = 0;
  for (int i = 0; i < 400; ++i) {
    host::WriteReplayFile(file, mine);
    std::string error;
    ++reads;
    if (!host::ReadReplayFile(file, error)) ++refused;
  }
  int status = 0;
  // Waiting here also keeps the folder in place until the child has finished writing to it.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(refused, 0) << "of " << reads << " reads";
  EXPECT_NE(host::ReplayTempFile(file), file.string() + ".tmp") << "the name is this process's own";
}

class ReplayEngine : public testing_support::World {};

// What one engine took in, fed to another, is what the other takes in: the queued input joined with the
// script's, each frame's duration and the screen it was laid out for.
TEST_F(ReplayEngine, TheRecordedFramesAreWhatTheEngineTookInAndFeedAnotherEngineTheSame) {
  testing_support::TempFolder other;
  // The unreadable store must be in place before Restart, which loads it. The recording then has
  // to hold the empty store the engine really started with, not these bytes.
  std::ofstream(folder_.Path() / "prefs.dat") << "not a store at all";
  Restart(99);
  engine().GetScreen().SetSize(300, 500);
  testing_support::InputScript script;
  // Script frames count from 1 while the loop below counts from 0, so the key at frame 3 is
  // expected in frames[2], where the drag begun at frame 2 is still under way.
  script.Drag({10, 10}, {40, 90}, 2, 3).Key(3, "a");
  engine().GetInput().SetScript(script);

  // Made after the restart, the size and the script are set, because the recording's seed, store
  // and starting size are read from it before any frame has run.
  host::ReplayRecorder recorder(engine());
  EXPECT_EQ(recorder.Recording().seed, 99u);
  EXPECT_EQ(recorder.Recording().prefs, "") << "a store that could not be read starts empty, as in a replay";
  EXPECT_EQ(recorder.Recording().screenWidth, 300);
  const float deltas[] = {0.016f, 0.0171f, 0.1f, 0.0f, 0.033f, 0.02f};
  for (int i = 0; i < 6; ++i) {
    // The size changes before the step, so frames[4] must already carry 500 x 300 while the
    // replay's starting size stays 300 x 500.
    if (i == 4) engine().GetScreen().SetSize(500, 300);
    FrameInput queued;
    if (i == 1) queued.pointerPosition = Vec2{3, 4};
    if (i == 2) queued.pointerDown = queued.pointerUp = true;
    engine().GetInput().Queue(queued);
    engine().StepWith(deltas[i]);
  }
  const Replay recorded = recorder.Recording();
  ASSERT_EQ(recorded.frames.size(), 6u);
  EXPECT_EQ(recorded.frames[2].input.touches.size(), 1u) << "the script's part is in";
  EXPECT_EQ(recorded.frames[2].input.keys, std::vector<std::string>{"a"});
  EXPECT_TRUE(recorded.frames[2].input.pointerDown) << "and the queued part";
  EXPECT_EQ(recorded.frames[4].screenWidth, 500);
  EXPECT_EQ(Bits(recorded.frames[1].delta), Bits(0.0171f));

  // The second engine gets the same seed but an empty folder of its own, which matches the empty
  // store in the recording. It gets no script either, so its input comes from the feeder alone.
  host::EngineConfig config;
  config.seed = recorded.seed;
  config.dataFolder = other.Path();
  config.echoLog = false;
  host::Engine again(config);
  again.GetScreen().SetSize(recorded.screenWidth, recorded.screenHeight);
  std::vector<ReplayFrame> seen;
  // Observes the input at the point where the engine takes it, with that frame's duration and
  // screen size already in force. ReplayRecorder uses the same hook, so one engine cannot have
  // both a recorder and this callback.
  again.GetInput().onFrameTaken = [&](const FrameInput& in) {
    seen.push_back(
        {again.GetTime().UnscaledDeltaTime(), again.GetScreen().Width(), again.GetScreen().Height(), in});
  };
  host::ReplayFeeder feeder(recorded);
  // Feed sets up the frame's input and screen size and hands back its duration; the caller must
  // then step with it before feeding again. An empty result ends the loop, while a duration of 0
  // does not, since the optional is tested and not the float.
  while (auto delta = feeder.Feed(again))
    again.StepWith(*delta);
  EXPECT_TRUE(feeder.Done());
  ASSERT_EQ(seen.size(), recorded.frames.size());
  for (std::size_t i = 0; i < seen.size(); ++i)
    EXPECT_TRUE(SameFrame(seen[i], recorded.frames[i])) << "frame " << i;
  // Exact equality is right here: both clocks added the same floats in the same order, so even the
  // rounding agrees.
  EXPECT_EQ(again.GetTime().UnscaledTime(), engine().GetTime().UnscaledTime());
  EXPECT_EQ(again.GetInput().PointerPosition(), (Vec2{3, 4}));
}

// A frame no replay may hold ends the recording before it, so the file still plays up to there.
TEST_F(ReplayEngine, TheRecorderStopsAtTheFirstFrameAReplayCouldNotHold) {
  const std::pair<const char*, void (*)(host::Engine&)> cases[] = {
      {"a stall longer than the window's clock lets through", [](host::Engine& e) { e.StepWith(0.5f); }},
      {"a screen wider than a window can be",
       [](host::Engine& e) {
         // The step that follows has an ordinary duration, so the size alone must stop the
         // recorder.
         e.GetScreen().SetSize(host::kMaxReplayScreenSide + 1, 100);
         e.StepWith(0.02f);
       }},
  };
  for (const auto& [name, bad] : cases) {
    Restart();
    host::ReplayRecorder recorder(engine());
    engine().StepWith(0.02f);
    EXPECT_FALSE(recorder.Full()) << name;
    bad(engine());
    // The next frame is one a replay could hold, and it must still be left out. Resuming after a
    // gap would give the replay a history the engine never had, so the count stays at 1.
    engine().GetScreen().SetSize(300, 200);
    engine().StepWith(0.02f);
    EXPECT_TRUE(recorder.Full()) << name;
    EXPECT_EQ(recorder.Recording().frames.size(), 1u) << name;
    std::string error;
    EXPECT_TRUE(host::DecodeReplay(host::EncodeReplay(recorder.Recording()), error)) << name << ": " << error;
  }
}

TEST_F(ReplayEngine, TheRecordingHoldsTheStoreAsItWasLoaded) {
  // The value reaches the file through Flush and the engine through Restart. The file is read
  // straight after loading, before anything could save it again, and the recording must match it
  // byte for byte.
  engine().GetPrefs().SetInt("Coins", 12);
  engine().GetPrefs().Flush();
  Restart();
  std::ifstream in(engine().GetPrefs().File(), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  host::ReplayRecorder recorder(engine());
  EXPECT_EQ(recorder.Recording().prefs, bytes.str());
  // Guards against the comparison above passing on two empty strings.
  EXPECT_NE(recorder.Recording().prefs.find("Coins"), std::string::npos);
}

// The recorder lives only in the inner block. Had its destructor left the hook set, the next Step
// would call into a destroyed object.
TEST_F(ReplayEngine, TheRecorderLetsGoOfTheEngineWhenItGoes) {
  { host::ReplayRecorder recorder(engine()); }
  EXPECT_TRUE(engine().GetInput().onFrameTaken == nullptr);
  Step();
}

TEST_F(ReplayEngine, TypedTextReachesTheFocusedFieldAsTheFrameBegins) {
  auto& field = engine().CreateObject("Field").AddComponent<host::TextInput>();
  std::vector<std::string> ended;
  field.onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });
  FrameInput typing;
  // The flag says whether the edit is finished: false leaves the field focused, true ends the
  // edit.
  typing.typed = FrameInput::Typed{"Ana", false};
  engine().GetInput().Queue(typing);
  Step();
  EXPECT_EQ(field.GetText(), "") << "no field has the keyboard";

  field.Focus();
  // The same text has to be queued again, because text that arrives while no field is focused is
  // dropped, not kept for the next one to gain focus.
  engine().GetInput().Queue(typing);
  Step();
  EXPECT_EQ(field.GetText(), "Ana");
  EXPECT_TRUE(field.IsFocused());
  // The typed text is the field's whole new content, not an addition: "Anabel" replaces "Ana" and
  // does not give "AnaAnabel".
  typing.typed = FrameInput::Typed{"Anabel", true};
  engine().GetInput().Queue(typing);
  Step();
  EXPECT_EQ(field.GetText(), "Anabel");
  EXPECT_FALSE(field.IsFocused());
  // One entry shows that the unfinished "Ana" raised no end of edit, and that the final text was
  // in place when the event fired.
  EXPECT_EQ(ended, std::vector<std::string>{"Anabel"});
}

}  // namespace
