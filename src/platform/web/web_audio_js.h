#pragma once

#include "platform/web/web_audio.h"

namespace Tidewell::Platform {

// The page's sound: every call goes to `Module.tidewellAudio`, which web/audio.js installs
// (attachAudio). Without it, as on a page whose browser refuses audio, the calls do nothing.
// Defined in the WebAssembly build alone.
class PageSoundSink final : public SoundSink {
 public:
  void AddSound(const std::string& clip, const std::vector<float>& samples) override;
  void StartVoice(int id, const std::string& clip, bool loop, float volume) override;
  void StopVoice(int id) override;
  void SetVolume(int id, float volume) override;
  void SetPaused(bool paused) override;
};

}  // namespace Tidewell::Platform
