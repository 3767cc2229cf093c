#include "platform/sdl/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>

#include "host/audio.h"
#include "host/engine.h"
#include "host/log.h"
#include "platform/common/sound_synth.h"
#include "platform/common/voice_match.h"

namespace Tidewell::Platform {

namespace {
constexpr int kFirstChannels = 16;

int MixerVolume(float volume) {
  return std::clamp(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

bool SdlAudio::Open(host::Log& log) {
  if (open_) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log.Error(std::string("Audio unavailable: ") + SDL_GetError());
      return false;
    }
    startedSubsystem_ = true;
  }
  // Every sound is mono and nothing is panned: a mono mix holds half the samples (the music is most of
  // the memory the game takes) and the device spreads it over its speakers.
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
    log.Error(std::string("Audio unavailable: ") + Mix_GetError());
    if (startedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedSubsystem_ = false;
    return false;
  }
  open_ = true;
  // The device may have taken another rate or channel count; the format stays as asked.
  format_ = AUDIO_S16SYS;
  channels_ = 1;
  Mix_QuerySpec(&rate_, &format_, &channels_);
  Mix_AllocateChannels(kFirstChannels);
  // Each sound on a thread of its own, taken as it is done: the music takes a moment to make, and the
  // window's first frame does not wait for it.
  for (const SynthSound& s : SynthSounds())
    making_.emplace(s.name, std::async(std::launch::async, Synthesise, s.name, rate_));
  return true;
}

void SdlAudio::TakeMadeSounds(host::Log& log, bool wait) {
  for (auto it = making_.begin(); it != making_.end();) {
    if (!wait && it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    if (!Load(it->first, it->second.get(), format_, channels_))
      log.Error("Sound " + it->first + " not made: " + SDL_GetError());
    it = making_.erase(it);
  }
}

void SdlAudio::WaitForSounds(host::Log& log) {
  TakeMadeSounds(log, true);
}

bool SdlAudio::Load(const std::string& name, const std::vector<float>& samples, std::uint16_t format,
                    int channels) {
  if (samples.empty()) return false;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, rate_, format, static_cast<Uint8>(channels), rate_) < 0)
    return false;
  const std::size_t bytes = samples.size() * sizeof(float);
  Sound sound;
  sound.bytes.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(sound.bytes.data(), samples.data(), bytes);
  std::size_t converted = bytes;
  if (cvt.needed) {
    cvt.buf = sound.bytes.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) return false;
    converted = static_cast<std::size_t>(cvt.len_cvt);
  }
  sound.bytes.resize(converted);
  sound.chunk.reset(Mix_QuickLoad_RAW(sound.bytes.data(), static_cast<Uint32>(converted)));
  if (!sound.chunk) return false;
  sounds_.insert_or_assign(name, std::move(sound));
  return true;
}

void SdlAudio::StopAll() {
  if (open_) Mix_HaltChannel(-1);
  voices_.clear();
}

void SdlAudio::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (!open_) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

void SdlAudio::Close() {
  if (!open_) return;
  StopAll();
  making_.clear();  // waits for the threads still making sounds
  sounds_.clear();  // frees the chunks before the device goes
  Mix_CloseAudio();
  if (startedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  startedSubsystem_ = false;
  open_ = false;
  paused_ = false;
  rate_ = 0;
}

int SdlAudio::FreeChannel() {
  // A channel whose sound ran out is still its voice's until the model drops the voice; handing it on
  // earlier would let that voice's stop cut off the newcomer. A channel still fading out a stopped
  // voice is taken only when nothing else is left.
  const int count = Mix_AllocateChannels(-1);
  auto owned = [this](int c) {
    return std::any_of(voices_.begin(), voices_.end(), [c](const Voice& v) { return v.channel == c; });
  };
  int fading = -1;
  for (int c = 0; c < count; ++c) {
    if (owned(c)) continue;
    if (!Mix_Playing(c)) return c;
    if (fading < 0) fading = c;
  }
  if (count < kMaxChannels) {
    Mix_AllocateChannels(std::min(count * 2, kMaxChannels));
    return count;
  }
  return fading;
}

void SdlAudio::Start(host::Engine& engine, const Voice& voice, bool loop) {
  // A voice whose sound is still being made is not started yet: it is new again on the next Update.
  if (making_.count(voice.clip)) return;
  auto it = sounds_.find(voice.clip);
  if (it == sounds_.end()) {
    if (reportedMissing_.insert(voice.clip).second) engine.GetLog().Error("No sound for clip " + voice.clip);
    return;
  }
  const int channel = FreeChannel();
  if (channel < 0) return;
  Mix_Volume(channel, voice.volume);
  // Effects rise from silence by themselves; a track starts wherever its loop stands, so it is faded
  // in over a moment rather than jumping there.
  Mix_Chunk* chunk = it->second.chunk.get();
  const int played = loop && edgeFadeMs_ > 0 ? Mix_FadeInChannel(channel, chunk, -1, edgeFadeMs_)
                                             : Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
  if (played < 0) return;
  if (paused_) Mix_Pause(channel);
  Voice started = voice;
  started.channel = channel;
  voices_.push_back(std::move(started));
}

void SdlAudio::Stop(int channel) const {
  // A cut in mid-wave clicks, so a voice fades out. The mixer does not turn a fade-in around, though,
  // and a loop left fading in would play on for good: that one is cut, still close to silence.
  if (edgeFadeMs_ > 0 && Mix_FadingChannel(channel) != MIX_FADING_IN)
    Mix_FadeOutChannel(channel, edgeFadeMs_);
  else
    Mix_HaltChannel(channel);
}

void SdlAudio::Update(host::Engine& engine) {
  if (!open_) return;
  TakeMadeSounds(engine.GetLog(), false);
  const std::vector<host::PlayingSound> playing = host::PlayingSounds(engine);
  const VoiceMatch match = MatchVoices(voices_, playing);
  for (const auto& [i, s] : match.continuing) {
    Voice& v = voices_[i];
    v.volume = MixerVolume(s->volume);
    // A fade owns the channel's volume while it runs, and puts back the one it started from when it
    // ends, so the model's volume is set again whenever no fade runs.
    if (Mix_FadingChannel(v.channel) == MIX_NO_FADING && Mix_Volume(v.channel, -1) != v.volume)
      Mix_Volume(v.channel, v.volume);
  }
  // Stop what ended before starting anything, so the new voices can have the channels.
  std::vector<Voice> still;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (match.kept[i])
      still.push_back(std::move(voices_[i]));
    else
      Stop(voices_[i].channel);
  }
  voices_ = std::move(still);
  for (const host::PlayingSound* s : match.fresh)
    Start(engine, {s->source, s->clip->name, s->oneShot, s->startTime, -1, MixerVolume(s->volume)}, s->loop);
}

}  // namespace Tidewell::Platform
