/*
 * Works out which sounds should be audible by comparing start times with the unscaled clock, so no
 * voice needs to be told that it has ended. Play and PlayOneShot record a start time, Sounding
 * decides from it whether a voice still runs, and PlayingSounds gathers the voices that do from
 * the sources the engine finds. The main clip and the one-shots share the source's volume, and
 * Stop ends both.
 */
#include "host/audio.h"

#include <algorithm>
#include <cmath>

#include "host/engine.h"

namespace host {

namespace {
// Summed frame steps may fall a hair short of a clip's length (30 steps of 1/60 s against 0.5 s); the
// engine's clock comparisons allow the same.
constexpr double kClockSlack = 1e-6;

float ClampVolume(float v) {
  if (!(v > 0)) return 0;  // also NaN: a broken volume is silence, not full blast
  return v < 1 ? v : 1;
}
}  // namespace

// ---- clips ----------------------------------------------------------------------------------------

ClipRef AudioClips::Register(AudioClip clip) {
  auto shared = std::make_shared<const AudioClip>(std::move(clip));
  clips_.insert_or_assign(shared->name, shared);
  return shared;
}

ClipRef AudioClips::Find(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

// ---- source ---------------------------------------------------------------------------------------

double AudioSource::Now() const {
  return GetTime().UnscaledTime();
}

bool AudioSource::Sounding(const AudioClip& clip, double startTime, bool loop) const {
  if (loop && clip.length > 0) return true;
  // A loop of length 0 also lands here and ends at once. With the slack, a 0.5 s clip counts as
  // over at 0.4999995 s.
  return Elapsed(startTime) + kClockSlack < clip.length;
}

void AudioSource::OnEnabled() {
  if (playOnEnable_) Play();
}

void AudioSource::OnDisabled() {
  Stop();
}

void AudioSource::SetClip(ClipRef clip) {
  if (clip == clip_) return;
  // Only the main clip stops; one-shots hold their own clip and play on. The new clip stays silent
  // until Play is called.
  playing_ = false;
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float v) {
  volume_ = ClampVolume(v);
}

void AudioSource::Play() {
  if (!clip_ || !IsActiveAndEnabled()) return;
  playing_ = true;
  startTime_ = Now();
}

void AudioSource::Stop() {
  playing_ = false;
  oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
  return playing_ && clip_ && IsActiveAndEnabled() && Sounding(*clip_, startTime_, loop_);
}

float AudioSource::Time() const {
  if (!IsPlaying()) return 0;
  const double elapsed = Elapsed(startTime_);
  const double length = clip_->length;
  // IsPlaying is false for a loop of length 0, so fmod never divides by zero. A 2 s loop reads 1
  // at 5 s after its start.
  return static_cast<float>(loop_ ? std::fmod(elapsed, length) : std::min(elapsed, length));
}

void AudioSource::PlayOneShot(ClipRef clip, float volumeScale) {
  if (!clip || !IsActiveAndEnabled()) return;
  std::erase_if(oneShots_, [this](const Voice& v) { return !Sounding(*v.clip, v.startTime, false); });
  oneShots_.push_back({std::move(clip), volumeScale > 0 ? volumeScale : 0, Now()});
}

void AudioSource::CollectPlaying(std::vector<PlayingSound>& out) const {
  if (!IsActiveAndEnabled()) return;
  if (IsPlaying()) out.push_back({this, clip_, volume_, Time(), loop_, false, startTime_});
  for (const Voice& v : oneShots_) {
    if (!Sounding(*v.clip, v.startTime, false)) continue;
    const auto position = static_cast<float>(Elapsed(v.startTime));
    // The source's volume is read here, so SetVolume also reaches one-shots already running.
    // Volume 0.5 with scale 3 gives 1.5, clamped to 1.
    out.push_back({this, v.clip, ClampVolume(volume_ * v.volumeScale), position, false, true, v.startTime});
  }
}

std::vector<PlayingSound> PlayingSounds(Engine& engine) {
  std::vector<PlayingSound> out;
  for (const AudioSource* s : engine.FindAll<AudioSource>())
    s->CollectPlaying(out);
  return out;
}

}  // namespace host
