// The sound path of the page from end to end, for tests/web/audio.test.mjs: an engine plays the menu
// theme and a tap, WebAudio mirrors them through the page's sink once the page has told the rate, and
// each sound's length and sum are left on Module.expected for the test to hold the page's buffers to.
#include <emscripten.h>

#include <string>
#include <vector>

#include "host/audio.h"
#include "host/engine.h"
#include "host/object.h"
#include "platform/common/sound_synth.h"
#include "platform/web/web_audio_js.h"

EM_JS(void, tw_probe_expect, (const char* clip, int length, double sum), {
  (Module.expected = Module.expected || {})[UTF8ToString(clip)] = {length, sum};
});

// The page's stand-in for the game's export keeps the rate it was given there.
EM_JS(int, tw_probe_rate, (), { return Module.audioRate | 0; });

namespace {

using Tidewell::Platform::PageSoundSink;
using Tidewell::Platform::WebAudio;

struct Probe {
  host::Engine engine{{.seed = 1, .fixedStep = 1.0f / 60.0f, .dataFolder = "/prefs", .echoLog = true}};
  host::AudioClips clips;
  PageSoundSink sink;
  WebAudio audio{sink};
};

void Publish(int rate) {
  for (const char* name : {"tap", "menu_theme"}) {
    const std::vector<float> samples = Tidewell::Platform::Synthesise(name, rate);
    double sum = 0;
    for (float s : samples)
      sum += s;
    tw_probe_expect(name, static_cast<int>(samples.size()), sum);
  }
}

void Frame(void* arg) {
  Probe& p = *static_cast<Probe*>(arg);
  if (!p.audio.IsOpen()) {
    const int rate = tw_probe_rate();
    if (rate > 0 && p.audio.Open(rate, p.engine.GetLog())) Publish(rate);
  }
  p.engine.Step();
  p.audio.Update(p.engine);
}

host::AudioSource& Speaker(Probe& p, const std::string& clip) {
  const auto seconds = static_cast<float>(Tidewell::Platform::FindSynthSound(clip)->seconds);
  return p.engine.CreateObject(clip).AddComponent<host::AudioSource>(p.clips.Register({clip, seconds, ""}));
}

}  // namespace

int main() {
  // Not a local of main's: the loop leaves main by an exception that, in this build, runs the
  // destructors of main's locals on its way out. The probe lives as long as the page.
  static Probe probe;
  host::AudioSource& music = Speaker(probe, "menu_theme");
  music.SetLoop(true);
  music.SetVolume(0.5f);
  music.Play();
  Speaker(probe, "tap").Play();
  emscripten_set_main_loop_arg(Frame, &probe, 0, true);
}
