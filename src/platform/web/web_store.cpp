#include "platform/web/web_store.h"

#include <sys/stat.h>

#include <fstream>
#include <utility>
#include <vector>

namespace Tidewell::Platform {

StoreMirror::StoreMirror(host::Log& log, std::filesystem::path file, StoreSink& sink)
    : log_(log), file_(std::move(file)), sink_(sink), handedOn_(Look()) {}

StoreMirror::Seen StoreMirror::Look() const {
  struct stat st {};
  if (::stat(file_.c_str(), &st) != 0) return {};
  return {true, st.st_dev, st.st_ino, st.st_size,
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

void StoreMirror::AfterFrame() {
  const bool retry = retryIn_ > 0 && --retryIn_ == 0;
  const Seen now = Look();
  // A file moved aside (a damaged one) is not handed on as a loss: the next write brings a whole new one.
  if (!now.exists || (now == handedOn_ && !retry)) return;
  std::ifstream in(file_, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(now.size));
  in.read(reinterpret_cast<char*>(bytes.data()), now.size);
  // All of it and nothing more while the stat still holds, else the bytes may be part of another file:
  // try again next frame.
  if (!in || in.peek() != std::ifstream::traits_type::eof() || Look() != now) return;
  handedOn_ = now;
  retryIn_ = 0;
  sink_.Put(bytes);
}

void StoreMirror::Failed(std::string_view reason) {
  if (reason.empty()) reason = "no reason given";
  if (reason.size() > kMaxReason) reason = reason.substr(0, kMaxReason);
  if (problem_.empty()) {
    problem_ = reason;
    log_.Error("The browser did not keep the saved progress: " + problem_);
  }
  retryIn_ = kRetryFrames;
}

}  // namespace Tidewell::Platform
