#pragma once

#include "host/audio.h"
#include "host/component.h"
#include "host/ref.h"

// Lets an object made to play one sound clean up after itself, so nobody has to track one-shot voices.
class DestroyAfterPlay : public host::Component {
 public:
  void OnFrameTick() override;

  host::Ref<host::AudioSource> sound;
};
