#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/math.h"

namespace host {

class Engine;

struct ShareRequest {
  std::string text;
  // Share services the sheet leaves out; empty offers every one.
  std::vector<std::string> excludedServices;
  // A picture file to attach, usually a capture of the current screen.
  std::filesystem::path screenshot;
  // Where the sheet's popover points on tablets, in screen pixels.
  Vec2 popoverAnchor;
};

// The system share sheet. A development machine has none, so each request lands in an outbox folder
// for a person or a test to look at: share-<n>.json with the request, and share-<n>.png, a copy of its
// screenshot. Files are never overwritten. The request's text is only ever written as data.
class ShareSheet {
 public:
  static constexpr int kShared = 0;
  static constexpr int kFailed = 1;

  // The outbox starts next to the preferences file.
  explicit ShareSheet(Engine& engine);

  // Called by the engine once per frame: completions of earlier frames' requests run here.
  void Pump();

  // The completion runs on a later frame with kShared, or kFailed when the outbox could not be written.
  void Share(ShareRequest request, std::function<void(int resultCode)> onComplete);

  void SetOutbox(std::filesystem::path folder) { outbox_ = std::move(folder); }
  const std::filesystem::path& Outbox() const { return outbox_; }

 private:
  struct Pending {
    std::int64_t due;
    int resultCode;
    std::function<void(int)> onComplete;
  };

  int Record(const ShareRequest& request);

  Engine* engine_;
  std::filesystem::path outbox_;
  std::int64_t pumps_ = 0;
  int nextNumber_ = 1;
  std::vector<Pending> pending_;
};

}  // namespace host
