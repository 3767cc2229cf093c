// A page-side fixture for the browser tests: the engine's store and the mirror on emscripten's memory
// file system, as the page's program has them, driven from JavaScript one flush at a time.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "host/log.h"
#include "host/prefs.h"
#include "platform/web/web_store.h"

namespace {

struct Bridge {
  host::Log log;
  host::Prefs prefs{log, "/prefs"};
  Tidewell::Platform::PageStoreSink sink;
  Tidewell::Platform::StoreMirror mirror{log, prefs.File(), sink};
};

std::unique_ptr<Bridge>& Instance() {
  static std::unique_ptr<Bridge> bridge;
  return bridge;
}

}  // namespace

extern "C" {

// After the page has written the saved file into /prefs.
EMSCRIPTEN_KEEPALIVE void bridge_boot() {
  Instance() = std::make_unique<Bridge>();
}

// One frame that writes a value: the engine's flush at the frame's end, then the mirror.
EMSCRIPTEN_KEEPALIVE void bridge_frame(int stars) {
  Bridge& b = *Instance();
  if (stars >= 0) b.prefs.SetInt("Beach.Stars", stars);
  b.prefs.Flush();
  b.mirror.AfterFrame();
}

EMSCRIPTEN_KEEPALIVE int bridge_stars() {
  return Instance()->prefs.GetInt("Beach.Stars", -1);
}
EMSCRIPTEN_KEEPALIVE void bridge_failed(const char* reason) {
  Instance()->mirror.Failed(reason ? reason : "");
}
EMSCRIPTEN_KEEPALIVE const char* bridge_problem() {
  return Instance()->mirror.Problem().c_str();
}
}
