// The page's way into the game: plain C functions that web/main.js calls. The page holds one game, so
// the program lives here, in the one place a C boundary leaves for it.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "apps/web/page_probe.h"
#include "apps/web/web_program.h"
#include "host/camera.h"
#include "platform/web/web_audio_js.h"
#include "platform/web/web_text_measure.h"

namespace {

using Tidewell::Web::WebProgram;

struct Page {
  Tidewell::Platform::BrowserTextMeasure measure;
  Tidewell::Platform::PageStoreSink store;
  Tidewell::Platform::PageSoundSink sound;
  std::unique_ptr<WebProgram> program;
  std::string error;
  std::string reply;  // the last string handed to the page, alive until the next call
  std::string replay;
};

Page& ThePage() {
  static Page page;
  return page;
}

WebProgram* Program() {
  return ThePage().program.get();
}

const char* Reply(std::string text) {
  ThePage().reply = std::move(text);
  return ThePage().reply.c_str();
}

}  // namespace

extern "C" {

// 0 when the game is up; else tw_error() says why.
EMSCRIPTEN_KEEPALIVE int tw_boot(float cssWidth, float cssHeight, float pixelRatio, double seed,
                                 const char* level, int dev) {
  Page& page = ThePage();
  if (page.program) return 0;
  Tidewell::Web::WebSettings settings;
  settings.cssWidth = cssWidth;
  settings.cssHeight = cssHeight;
  settings.pixelRatio = pixelRatio;
  settings.seed = seed > 0 ? static_cast<std::uint64_t>(seed) : 0;
  settings.level = level ? level : "";
  settings.devControls = dev != 0;
  page.program =
      WebProgram::Start(settings, {page.measure, page.store, page.sound, emscripten_get_now}, page.error);
  return page.program ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE const char* tw_error() {
  return ThePage().error.c_str();
}

EMSCRIPTEN_KEEPALIVE void tw_frame(double seconds) {
  if (WebProgram* p = Program()) p->Frame(seconds);
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* tw_frame_bytes() {
  WebProgram* p = Program();
  return p ? p->FrameBytes().data() : nullptr;
}

EMSCRIPTEN_KEEPALIVE int tw_frame_size() {
  WebProgram* p = Program();
  return p ? static_cast<int>(p->FrameBytes().size()) : 0;
}

// The last frame's engine step (0) and command build (1), in milliseconds.
EMSCRIPTEN_KEEPALIVE double tw_frame_cost(int part) {
  WebProgram* p = Program();
  if (!p) return 0;
  return part == 0 ? p->LastCost().stepMs : p->LastCost().buildMs;
}

EMSCRIPTEN_KEEPALIVE void tw_resize(float cssWidth, float cssHeight, float pixelRatio) {
  if (WebProgram* p = Program()) p->Resize(cssWidth, cssHeight, pixelRatio);
}

// The drawable size the game lays out for, which the canvas takes: width, then height.
EMSCRIPTEN_KEEPALIVE int tw_pixels(int height) {
  WebProgram* p = Program();
  if (!p) return 1;
  const host::Screen& s = p->GetEngine().GetScreen();
  return height ? s.Height() : s.Width();
}

// kind: 0 down, 1 move, 2 up, 3 cancel.
EMSCRIPTEN_KEEPALIVE void tw_pointer(int kind, int mouse, double id, float cssX, float cssY) {
  using Event = Tidewell::Platform::WebInput::PointerEvent;
  if (kind < 0 || kind > 3) return;
  if (WebProgram* p = Program())
    p->Input().Pointer(static_cast<Event>(kind), mouse != 0, static_cast<std::int64_t>(id), cssX, cssY);
}

EMSCRIPTEN_KEEPALIVE void tw_wheel(float notches, float cssX, float cssY) {
  if (WebProgram* p = Program()) p->Input().Wheel(notches, cssX, cssY);
}

EMSCRIPTEN_KEEPALIVE void tw_key(const char* name) {
  if (WebProgram* p = Program(); p && name) p->Input().Key(name);
}

EMSCRIPTEN_KEEPALIVE void tw_typed(const char* text, int finished) {
  if (WebProgram* p = Program(); p && text) p->Input().Typed(text, finished != 0);
}

// The page's audio is running at last, at this sample rate.
EMSCRIPTEN_KEEPALIVE void tw_audio_open(int sampleRate) {
  if (WebProgram* p = Program()) p->OpenAudio(sampleRate);
}

// The page's storage refused what it was handed: full, or not allowed.
EMSCRIPTEN_KEEPALIVE void tw_store_failed(const char* reason) {
  if (WebProgram* p = Program(); p && reason) p->StoreFailed(reason);
}

EMSCRIPTEN_KEEPALIVE void tw_visible(int visible) {
  if (WebProgram* p = Program()) p->SetVisible(visible != 0);
}

EMSCRIPTEN_KEEPALIVE const char* tw_probe() {
  WebProgram* p = Program();
  return Reply(p ? Tidewell::Web::ProbeJson(*p) : "null");
}

EMSCRIPTEN_KEEPALIVE const char* tw_control(const char* path) {
  WebProgram* p = Program();
  return Reply(p && path ? Tidewell::Web::ControlRect(*p, path) : "null");
}

EMSCRIPTEN_KEEPALIVE const char* tw_fields() {
  WebProgram* p = Program();
  return Reply(p ? Tidewell::Web::TextFieldsJson(*p) : "[]");
}

// The run so far as a replay file: its bytes stay until the next call.
EMSCRIPTEN_KEEPALIVE const char* tw_replay_bytes() {
  WebProgram* p = Program();
  ThePage().replay = p ? p->ReplayBytes() : std::string{};
  return ThePage().replay.data();
}

EMSCRIPTEN_KEEPALIVE int tw_replay_size() {
  return static_cast<int>(ThePage().replay.size());
}

}  // extern "C"
