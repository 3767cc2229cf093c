#pragma once

#include <string>

#include "host/audio.h"
#include "host/scene.h"

namespace Tidewell::Snake {

// The object every sound effect plays on: a source that removes its object once its clip has ended.
host::TemplateOf<host::AudioSource> OneShotSourceTemplate(std::string name = "OneShotSource");

}  // namespace Tidewell::Snake
