#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "host/audio.h"

namespace Tidewell::Platform {

// How the voices a mixer plays stand against what the audio model plays after a frame.
struct VoiceMatch {
  std::vector<bool> kept;  // per playing voice: the model still plays it
  // The model's sounds that a playing voice already plays: (that voice's index, the sound).
  std::vector<std::pair<std::size_t, const host::PlayingSound*>> continuing;
  // The model's sounds no voice plays yet, in the model's order; sounds without a clip are left out.
  std::vector<const host::PlayingSound*> fresh;
};

// A mixer's voice is the model's sound it was started for while the source, the clip, the kind and the
// start time agree: a restarted source has a new start time, so it is a new voice.
template <class Voice>
bool SameVoice(const Voice& v, const host::PlayingSound& s) {
  return v.source == s.source && v.oneShot == s.oneShot && v.startTime == s.startTime && s.clip &&
         v.clip == s.clip->name;
}

// `Voice` has the fields SameVoice reads. Two one-shots of one clip started on one frame look alike:
// each claims a voice of its own, so the second is fresh rather than taken for the first.
template <class Voice>
VoiceMatch MatchVoices(const std::vector<Voice>& voices, const std::vector<host::PlayingSound>& playing) {
  VoiceMatch m;
  m.kept.assign(voices.size(), false);
  for (const host::PlayingSound& s : playing) {
    if (!s.clip) continue;
    std::size_t i = 0;
    while (i < voices.size() && (m.kept[i] || !SameVoice(voices[i], s)))
      ++i;
    if (i == voices.size()) {
      m.fresh.push_back(&s);
      continue;
    }
    m.kept[i] = true;
    m.continuing.emplace_back(i, &s);
  }
  return m;
}

}  // namespace Tidewell::Platform
