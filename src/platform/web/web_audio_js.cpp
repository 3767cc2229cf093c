#include "platform/web/web_audio_js.h"

#include <emscripten.h>

// The samples are copied out of the wasm memory (slice, not subarray): the page keeps them in its own
// buffers, and the memory may grow and move under a view.
EM_JS(void, tw_js_audio_add_sound, (const char* clip, const float* samples, int count), {
  const audio = Module.tidewellAudio;
  if (!audio) return;
  const first = samples >> 2;
  audio.addSound(UTF8ToString(clip), HEAPF32.slice(first, first + count));
});

EM_JS(void, tw_js_audio_start, (int id, const char* clip, int loop, float volume), {
  const audio = Module.tidewellAudio;
  if (audio) audio.start(id, UTF8ToString(clip), loop != 0, volume);
});

EM_JS(void, tw_js_audio_stop, (int id), {
  const audio = Module.tidewellAudio;
  if (audio) audio.stop(id);
});

EM_JS(void, tw_js_audio_volume, (int id, float volume), {
  const audio = Module.tidewellAudio;
  if (audio) audio.setVolume(id, volume);
});

EM_JS(void, tw_js_audio_paused, (int paused), {
  const audio = Module.tidewellAudio;
  if (audio) audio.setPaused(paused != 0);
});

namespace Tidewell::Platform {

void PageSoundSink::AddSound(const std::string& clip, const std::vector<float>& samples) {
  tw_js_audio_add_sound(clip.c_str(), samples.data(), static_cast<int>(samples.size()));
}

void PageSoundSink::StartVoice(int id, const std::string& clip, bool loop, float volume) {
  tw_js_audio_start(id, clip.c_str(), loop ? 1 : 0, volume);
}

void PageSoundSink::StopVoice(int id) {
  tw_js_audio_stop(id);
}

void PageSoundSink::SetVolume(int id, float volume) {
  tw_js_audio_volume(id, volume);
}

void PageSoundSink::SetPaused(bool paused) {
  tw_js_audio_paused(paused ? 1 : 0);
}

}  // namespace Tidewell::Platform
