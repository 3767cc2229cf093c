// The browser's copy of the preferences file: what the store writes is handed on whole, once per write,
// and a refusal from the page reaches the on-screen notice.
#include "platform/web/web_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "apps/boot/store_notice.h"
#include "host/prefs.h"
#include "support/world.h"

namespace {

using Tidewell::Platform::StoreMirror;

class FakeSink : public Tidewell::Platform::StoreSink {
 public:
  // Copies the bytes, so each put can still be compared after the call, and keeps them as a string
  // to match what FileBytes returns.
  void Put(std::span<const std::uint8_t> bytes) override { puts.emplace_back(bytes.begin(), bytes.end()); }
  std::vector<std::string> puts;
};

std::string FileBytes(const std::filesystem::path& file) {
  // Binary mode keeps line ends as they are on disk, since the comparison is byte for byte. A file
  // that cannot be opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A store on its own folder as the page has it: a file from the last visit may already be there.
class StoreMirrorTest : public ::testing::Test {
 protected:
  // Only the echo is turned off: messages are still recorded, and the refusal test counts them.
  StoreMirrorTest() { log.SetEcho(false); }
  void Frames(StoreMirror& mirror, int n) {
    for (int i = 0; i < n; ++i)
      mirror.AfterFrame();
  }
  // The order matters: `prefs` is built from the log and the folder's path, so both come before it
  // and are destroyed after it.
  testing_support::TempFolder folder;
  host::Log log;
  host::Prefs prefs{log, folder.Path()};
  FakeSink sink;
};

TEST_F(StoreMirrorTest, AFlushIsHandedOnOnceWithTheWholeFile) {
  StoreMirror mirror(log, prefs.File(), sink);
  Frames(mirror, 3);
  EXPECT_TRUE(sink.puts.empty()) << "no file yet";
  prefs.SetInt("Beach.Stars", 2);
  prefs.SetString("PlayerName", "Ada");
  ASSERT_TRUE(prefs.Flush());
  // Three frames follow a single write, so a mirror that sent the file every frame would show
  // three puts instead of one.
  Frames(mirror, 3);
  ASSERT_EQ(sink.puts.size(), 1u);
  EXPECT_EQ(sink.puts[0], FileBytes(prefs.File()));
  host::Prefs::Values values;
  EXPECT_EQ(host::Prefs::ParseBytes(sink.puts[0], values), "") << "a whole store file";
  // Flush succeeds even when it has nothing to write, so its result alone does not mean that a new
  // file is there to hand on.
  EXPECT_TRUE(prefs.Flush()) << "nothing dirty: nothing written";
  Frames(mirror, 3);
  EXPECT_EQ(sink.puts.size(), 1u);
}

TEST_F(StoreMirrorTest, TheFileThePageRestoredIsNotHandedBackButItsReplacementIs) {
  prefs.SetInt("Beach.Stars", 1);
  ASSERT_TRUE(prefs.Flush());
  // Built after the flush, so the file already exists and counts as known. In the test above the
  // mirror came first, and the same kind of flush was handed on.
  StoreMirror mirror(log, prefs.File(), sink);
  Frames(mirror, 2);
  EXPECT_TRUE(sink.puts.empty());
  // The same keys with a value of the same length: same size, and often the same time stamp.
  const auto before = std::filesystem::file_size(prefs.File());
  prefs.SetInt("Beach.Stars", 3);
  ASSERT_TRUE(prefs.Flush());
  // Makes sure the case is the hard one: 1 became 3, still one digit, so the mirror cannot tell
  // the new file by its size.
  ASSERT_EQ(std::filesystem::file_size(prefs.File()), before);
  mirror.AfterFrame();
  ASSERT_EQ(sink.puts.size(), 1u);
  EXPECT_EQ(sink.puts[0], FileBytes(prefs.File()));
  EXPECT_NE(sink.puts[0].find("Beach.Stars 3"), std::string::npos);
}

TEST_F(StoreMirrorTest, AFileMovedAsideIsNotHandedOnUntilANewOneIsWritten) {
  prefs.SetInt("Beach.Stars", 1);
  ASSERT_TRUE(prefs.Flush());
  StoreMirror mirror(log, prefs.File(), sink);
  // The mirror was built with the file in place, so now it has to cope with its path leading
  // nowhere for two frames, without sending or failing.
  std::filesystem::rename(prefs.File(), folder.Path() / "prefs.dat.broken-1");
  Frames(mirror, 2);
  EXPECT_TRUE(sink.puts.empty());
  prefs.SetInt("Beach.Stars", 2);
  ASSERT_TRUE(prefs.Flush());
  mirror.AfterFrame();
  ASSERT_EQ(sink.puts.size(), 1u);
  EXPECT_EQ(sink.puts[0], FileBytes(prefs.File()));
}

TEST_F(StoreMirrorTest, ARefusalIsLoggedOnceShownAsTheNoticeAndOfferedAgainLater) {
  StoreMirror mirror(log, prefs.File(), sink);
  prefs.SetInt("Beach.Stars", 1);
  ASSERT_TRUE(prefs.Flush());
  mirror.AfterFrame();
  ASSERT_EQ(sink.puts.size(), 1u);
  EXPECT_EQ(Tidewell::Boot::StoreNotice::Text(prefs, mirror.Problem()), "");

  mirror.Failed("QuotaExceededError: the quota has been exceeded.");
  // A second failure before the next offer changes nothing: the first reason stays, one error is
  // logged, and the two together lead to a single retry.
  mirror.Failed("QuotaExceededError: again");
  EXPECT_EQ(mirror.Problem(), "QuotaExceededError: the quota has been exceeded.");
  EXPECT_EQ(log.Count(host::Log::Level::Error, "QuotaExceededError"), 1);
  EXPECT_EQ(Tidewell::Boot::StoreNotice::Text(prefs, mirror.Problem()),
            "The saved progress cannot be written to its folder. What you do from now on will not be kept.");

  // Stops one frame short of the wait, so the next AfterFrame is the one that offers again. Were
  // kRetryFrames 100, frames 1 to 99 would be silent and frame 100 would send.
  Frames(mirror, StoreMirror::kRetryFrames - 1);
  EXPECT_EQ(sink.puts.size(), 1u) << "not offered again at once";
  mirror.AfterFrame();
  ASSERT_EQ(sink.puts.size(), 2u);
  // Nothing was written in between, so the retry carries the same bytes although the file itself
  // has not changed.
  EXPECT_EQ(sink.puts[1], sink.puts[0]);
  // More than another full wait passes without a new call to Failed, so the second offer counts as
  // accepted and no third follows.
  Frames(mirror, StoreMirror::kRetryFrames + 1);
  EXPECT_EQ(sink.puts.size(), 2u) << "offered again once per failure";
}

TEST_F(StoreMirrorTest, AReasonFromThePageIsCutAndNeverEmpty) {
  StoreMirror empty(log, prefs.File(), sink);
  // An empty Problem means that all is well and gives no notice, so a refusal without a reason
  // must still be given some text.
  empty.Failed("");
  EXPECT_FALSE(empty.Problem().empty());
  StoreMirror longer(log, prefs.File(), sink);
  longer.Failed(std::string(1000, 'x'));
  // The 1000 characters are cut to exactly kMaxReason, which holds only while that limit is no
  // larger than 1000.
  EXPECT_EQ(longer.Problem().size(), StoreMirror::kMaxReason);
}

}  // namespace
