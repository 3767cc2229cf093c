#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/boot/game_boot.h"
#include "apps/boot/store_notice.h"
#include "host/replay.h"
#include "platform/common/frame_commands.h"
#include "platform/common/particle_field.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_input.h"
#include "platform/web/web_store.h"
#include "platform/web/web_text_measure.h"

namespace Tidewell::Web {

using Platform::CachedTextMeasure;
using Platform::ParticleField;
using Platform::SoundSink;
using Platform::StoreSink;
using Platform::TextMeasure;
using Platform::WebInput;

// How the page starts the game.
struct WebSettings {
  float cssWidth = 360, cssHeight = 640;
  // The page's devicePixelRatio.
  float pixelRatio = 1;
  // 0: a new seed each launch, as a player expects; a test gives its own.
  std::uint64_t seed = 0;
  // The level the boot starts at once (a developer's shortcut), and the development controls.
  std::string level;
  bool devControls = false;
  // In the page's memory file system; the page puts the saved file there before the boot.
  std::filesystem::path prefs = "/prefs";
  // The engine's log on the page's console.
  bool echoLog = true;
};

// The most drawable pixels to a CSS pixel. A phone's 3 would make the painter fill more than twice the
// pixels of 2 for a picture the eye barely tells apart.
inline constexpr float kMaxPixelRatio = 2;

// Drawable pixels of a page side, at least one.
int DrawablePixels(float css, float ratio);

// The game as the page runs it: booted as every program boots it, then one frame at a time when the page
// asks, each frame handed back as the commands of its picture (TWC1 bytes). The page's frames are
// recorded as the window's are, so a run played in the page can be played again by the runner.
class WebProgram {
 public:
  // What the page lends the game: its fonts, where the saved file goes after each save (the page's
  // IndexedDB) and where the voices play (its WebAudio). All must outlive the program.
  struct PageServices {
    TextMeasure& measure;
    StoreSink& store;
    SoundSink& sound;
    // Milliseconds from any start, for the frame's costs: the page's clock is finer than the standard
    // library's there. None: the steady clock.
    double (*nowMs)() = nullptr;
  };
  // None, with `error` set, when the content does not load or the level is not in it.
  static std::unique_ptr<WebProgram> Start(const WebSettings& settings, const PageServices& platform,
                                           std::string& error);
  ~WebProgram();
  WebProgram(const WebProgram&) = delete;
  WebProgram& operator=(const WebProgram&) = delete;

  void Resize(float cssWidth, float cssHeight, float pixelRatio);
  // The page in sight or not. Out of sight no frame runs (the page stops asking), the touches end and
  // the game hears of a focus loss, as the window's does; the first frame back does not count the time
  // away.
  void SetVisible(bool visible);
  bool Visible() const { return visible_; }

  // One frame of `seconds` (held to the longest frame a replay takes): the boot's turn, the input, the
  // engine's step, then the picture's commands, in FrameBytes().
  void Frame(double seconds);
  const std::vector<std::uint8_t>& FrameBytes() const { return frameBytes_; }
  // Where the last frame's time went, in milliseconds: the engine's step, then building its commands and
  // turning them into bytes.
  struct FrameCost {
    double stepMs = 0, buildMs = 0;
  };
  FrameCost LastCost() const { return cost_; }

  // The page has sound at last (after the player's first gesture), at this rate.
  void OpenAudio(int sampleRate);
  const Tidewell::Platform::WebAudio& Audio() const { return audio_; }
  // The page could not keep the saved file (storage full or refused): the player is told, as for a
  // folder that cannot be written.
  void StoreFailed(std::string_view reason);
  const Boot::StoreNotice& Notice() const { return notice_; }

  WebInput& Input() { return input_; }
  host::Engine& GetEngine() { return *game_.engine; }
  // The run so far, as a replay file's bytes.
  std::string ReplayBytes() const;
  float PixelRatio() const { return ratio_; }
  float CssHeight() const { return cssHeight_; }

 private:
  explicit WebProgram(const PageServices& platform)
      : measure_(platform.measure), audio_(platform.sound), nowMs_(platform.nowMs) {}
  double NowMs() const;
  void ApplyView(float cssWidth, float cssHeight, float pixelRatio);

  CachedTextMeasure measure_;
  // Made before the engine, so it goes after it has been told to let go of the engine's sources.
  Tidewell::Platform::WebAudio audio_;
  Boot::BootedGame game_;
  std::optional<Platform::StoreMirror> store_;
  Boot::StoreNotice notice_;
  std::optional<host::ReplayRecorder> recorder_;
  WebInput input_;
  ParticleField particles_;
  std::vector<std::uint8_t> frameBytes_;
  float cssHeight_ = 1, ratio_ = 1;
  int pixelWidth_ = 1, pixelHeight_ = 1;
  bool visible_ = true;
  FrameCost cost_;
  double (*nowMs_)() = nullptr;
};

}  // namespace Tidewell::Web
