// The store's bridge into the page: the bytes go to `Module.tidewellStore`, which the page installs.
#include <emscripten/emscripten.h>

#include "platform/web/web_store.h"

// A copy, so the page may keep the bytes while the game's memory moves on. The put's outcome comes back
// through the page (tw_store_failed), never as an exception here; no store (the page could not open one,
// and says so) means nothing to keep them in.
EM_JS(void, tidewell_store_put, (const std::uint8_t* data, int size), {
  const store = Module.tidewellStore;
  if (store) store.put(HEAPU8.slice(data, data + size));
});

namespace Tidewell::Platform {

void PageStoreSink::Put(std::span<const std::uint8_t> bytes) {
  tidewell_store_put(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace Tidewell::Platform
