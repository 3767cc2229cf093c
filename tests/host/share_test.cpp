// Sharing: requests in the outbox completing on the next frame, numbering, and failures.
#include "host/share.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/world.h"

namespace {

namespace fs = std::filesystem;
using host::ShareRequest;
using host::ShareSheet;
using Json = nlohmann::json;

// Binary mode keeps the bytes as stored, so pictures can be compared exactly. A file that can't be
// opened reads as an empty string, which Json::parse then rejects by throwing.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ShareTest : public testing_support::World {
 protected:
  // The explicit length of 16 keeps the bytes after the embedded NUL; built from the pointer
  // alone, the string would end after 8. The temporary stream closes at the end of its statement,
  // so the file is complete before a test shares it.
  ShareTest() {
    // Not a real PNG: the sheet copies bytes and never decodes them.
    std::ofstream(screenshot, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\x01pixels", 16);
  }
  ShareSheet& share() { return engine().GetShare(); }
  ShareRequest Request(std::string text) {
    return ShareRequest{std::move(text), {}, screenshot, host::Vec2(120.5f, 640.0f)};
  }
  // Shares and records the completion as (frame, code).
  void Share(ShareRequest r) {
    // The frame is read when the completion runs, not when the request is made, so results shows
    // how long the sheet waited.
    share().Share(std::move(r), [this](int code) {
      results.emplace_back(static_cast<int>(engine().GetTime().FrameCount()), code);
    });
  }
  Json ReadJson(const fs::path& p) { return Json::parse(ReadAll(p)); }

  // Must be declared before screenshot, whose initializer uses its path. Keeping the picture out
  // of the outbox's parent folder lets TextIsDataOnly expect nothing but the outbox there.
  testing_support::TempFolder pictures;
  fs::path screenshot = pictures.Path() / "capture.png";
  std::vector<std::pair<int, int>> results;
};

TEST_F(ShareTest, RequestLandsInTheOutboxAndCompletesOnTheNextFrame) {
  EXPECT_EQ(share().Outbox(), engine().GetPrefs().File().parent_path() / "outbox");
  // Moves on to frame 1, so a completion on the next frame is recorded as 2.
  Step();
  ShareRequest r = Request("I sorted 40 pieces of trash!");
  r.excludedServices = {"print", "assign-to-contact"};
  Share(r);
  EXPECT_TRUE(results.empty());
  Step();
  EXPECT_EQ(results, (std::vector<std::pair<int, int>>{{2, ShareSheet::kShared}}));
  Step(3);
  EXPECT_EQ(results.size(), 1u) << "a completion runs once";

  const fs::path box = share().Outbox();
  const Json j = ReadJson(box / "share-1.json");
  EXPECT_EQ(j["text"], "I sorted 40 pieces of trash!");
  EXPECT_EQ(j["excludedServices"], Json::array({"print", "assign-to-contact"}));
  EXPECT_EQ(j["screenshot"], "share-1.png");
  EXPECT_FLOAT_EQ(j["popoverAnchor"]["x"].get<float>(), 120.5f);
  EXPECT_FLOAT_EQ(j["popoverAnchor"]["y"].get<float>(), 640.0f);
  EXPECT_EQ(ReadAll(box / "share-1.png"), ReadAll(screenshot));
  EXPECT_EQ(log().Count(host::Log::Level::Error), 0);
}

TEST_F(ShareTest, NumbersGrowAndNeverOverwrite) {
  share().SetOutbox(folder_.Path() / "sent");
  fs::create_directories(share().Outbox());
  // Left by an earlier run: one request, and a picture whose JSON went missing.
  std::ofstream(share().Outbox() / "share-1.json") << "earlier";
  // A picture alone is enough to use up number 2, so the next request takes 3 for both its files;
  // reusing 2 would overwrite this picture.
  std::ofstream(share().Outbox() / "share-2.png") << "earlier picture";
  Share(Request("first"));
  Share(Request("second"));
  Step();
  EXPECT_EQ(ReadAll(share().Outbox() / "share-1.json"), "earlier");
  EXPECT_EQ(ReadAll(share().Outbox() / "share-2.png"), "earlier picture");
  EXPECT_FALSE(fs::exists(share().Outbox() / "share-2.json"));
  EXPECT_EQ(ReadJson(share().Outbox() / "share-3.json")["text"], "first");
  EXPECT_EQ(ReadJson(share().Outbox() / "share-4.json")["text"], "second");
  EXPECT_EQ(ReadJson(share().Outbox() / "share-4.json")["screenshot"], "share-4.png");
  EXPECT_EQ(results, (std::vector<std::pair<int, int>>{{1, 0}, {1, 0}}));
}

TEST_F(ShareTest, MissingScreenshotIsRecordedAsNone) {
  // A file that doesn't exist, an empty path and a folder: none can be copied as a picture, yet
  // each share still completes with kShared and logs one error.
  for (const fs::path& shot : {pictures.Path() / "gone.png", fs::path{}, pictures.Path()}) {
    SCOPED_TRACE(shot.string());
    log().ClearCapture();
    results.clear();
    ShareRequest r = Request("no picture");
    r.screenshot = shot;
    Share(r);
    Step();
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(results.at(0).second, ShareSheet::kShared);
    EXPECT_EQ(log().Count(host::Log::Level::Error, "screenshot"), 1);
  }
  // Each turn above made one share into the same outbox, so the three requests hold the numbers 1
  // to 3.
  for (int n = 1; n <= 3; ++n) {
    const std::string stem = "share-" + std::to_string(n);
    EXPECT_TRUE(ReadJson(share().Outbox() / (stem + ".json"))["screenshot"].is_null()) << stem;
    EXPECT_FALSE(fs::exists(share().Outbox() / (stem + ".png"))) << stem;
  }
}

TEST_F(ShareTest, OutboxThatCannotBeWrittenFailsWithCodeOne) {
  const fs::path blocker = folder_.Path() / "not-a-folder";
  std::ofstream(blocker) << "x";
  share().SetOutbox(blocker);
  Share(Request("hello"));
  // The first outbox is itself a regular file; this one lies beneath that file, so its folder
  // can't be created either.
  share().SetOutbox(blocker / "below");
  Share(Request("hello"));
  // Both errors are in the log before any frame has run, while the kFailed completions still wait
  // for frame 1.
  EXPECT_EQ(log().Count(host::Log::Level::Error, "outbox"), 2);
  Step();
  EXPECT_EQ(results, (std::vector<std::pair<int, int>>{{1, ShareSheet::kFailed}, {1, ShareSheet::kFailed}}));
}

TEST_F(ShareTest, TextIsDataOnly) {
  const std::string hostile = "../../escape \"quoted\" $(rm -rf /) `id`\n\\ line two";
  Share(Request(hostile));
  // Bytes that are not UTF-8 (a clipped multi-byte letter) must not stop the share.
  Share(Request("caf\xc3"));
  Step();
  EXPECT_EQ(results, (std::vector<std::pair<int, int>>{{1, 0}, {1, 0}}));
  EXPECT_EQ(ReadJson(share().Outbox() / "share-1.json")["text"], hostile);
  // Only the part before the broken byte is compared, which leaves open what the sheet writes in
  // that byte's place.
  EXPECT_EQ(ReadJson(share().Outbox() / "share-2.json")["text"].get<std::string>().substr(0, 3), "caf");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(share().Outbox()))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"share-1.json", "share-1.png", "share-2.json", "share-2.png"}));
  // Nothing landed beside the outbox either.
  std::vector<std::string> beside;
  for (const auto& e : fs::directory_iterator(share().Outbox().parent_path())) {
    beside.push_back(e.path().filename().string());
  }
  std::sort(beside.begin(), beside.end());
  EXPECT_EQ(beside, (std::vector<std::string>{"outbox"}));
}

TEST_F(ShareTest, SharingFromACompletionWaitsForTheNextFrame) {
  // The first completion records nothing itself, so empty results after frame 1 mean that the
  // second request, made during that frame's completions, was not completed along with them.
  share().Share(Request("first"), [this](int) { Share(Request("second")); });
  Step();
  EXPECT_TRUE(results.empty());
  Step();
  EXPECT_EQ(results, (std::vector<std::pair<int, int>>{{2, 0}}));
}

}  // namespace
