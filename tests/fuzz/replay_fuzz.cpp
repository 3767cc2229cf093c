// The replay reader on any bytes, and the game playing what it accepts: a refusal is one short line, an
// accepted file writes back to a file that reads the same, and the game plays its first frames to a
// summary as the runner does. The mutator mends the length and the checksum after each change, so the
// inputs get past them to the body and into the game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "apps/boot/game_boot.h"
#include "apps/play/replay_game.h"
#include "apps/sim/replay_watch.h"
#include "host/checksum.h"
#include "host/log.h"
#include "host/replay.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

// Magic, version, length; the checksum after the body.
constexpr std::size_t kHeader = 20;
constexpr std::size_t kTrailer = 4;
// Enough frames to close the bonus level's intro and throw the first items; more only slows the search.
constexpr std::size_t kFramesPlayed = 200;

const std::shared_ptr<const Tidewell::Content::ContentData>& Data() {
  static const std::shared_ptr<const Tidewell::Content::ContentData> data = [] {
    auto d = std::make_shared<Tidewell::Content::ContentData>();
    host::Log log;
    log.SetEcho(false);
    if (!Tidewell::Boot::LoadShippedContent(*d, TIDEWELL_ASSETS_DIR, log)) std::abort();
    return d;
  }();
  return data;
}

const std::string& Fingerprint() {
  static const std::string fingerprint = Tidewell::Play::ContentFingerprint(TIDEWELL_CONTENT_DIR);
  return fingerprint;
}

void ExpectOneShortLine(const std::string& error) {
  if (error.empty() || error.size() > 200 || error.find('\n') != std::string::npos) std::abort();
}

void Put(std::uint8_t* at, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  // Now and then the header and checksum stay as the mutation left them, so their checks are searched too.
  if (seed % 16 == 0 || size < kHeader + kTrailer) return size;
  Put(data + 12, size - kHeader - kTrailer, 8);
  const std::string_view covered(reinterpret_cast<const char*>(data), size - kTrailer);
  Put(data + size - kTrailer, host::Crc32(covered), 4);
  return size;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<host::Replay> replay = host::DecodeReplay(bytes, error);
  if (!replay) {
    ExpectOneShortLine(error);
    return 0;
  }
  // What the writer makes of it reads back to the very same file.
  const std::string again = host::EncodeReplay(*replay);
  std::optional<host::Replay> reread = host::DecodeReplay(again, error);
  if (!reread || host::EncodeReplay(*reread) != again) std::abort();

  // Played as this build and content, whatever it was recorded with: the search reaches the game without
  // having to find fingerprints, and the programs' remaining refusals are still asked.
  replay->content = Fingerprint();
  replay->build = Tidewell::Play::BuildFingerprint();
  error = Tidewell::Play::ReplayMismatch(*replay, replay->content, *Data());
  if (!error.empty()) {
    ExpectOneShortLine(error);
    return 0;
  }
  if (replay->frames.size() > kFramesPlayed) replay->frames.resize(kFramesPlayed);
  std::unique_ptr<Tidewell::Play::ReplayGame> game =
      Tidewell::Play::ReplayGame::Start(std::move(*replay), Data(), false, error);
  if (!game) std::abort();  // a temporary folder, or a level the check above let through
  Tidewell::Sim::ReplayWatch watch(game->GetEngine());
  while (game->Step())
    watch.AfterFrame();
  if (Tidewell::Sim::ReplaySummaryJson(watch.Finish()).empty()) std::abort();
  return 0;
}
