#pragma once

#include "content/content_data.h"
#include "content/scenes/interface_kit.h"
#include "host/object.h"

namespace Tidewell::Content {

// The screen where the map will stand: every level in map order, each with its title and a play control
// that hands the level to the shell. Built on its own so the map screen can take its place.
host::Object& BuildLevelList(host::Object& canvas, const InterfaceKit& kit, const ContentData& data);

// The play control of a level on that screen, under the shell, by the level's name.
inline std::string LevelPlayPath(const std::string& level) {
  return "LevelList/Levels/" + level + "/Play";
}

}  // namespace Tidewell::Content
