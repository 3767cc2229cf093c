// The content loaders on any bytes in place of one data file (the first byte picks which; the rest of
// the shipped content stays): the load succeeds or stops with exactly one error line, and content that
// loads has its pictures checked the way the programs do.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/load_content.h"
#include "content/scenes/sprite_catalog.h"
#include "host/ads_config.h"
#include "host/log.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFiles[] = {
    "trash_sprites.json",    "animation_sets.json", "unlock_items.json", "characters.json",
    "character_groups.json", "levels.json",         "achievements.json", "ads.json"};

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / ("tidewell-fuzz-content-" + std::to_string(::getpid()));
    fs::remove_all(f);
    fs::copy(TIDEWELL_CONTENT_DIR, f, fs::copy_options::recursive);
    // Gone with the process, whichever way libFuzzer ends it short of a crash.
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Folder(), ec);
    });
    return f;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const fs::path& folder = Folder();
  const char* file = kFiles[data[0] % (sizeof kFiles / sizeof kFiles[0])];
  const fs::path path = folder / file;
  const fs::path shipped = fs::path(TIDEWELL_CONTENT_DIR) / file;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  host::Log log;
  log.SetEcho(false);
  if (std::string(file) == "ads.json") {
    (void)host::LoadAdsConfig(path, log);
  } else {
    Tidewell::Content::ContentData content;
    const bool loaded = Tidewell::Content::LoadGameContent(folder, content, log);
    if (log.Lines().size() != (loaded ? 0u : 1u)) std::abort();
    if (loaded) (void)Tidewell::Content::CheckPictures(content, TIDEWELL_ASSETS_DIR, log);
  }
  fs::copy_file(shipped, path, fs::copy_options::overwrite_existing);
  return 0;
}
