#pragma once

#include <string>

namespace Tidewell::Platform {

// Holds SDL's video subsystem (when asked) and SDL_ttf open for as long as it lives. Both count their
// users, so headless pictures, a window and tests can each hold one.
class SdlLibrary {
 public:
  enum class Video { No, Yes };
  explicit SdlLibrary(Video video);
  ~SdlLibrary();
  SdlLibrary(const SdlLibrary&) = delete;
  SdlLibrary& operator=(const SdlLibrary&) = delete;

  bool Ok() const { return error_.empty(); }
  // Why it could not open, in SDL's words.
  const std::string& Error() const { return error_; }

 private:
  bool video_ = false;
  bool ttf_ = false;
  std::string error_;
};

}  // namespace Tidewell::Platform
