/*
 * Checks whether a recording fits the content and build at hand, then plays it again on a store of
 * its own. Start writes the recorded preferences into a new temporary folder and boots a game on
 * it from the recorded seed, screen and start level. From then on Next hands the engine one
 * recorded frame at a time and Step also runs it, while the destructor takes the game down before
 * it deletes the folder.
 */
#include "apps/play/replay_game.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/flow/level_controller.h"
#include "game/shell/ui.h"
#include "host/camera.h"
#include "host/checksum.h"
#include "host/prefs.h"

namespace Tidewell::Play {

namespace {

// Padding to 16 digits gives every digest the same width, so 255 becomes 00000000000000ff; the
// 17th byte holds the terminator.
std::string Hex(std::uint64_t v) {
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(v));
  return buffer;
}

}  // namespace

std::string ContentFingerprint(const std::filesystem::path& contentDir) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(contentDir, ec)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // Directory iteration has no fixed order and the chained hash depends on order, so the paths are
  // sorted to give the same content the same digest.
  std::sort(files.begin(), files.end());
  std::uint64_t hash = host::kFnvStart;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Name and length first, so moving bytes from one file to the next still changes the digest.
    const std::string name = std::filesystem::relative(file, contentDir).generic_string();
    // A file a.txt of 12 bytes feeds in a.txt, a zero byte, 12 and another zero byte; each call
    // continues from the previous hash.
    hash = host::Fnv1a64(name + '\0' + std::to_string(bytes.size()) + '\0', hash);
    hash = host::Fnv1a64(bytes, hash);
  }
  return Hex(hash);
}

std::string ReplayMismatch(const host::Replay& replay, const std::string& contentFingerprint,
                           const Content::ContentData& data) {
  if (replay.content != contentFingerprint)
    return "it was recorded with other content (" + host::QuoteFromFile(replay.content) + ", this is " +
           contentFingerprint + ")";
  if (replay.build != BuildFingerprint())
    return "it was recorded by another build of the game (" + host::QuoteFromFile(replay.build) +
           ", this is " + BuildFingerprint() + ")";
  // With the content matching, only a file made to look whole names a level it lacks: a bad file like any
  // other, not content that fails to load.
  if (!replay.startLevel.empty() && !data.FindLevel(replay.startLevel))
    return "it starts on a level the content does not have (" + host::QuoteFromFile(replay.startLevel) + ")";
  return {};
}

std::unique_ptr<ReplayGame> ReplayGame::Start(host::Replay replay,
                                              std::shared_ptr<const Content::ContentData> data, bool echoLog,
                                              std::string& error) {
  std::unique_ptr<ReplayGame> g(new ReplayGame(std::move(replay)));
  std::string pattern = (std::filesystem::temp_directory_path() / "tidewell-replay-XXXXXX").string();
  // mkdtemp replaces the X's in place, so afterwards pattern holds the real folder name.
  if (!mkdtemp(pattern.data())) {
    error =
        "cannot make a temporary preferences folder in " + std::filesystem::temp_directory_path().string();
    return nullptr;
  }
  // Once this is set, an early return below destroys g, and its destructor removes the folder.
  g->folder_ = pattern;
  if (!g->replay_.prefs.empty()) {
    // The store names its own file; asking it keeps the name in one place.
    host::Log quiet;
    quiet.SetEcho(false);
    const std::filesystem::path file = host::Prefs(quiet, g->folder_).File();
    std::ofstream out(file, std::ios::binary);
    out << g->replay_.prefs;
    // Flushing brings buffered write errors out here, and a stream that failed to open fails this
    // test too.
    if (!out.flush()) {
      error = "cannot write the recorded preferences to " + file.string();
      return nullptr;
    }
  }
  const host::Replay& r = g->replay_;
  Boot::BootSettings settings;
  settings.engine.seed = r.seed;
  settings.engine.dataFolder = g->folder_;
  settings.engine.echoLog = echoLog;
  settings.devControls = r.devControls;
  settings.level = r.startLevel;
  settings.prepare = Boot::ScreenOf(r.screenWidth, r.screenHeight);
  std::optional<Boot::BootedGame> game = Boot::BootGame(settings, std::move(data), error);
  if (!game) return nullptr;
  g->game_ = std::move(*game);
  return g;
}

void LeaveLevel() {
  if (const Snake::UI* ui = Snake::UI::Instance()) {
    for (const auto& c : ui->levelControllers) {
      if (c && c->GetObject().ActiveInScene()) c->ExitToMenu();
    }
  }
}

ReplayGame::~ReplayGame() {
  if (game_.engine) LeaveLevel();
  game_.boot.reset();
  game_.engine.reset();
  // The error code overload keeps a failed deletion from throwing out of the destructor.
  std::error_code ec;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

std::optional<float> ReplayGame::Next() {
  std::optional<float> delta = feeder_.Feed(*game_.engine);
  if (delta) game_.boot->BeforeFrame();
  return delta;
}

bool ReplayGame::Step() {
  const std::optional<float> delta = Next();
  // A recorded duration of 0 is still a frame; only an empty optional ends the run.
  if (delta) game_.engine->StepWith(*delta);
  return delta.has_value();
}

}  // namespace Tidewell::Play
