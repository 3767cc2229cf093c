#include "apps/web/web_program.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "apps/play/replay_game.h"
#include "content/load_content.h"
#include "host/camera.h"
#include "host/engine.h"
#include "host/prefs.h"
#include "platform/common/command_buffer.h"

namespace Tidewell::Web {

int DrawablePixels(float css, float ratio) {
  const float pixels = std::isfinite(css * ratio) ? css * ratio : 1.0f;
  return std::clamp(static_cast<int>(std::lround(pixels)), 1, host::kMaxReplayScreenSide);
}

std::unique_ptr<WebProgram> WebProgram::Start(const WebSettings& settings, const PageServices& platform,
                                              std::string& error) {
  auto data = std::make_shared<Content::ContentData>();
  host::Log loadLog;
  // The pictures are the page's, bundled beside it rather than in the module's file system, so only the
  // records are checked here; the bundle holds every picture the content names (checked natively).
  if (!Content::LoadGameContent(TIDEWELL_CONTENT_DIR, *data, loadLog)) {
    error = loadLog.Lines().empty() ? "the content does not load" : loadLog.Lines().front().text;
    return nullptr;
  }
  std::unique_ptr<WebProgram> program(new WebProgram(platform));
  WebProgram& p = *program;
  p.ApplyView(settings.cssWidth, settings.cssHeight, settings.pixelRatio);

  Boot::BootSettings boot;
  boot.engine.seed = settings.seed != 0 ? settings.seed : std::random_device{}();
  boot.engine.dataFolder = settings.prefs;
  boot.engine.echoLog = settings.echoLog;
  boot.devControls = settings.devControls;
  boot.level = settings.level;
  boot.prepare = [&p](host::Engine& e, std::string&) {
    e.GetScreen().SetSize(p.pixelWidth_, p.pixelHeight_);
    return true;
  };
  std::optional<Boot::BootedGame> game = Boot::BootGame(boot, std::move(data), error);
  if (!game) return nullptr;
  p.game_ = std::move(*game);
  host::Engine& engine = *p.game_.engine;
  engine.GetPrefs().Claim();
  // The file the page put there is the one its storage holds already.
  p.store_.emplace(engine.GetLog(), engine.GetPrefs().File(), platform.store);
  p.recorder_.emplace(engine);
  host::Replay& r = p.recorder_->Recording();
  r.content = Play::ContentFingerprint(TIDEWELL_CONTENT_DIR);
  r.build = Play::BuildFingerprint();
  r.startLevel = settings.level;
  r.devControls = settings.devControls;
  return program;
}

WebProgram::~WebProgram() {
  // The recorder hears the engine's frames: it goes first.
  recorder_.reset();
  // The voices point at the engine's audio sources.
  audio_.StopAll();
  if (game_.engine) {
    game_.engine->GetPrefs().Flush();
    Play::LeaveLevel();
  }
}

void WebProgram::ApplyView(float cssWidth, float cssHeight, float pixelRatio) {
  const float css = std::isfinite(pixelRatio) && pixelRatio > 0 ? pixelRatio : 1.0f;
  ratio_ = std::min(css, kMaxPixelRatio);
  cssHeight_ = std::max(std::isfinite(cssHeight) ? cssHeight : 1.0f, 1.0f);
  pixelWidth_ = DrawablePixels(cssWidth, ratio_);
  pixelHeight_ = DrawablePixels(cssHeight_, ratio_);
  input_.SetView(cssWidth, cssHeight_, ratio_);
}

void WebProgram::Resize(float cssWidth, float cssHeight, float pixelRatio) {
  ApplyView(cssWidth, cssHeight, pixelRatio);
  // The next frame lays out for the new shape, as the window's does after a resize.
  game_.engine->GetScreen().SetSize(pixelWidth_, pixelHeight_);
}

void WebProgram::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (!visible) input_.FocusLost();
  audio_.SetPaused(!visible);
}

void WebProgram::OpenAudio(int sampleRate) {
  audio_.Open(sampleRate, game_.engine->GetLog());
}

void WebProgram::Frame(double seconds) {
  host::Engine& engine = *game_.engine;
  const double capped =
      std::isfinite(seconds) ? std::clamp(seconds, 0.0, double{host::kMaxReplayFrameSeconds}) : 0.0;
  engine.GetScreen().SetSize(pixelWidth_, pixelHeight_);
  const double start = NowMs();
  game_.boot->BeforeFrame();
  notice_.BeforeFrame(engine, store_->Problem());
  input_.QueueFrame(engine);
  engine.StepWith(static_cast<float>(capped));
  // The engine saved at the end of its frame; the page keeps what it wrote.
  store_->AfterFrame();
  audio_.Update(engine);
  const double stepped = NowMs();
  const Platform::FrameCommands frame = BuildFrame(
      engine, {static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)}, particles_, measure_);
  frameBytes_ = EncodeFrame(frame);
  cost_ = {stepped - start, NowMs() - stepped};
}

double WebProgram::NowMs() const {
  if (nowMs_) return nowMs_();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void WebProgram::StoreFailed(std::string_view reason) {
  store_->Failed(reason);
}

std::string WebProgram::ReplayBytes() const {
  return recorder_ ? host::EncodeReplay(recorder_->Recording()) : std::string{};
}

}  // namespace Tidewell::Web
