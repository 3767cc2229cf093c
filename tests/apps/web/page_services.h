#pragma once

// What the page lends the game, as the native tests of the page's program lend it: fonts that measure
// alike on every machine, a storage that keeps what it is handed, and a sound output that notes what it
// is asked to play.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/common/frame_commands.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_store.h"

namespace page_testing {

// Every letter as wide as half its size: lines break, and the same way on every run.
class EvenMeasure : public Tidewell::Platform::TextMeasure {
 public:
  std::optional<Font> Metrics(int size) override { return Font{size * 1.2f, size * 0.9f}; }
  float Width(const std::string& chars, bool, int size) override {
    return static_cast<float>(chars.size()) * static_cast<float>(size) * 0.5f;
  }
};

// What the page's storage was handed, each put a whole file.
class KeptFiles : public Tidewell::Platform::StoreSink {
 public:
  void Put(std::span<const std::uint8_t> bytes) override { puts.emplace_back(bytes.begin(), bytes.end()); }
  std::vector<std::string> puts;
};

// What the page's audio was asked to play.
class Heard : public Tidewell::Platform::SoundSink {
 public:
  void AddSound(const std::string& clip, const std::vector<float>&) override { sounds.push_back(clip); }
  void StartVoice(int, const std::string& clip, bool, float) override { started.push_back(clip); }
  void StopVoice(int) override {}
  void SetVolume(int, float) override {}
  void SetPaused(bool p) override { paused = p; }
  std::vector<std::string> sounds, started;
  bool paused = false;
};

}  // namespace page_testing
