#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "host/log.h"

namespace Tidewell::Platform {

// Where the bytes of the store's file go to last: the page's IndexedDB in the browser, a fake in tests.
class StoreSink {
 public:
  virtual ~StoreSink() = default;
  // The whole file as it is now; a later call supersedes every earlier one.
  virtual void Put(std::span<const std::uint8_t> bytes) = 0;
};

// Keeps the browser's copy of the preferences file in step with the one the engine's store writes.
//
// In the page the store writes into emscripten's memory file system, which is gone when the tab closes;
// the page fills that file from IndexedDB before the boot and stores whatever the store leaves there.
// The store always replaces the file by renaming a new one over it, so after each frame a stat tells
// whether there is anything to hand on: a new file has a new inode even when its size and time match.
class StoreMirror {
 public:
  // Takes the file as it is now for one the sink already holds (the page wrote it from the saved record):
  // make the mirror before the engine's first frame, so the game's first write is handed on.
  StoreMirror(host::Log& log, std::filesystem::path file, StoreSink& sink);

  // After each frame: hands the file's bytes to the sink when it was replaced since the last hand-over,
  // and once more a while after a reported failure, in case the storage has room again.
  void AfterFrame();
  // The page could not keep what it was handed (storage full or refused). The first reason is logged and
  // kept for the notice; the file is offered again after kRetryFrames frames.
  void Failed(std::string_view reason);
  // Why the browser is not keeping the progress; empty while it is.
  const std::string& Problem() const { return problem_; }

  static constexpr int kRetryFrames = 600;
  // A reason comes from the page; a longer one is cut, so a log line stays a line.
  static constexpr std::size_t kMaxReason = 160;

 private:
  struct Seen {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const Seen&) const = default;
  };
  Seen Look() const;

  host::Log& log_;
  std::filesystem::path file_;
  StoreSink& sink_;
  Seen handedOn_;
  std::string problem_;
  int retryIn_ = 0;
};

// The sink that puts into the page's store (`Module.tidewellStore.put`, a copy of the bytes); defined in
// web_store_js.cpp, in the WebAssembly build only.
class PageStoreSink final : public StoreSink {
 public:
  void Put(std::span<const std::uint8_t> bytes) override;
};

}  // namespace Tidewell::Platform
