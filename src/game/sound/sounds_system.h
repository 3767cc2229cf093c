#pragma once

#include <vector>

#include "game/common/instance_slot.h"
#include "host/audio.h"
#include "host/component.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/scene.h"

namespace Tidewell::Snake {

// Every sound effect and the background music, and the player's two switches. Other parts reach it
// through Instance() and call one named operation per game event; with nothing authored, every
// operation is silent rather than failing.
class SoundsSystem : public host::Component {
 public:
  // Volume units per second: the full range takes a quarter of a second.
  static constexpr float MusicFadeSpeed = 4.0f;

  static SoundsSystem* Instance() { return instance_.Get(); }

  void OnCreated() override;
  void OnDestroyed() override;
  void OnFirstActive() override;
  void OnFrameTick() override;

  // Stored under kSoundOnKey and kMusicOnKey; both default to on.
  bool SoundOn() const;
  void SetSoundOn(bool on);
  bool MusicOn() const;
  void SetMusicOn(bool on);

  void UpdateViews();
  void ToggleMusic();
  void ToggleSound();

  void PlaySound(const host::ClipRef& clip);
  void PlayButtonSound();
  void PlayToggleSound(bool value);
  void PlayTrashCollect();
  void PlayTrashEating();
  void PlayCameraShake();
  void PlayMonsterDestroy();
  void PlayBoost();
  void PlaySwipe();
  // The results' stars, each a step higher than the one before; past the last clip, the last.
  void PlayStar(int index);
  void PlayCelebration();

  void FadeOutMusic();
  void FadeInMusic(const host::ClipRef& clip);

  float MusicVolume() const { return musicVolume; }

  host::TemplateOf<host::AudioSource> sourceTemplate;
  host::ClipRef menuMusic;
  host::ClipRef swipe;
  host::ClipRef tap;
  host::ClipRef trashCollect;
  host::ClipRef monsterDestroy;
  host::ClipRef cameraShaking;
  host::ClipRef boost;
  std::vector<host::ClipRef> eatingSounds;
  std::vector<host::ClipRef> starSounds;
  host::ClipRef celebration;
  host::Ref<host::AudioSource> music;
  host::Ref<host::Object> soundOnView;
  host::Ref<host::Object> soundOffView;
  host::Ref<host::Object> musicOnView;
  host::Ref<host::Object> musicOffView;

 private:
  static InstanceSlot<SoundsSystem> instance_;

  // A target, 0 or 1; the source's own volume moves towards it. Never stored: each launch starts silent.
  float musicVolume = 0;
};

}  // namespace Tidewell::Snake
