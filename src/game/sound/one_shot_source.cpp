/*
 * Builds the template for one-shot sounds: each copy gets an audio source and a DestroyAfterPlay
 * whose sound is that same source.
 */
#include "game/sound/one_shot_source.h"

#include "game/behaviours/destroy_after_play.h"
#include "host/object.h"

namespace Tidewell::Snake {

host::TemplateOf<host::AudioSource> OneShotSourceTemplate(std::string name) {
  return {std::move(name), [](host::Object& root) {
            host::AudioSource& source = root.AddComponent<host::AudioSource>();
            root.AddComponent<DestroyAfterPlay>().sound = source;
          }};
}

}  // namespace Tidewell::Snake
