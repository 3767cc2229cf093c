#include "game/sound/sounds_system.h"

#include <algorithm>

#include "game/common/show.h"
#include "game/progress/saved_progress.h"
#include "host/engine.h"
#include "host/math.h"
#include "host/prefs.h"
#include "host/random.h"
#include "host/time.h"
#include "host/ui.h"

namespace Tidewell::Snake {

InstanceSlot<SoundsSystem> SoundsSystem::instance_;

void SoundsSystem::OnCreated() {
  instance_.Claim(*this);
}

void SoundsSystem::OnDestroyed() {
  instance_.Release(*this);
}

void SoundsSystem::OnFirstActive() {
  // Listeners hold a weak reference: a control moved out from under the system may outlive it.
  host::Ref<SoundsSystem> self(this);
  for (host::Button* button : GetObject().GetComponentsInChildren<host::Button>(true)) {
    button->onClick.AddListener([self] {
      if (SoundsSystem* s = self.Get()) s->PlayButtonSound();
    });
  }
  for (host::Toggle* toggle : GetObject().GetComponentsInChildren<host::Toggle>(true)) {
    toggle->onValueChanged.AddListener([self](bool value) {
      if (SoundsSystem* s = self.Get()) s->PlayToggleSound(value);
    });
  }
  UpdateViews();
}

void SoundsSystem::OnFrameTick() {
  // Unscaled, so a fade still finishes while a pause panel holds game time.
  if (host::AudioSource* source = music.Get()) {
    const float step = MusicFadeSpeed * GetTime().UnscaledDeltaTime();
    source->SetVolume(host::mathf::MoveTowards(source->Volume(), musicVolume, step));
  }
}

bool SoundsSystem::SoundOn() const {
  return GetPrefs().GetInt(kSoundOnKey, 1) != 0;
}
void SoundsSystem::SetSoundOn(bool on) {
  GetPrefs().SetInt(kSoundOnKey, on ? 1 : 0);
}
bool SoundsSystem::MusicOn() const {
  return GetPrefs().GetInt(kMusicOnKey, 1) != 0;
}
void SoundsSystem::SetMusicOn(bool on) {
  GetPrefs().SetInt(kMusicOnKey, on ? 1 : 0);
}

void SoundsSystem::UpdateViews() {
  const bool musicOn = MusicOn();
  const bool soundOn = SoundOn();
  // A disabled source is silent, so switching music off needs no volume bookkeeping.
  if (host::AudioSource* source = music.Get()) source->SetEnabled(musicOn);
  Show(musicOnView, musicOn);
  Show(musicOffView, !musicOn);
  Show(soundOnView, soundOn);
  Show(soundOffView, !soundOn);
}

void SoundsSystem::ToggleMusic() {
  SetMusicOn(!MusicOn());
  UpdateViews();
}

void SoundsSystem::ToggleSound() {
  SetSoundOn(!SoundOn());
  UpdateViews();
}

void SoundsSystem::PlaySound(const host::ClipRef& clip) {
  // Without a clip the copy would only remove itself again on its next tick.
  if (!SoundOn() || !clip) return;
  host::AudioSource* source = GetEngine().Instantiate(sourceTemplate, &GetObject());
  if (!source) return;
  source->SetClip(clip);
  source->Play();
}

void SoundsSystem::PlayButtonSound() {
  PlaySound(tap);
}
void SoundsSystem::PlayToggleSound(bool /*value*/) {
  PlaySound(tap);
}
void SoundsSystem::PlayTrashCollect() {
  PlaySound(trashCollect);
}
void SoundsSystem::PlayTrashEating() {
  // An empty list would index past its end.
  if (eatingSounds.empty()) return;
  const int index = GetRandom().Range(0, static_cast<int>(eatingSounds.size()));
  PlaySound(eatingSounds[static_cast<std::size_t>(index)]);
}
void SoundsSystem::PlayCameraShake() {
  PlaySound(cameraShaking);
}
void SoundsSystem::PlayMonsterDestroy() {
  PlaySound(monsterDestroy);
}
void SoundsSystem::PlayBoost() {
  PlaySound(boost);
}
void SoundsSystem::PlaySwipe() {
  PlaySound(swipe);
}
void SoundsSystem::PlayStar(int index) {
  if (starSounds.empty()) return;
  const auto i = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(starSounds.size()) - 1));
  PlaySound(starSounds[i]);
}
void SoundsSystem::PlayCelebration() {
  PlaySound(celebration);
}

void SoundsSystem::FadeOutMusic() {
  musicVolume = 0;
}

void SoundsSystem::FadeInMusic(const host::ClipRef& clip) {
  // The source keeps its volume: a track that follows a fade-out rises from wherever the fade got to.
  if (host::AudioSource* source = music.Get()) {
    source->Stop();
    source->SetClip(clip);
    source->Play();
  }
  musicVolume = 1;
}

}  // namespace Tidewell::Snake
