// Screen capture: with and without a renderer, renderer failures, and a renderer detaching mid-write.
#include "host/capture.h"

#include <fstream>
#include <string>
#include <vector>

#include "host/engine.h"
#include "support/world.h"

namespace {

namespace fs = std::filesystem;
using host::Log;

// The checks go through the engine's own ScreenCapture and read three results side by side: the
// return value, the file on disk and the log. FakeRenderer adds a fourth, the list of paths it was
// handed, which shows whether a renderer was called at all.
class Capture : public testing_support::World {
 protected:
  host::ScreenCapture& capture() { return engine().GetCapture(); }

  // Stands in for the platform renderer: writes a file and remembers what it was asked for.
  host::ScreenCapture::Renderer FakeRenderer() {
    // The callable holds the fixture's address, so it can only be called while the test is
    // running. It records the path before it writes, so requested counts calls, not finished
    // files.
    return [this](const fs::path& file) {
      requested.push_back(file);
      std::ofstream(file, std::ios::binary) << "\x89PNG";
      return true;
    };
  }

  testing_support::TempFolder shots;
  std::vector<fs::path> requested;
};

TEST_F(Capture, WithoutARendererLogsOneErrorAndWritesNothing) {
  const fs::path file = shots.Path() / "score.png";
  EXPECT_FALSE(capture().HasRenderer());
  EXPECT_FALSE(capture().Capture(file));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(capture().LastPath().empty());
  // Stops the test here if the log is empty, because the next checks index the first line. The
  // count covers every level, so an extra warning would fail it too.
  ASSERT_EQ(log().Lines().size(), 1u);
  EXPECT_EQ(log().Lines()[0].level, Log::Level::Error);
  EXPECT_EQ(log().Lines()[0].text,
            "ScreenCapture: no renderer is attached; nothing written to " + file.string());
}

TEST_F(Capture, AttachedRendererWritesTheFile) {
  const fs::path file = shots.Path() / "score.png";
  capture().SetRenderer(FakeRenderer());
  EXPECT_TRUE(capture().Capture(file));
  // Comparing the whole list proves two things at once: the renderer ran exactly once, and it got
  // the path unchanged.
  EXPECT_EQ(requested, std::vector<fs::path>{file});
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(capture().LastPath(), file);
  EXPECT_EQ(log().Count(Log::Level::Error), 0);
}

TEST_F(Capture, RendererFailureLogsOneErrorAndForgetsTheEarlierPicture) {
  capture().SetRenderer(FakeRenderer());
  // Without a first success LastPath would be empty anyway, and the check after the failure would
  // prove nothing.
  ASSERT_TRUE(capture().Capture(shots.Path() / "first.png"));
  capture().SetRenderer([](const fs::path&) { return false; });
  const fs::path file = shots.Path() / "second.png";
  EXPECT_FALSE(capture().Capture(file));
  EXPECT_TRUE(capture().LastPath().empty()) << "a caller must not share the first picture for the second";
  EXPECT_EQ(log().Count(Log::Level::Error), 1);
  // Together with the total of one above, this shows that the only error is the one that names the
  // second file.
  EXPECT_EQ(log().Count(Log::Level::Error, file.string()), 1);
}

TEST_F(Capture, DetachingTheRendererBringsBackTheNoRendererError) {
  capture().SetRenderer(FakeRenderer());
  capture().SetRenderer({});
  EXPECT_FALSE(capture().Capture(shots.Path() / "late.png"));
  EXPECT_TRUE(requested.empty());
  EXPECT_EQ(log().Count(Log::Level::Error, "no renderer is attached"), 1);
}

TEST_F(Capture, RendererMayDetachItselfWhileWriting) {
  // The renderer replaces itself while it is still running, then goes on to use its captured this.
  // Capture must therefore keep the running callable alive until it returns, and must still count
  // its result as a success.
  capture().SetRenderer([this](const fs::path& file) {
    capture().SetRenderer({});
    requested.push_back(file);
    return true;
  });
  EXPECT_TRUE(capture().Capture(shots.Path() / "once.png"));
  EXPECT_EQ(requested.size(), 1u);
  EXPECT_FALSE(capture().HasRenderer());
}

}  // namespace
