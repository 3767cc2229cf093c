#pragma once

#include "game/common/trash_type.h"
#include "host/object.h"
#include "host/scene.h"

namespace Tidewell::Snake {

class SnakeMonster;

// A monster template with the kind it stands for. Choosing a template by kind has to happen before any
// copy exists, and a template only shows its contents once built, so the kind is kept beside it and
// handed to every copy.
struct SnakeMonsterTemplate {
  TrashType trashType = TrashType::Organic;
  host::TemplateOf<SnakeMonster> monster;

  explicit operator bool() const { return static_cast<bool>(monster); }
  // A copy under `parent` that stands for `trashType`; none for an empty template.
  SnakeMonster* Instantiate(host::Engine& engine, host::Object* parent) const;
};

}  // namespace Tidewell::Snake
