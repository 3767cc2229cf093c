#include "host/share.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <nlohmann/json.hpp>

#include "host/engine.h"

namespace host {

namespace fs = std::filesystem;

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// "x" makes the open fail if the file exists, so a number taken by anyone, even another run at the
// same instant, is never overwritten.
File CreateNew(const fs::path& path) {
  return File(std::fopen(path.c_str(), "wbx"));
}

}  // namespace

ShareSheet::ShareSheet(Engine& engine)
    : engine_(&engine), outbox_(engine.GetPrefs().File().parent_path() / "outbox") {}

void ShareSheet::Pump() {
  ++pumps_;
  // Completions may share again; those wait for a later frame.
  std::vector<Pending> due;
  std::erase_if(pending_, [&](Pending& p) {
    if (p.due > pumps_) return false;
    due.push_back(std::move(p));
    return true;
  });
  for (Pending& p : due) {
    if (p.onComplete) p.onComplete(p.resultCode);
  }
}

void ShareSheet::Share(ShareRequest request, std::function<void(int resultCode)> onComplete) {
  const int code = Record(request);
  pending_.push_back(Pending{pumps_ + 1, code, std::move(onComplete)});
}

int ShareSheet::Record(const ShareRequest& request) {
  Log& log = engine_->GetLog();
  std::error_code ec;
  fs::create_directories(outbox_, ec);
  if (ec || !fs::is_directory(outbox_)) {
    log.Error("Share: cannot create the outbox " + outbox_.string() + ": " +
              (ec ? ec.message() : std::string("not a folder")));
    return kFailed;
  }

  // Numbers already taken by earlier runs are skipped; nextNumber_ saves rescanning them every time.
  File json;
  int n = nextNumber_;
  for (;; ++n) {
    const fs::path candidate = outbox_ / ("share-" + std::to_string(n) + ".json");
    if (fs::exists(outbox_ / ("share-" + std::to_string(n) + ".png"), ec)) continue;
    json = CreateNew(candidate);
    if (json) break;
    if (errno != EEXIST) {
      log.Error("Share: cannot write " + candidate.string() + ": " + std::strerror(errno));
      return kFailed;
    }
  }
  nextNumber_ = n + 1;
  const std::string stem = "share-" + std::to_string(n);

  nlohmann::json record;
  record["text"] = request.text;
  record["excludedServices"] = request.excludedServices;
  record["popoverAnchor"] = {{"x", request.popoverAnchor.x}, {"y", request.popoverAnchor.y}};
  record["screenshot"] = nullptr;
  int code = kShared;
  if (request.screenshot.empty() || !fs::is_regular_file(request.screenshot, ec)) {
    log.Error(
        "Share: screenshot " +
        (request.screenshot.empty() ? std::string("not given") : request.screenshot.string() + " missing") +
        "; shared without it");
  } else if (!fs::copy_file(request.screenshot, outbox_ / (stem + ".png"), fs::copy_options::none, ec)) {
    log.Error("Share: cannot copy the screenshot to " + (outbox_ / (stem + ".png")).string() + ": " +
              ec.message());
    code = kFailed;
  } else {
    record["screenshot"] = stem + ".png";
  }

  // Texts come from the game and the player; bytes that are not UTF-8 are replaced, never a throw.
  const std::string bytes = record.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (std::fwrite(bytes.data(), 1, bytes.size(), json.get()) != bytes.size() ||
      std::fflush(json.get()) != 0) {
    log.Error("Share: cannot write " + (outbox_ / (stem + ".json")).string() + ": " + std::strerror(errno));
    return kFailed;
  }
  return code;
}

}  // namespace host
