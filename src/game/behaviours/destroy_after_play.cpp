#include "game/behaviours/destroy_after_play.h"

#include "host/object.h"

void DestroyAfterPlay::OnFrameTick() {
  // A source that is gone has nothing left to play either; keeping the object would only leak it.
  const host::AudioSource* source = sound.Get();
  if (!source || !source->IsPlaying()) GetObject().Destroy();
}
