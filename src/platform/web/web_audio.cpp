/*
 * Keeps a sink's voices in step with the engine's playing sounds, and makes the sounds those
 * voices need. Open only fills toMake_; each sound then moves through making_ to the sink and into
 * made_. Update works in a fixed order: volumes, stops, a stretch of sound making, then starts, so
 * a sound finished in a call can start its voice in that same call.
 */
#include "platform/web/web_audio.h"

#include <algorithm>
#include <chrono>

#include "host/audio.h"
#include "host/engine.h"
#include "host/log.h"
#include "platform/common/sound_synth.h"
#include "platform/common/voice_match.h"

namespace Tidewell::Platform {

namespace {
float SinkVolume(float volume) {
  return std::clamp(volume, 0.0f, 1.0f);
}

bool IsTrack(const std::string& clip) {
  const SynthSound* s = FindSynthSound(clip);
  return s && s->loop;
}
}  // namespace

bool WebAudio::Open(int sampleRate, host::Log& log) {
  if (IsOpen()) return true;
  if (sampleRate <= 0) {
    log.Error("Audio unavailable: sample rate " + std::to_string(sampleRate));
    return false;
  }
  rate_ = sampleRate;
  for (const SynthSound& s : SynthSounds())
    toMake_.push_back(s.name);
  return true;
}

bool WebAudio::StillToMake(const std::string& clip) const {
  return (making_ && making_->Name() == clip) ||
         std::find(toMake_.begin(), toMake_.end(), clip) != toMake_.end();
}

void WebAudio::MakeAllSounds(host::Log& log) {
  MakeSounds({}, log, true);
}

void WebAudio::MakeSounds(const std::set<std::string>& wanted, host::Log& log, bool whole) {
  // Lower is sooner: a wanted effect ranks 0, another effect 1, a wanted track 2, another track 3.
  // On a tie min_element returns the first, so the order of toMake_ decides.
  auto rank = [&wanted](const std::string& clip) {
    return (IsTrack(clip) ? 2 : 0) + (wanted.count(clip) ? 0 : 1);
  };
  const auto began = std::chrono::steady_clock::now();
  auto goOn = [&] {
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - began;
    return whole || spent.count() < budgetSeconds_;
  };
  do {
    if (!making_) {
      if (toMake_.empty()) return;
      const auto next =
          std::min_element(toMake_.begin(), toMake_.end(),
                           [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
      making_.emplace(*next, rate_);
      toMake_.erase(next);
    }
    making_->Continue(goOn);
    // In a do-while, continue goes to the goOn() test, so an unfinished sound stays in making_ and
    // is carried on now or by the next call.
    if (!making_->Done()) continue;
    const std::vector<float> samples = making_->Take();
    // A sound that came out empty has left toMake_ and does not enter made_, so it is not tried
    // again and Update treats its clip as missing.
    if (samples.empty()) {
      log.Error("Sound " + making_->Name() + " not made");
    } else {
      sink_.AddSound(making_->Name(), samples);
      made_.insert(making_->Name());
    }
    making_.reset();
  } while (goOn());
}

void WebAudio::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  sink_.SetPaused(paused);
}

void WebAudio::StopAll() {
  for (const Voice& v : voices_)
    sink_.StopVoice(v.id);
  voices_.clear();
}

void WebAudio::Update(host::Engine& engine) {
  if (!IsOpen()) return;
  const std::vector<host::PlayingSound> playing = host::PlayingSounds(engine);
  const VoiceMatch match = MatchVoices(voices_, playing);
  // These indexes point into voices_ as MatchVoices saw it, so this runs before the list is
  // rebuilt below.
  for (const auto& [i, s] : match.continuing) {
    Voice& v = voices_[i];
    const float volume = SinkVolume(s->volume);
    // Clamped values are compared: a change from 1.5 to 2 is 1 both times and sends nothing.
    if (volume == v.volume) continue;
    v.volume = volume;
    sink_.SetVolume(v.id, volume);
  }
  // Stop what ended before starting anything, so the new voices find room under the cap.
  std::vector<Voice> still;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (match.kept[i])
      still.push_back(std::move(voices_[i]));
    else
      sink_.StopVoice(voices_[i].id);
  }
  voices_ = std::move(still);

  host::Log& log = engine.GetLog();
  if (SoundsToMake() > 0) {
    std::set<std::string> wanted;
    for (const host::PlayingSound* s : match.fresh)
      wanted.insert(s->clip->name);
    MakeSounds(wanted, log);
  }
  for (const host::PlayingSound* s : match.fresh) {
    const std::string& clip = s->clip->name;
    // A voice whose sound is still to be made is not started yet: it is new again on the next Update.
    if (StillToMake(clip)) continue;
    if (!made_.count(clip)) {
      if (reportedMissing_.insert(clip).second) log.Error("No sound for clip " + clip);
      continue;
    }
    // Not a break: later clips in the list may still need their missing sound reported.
    if (voices_.size() >= kMaxVoices) continue;
    const Voice voice{s->source, clip, s->oneShot, s->startTime, nextId_++, SinkVolume(s->volume)};
    sink_.StartVoice(voice.id, clip, s->loop, voice.volume);
    voices_.push_back(voice);
  }
}

}  // namespace Tidewell::Platform
