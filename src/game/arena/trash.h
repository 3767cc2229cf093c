#pragma once

#include <string>

#include "game/common/trash_type.h"
#include "host/component.h"
#include "host/math.h"
#include "host/ref.h"
#include "host/render.h"
#include "host/scene.h"

namespace Tidewell::Snake {

class Trash;

// Whatever keeps a registry of the trash it made. Every spawner is a component, so an item can tell
// whether its spawner still exists before it reports its own end.
class ITrashSpawner {
 public:
  virtual void Unregister(Trash& trash) = 0;

 protected:
  ~ITrashSpawner() = default;
};

// One collectable item. Its kind is read from its sprite's name, whose first character is the kind's
// digit, so a new picture needs no code.
class Trash : public host::Component {
 public:
  host::Ref<host::SpriteRenderer> spriteRenderer;

  TrashType Type() const { return type; }

  // A name that does not start with the digit of a kind leaves the kind as it was.
  void SetSprite(const std::string& sprite);
  // A spawner that is not a component cannot be watched for its end and is not remembered.
  void OnRegistered(ITrashSpawner& r);
  ITrashSpawner* Registry() const;
  float Radius() const;
  // The spawner hears of it when the object actually goes, at the end of the frame.
  void GetEaten();

  void OnDestroyed() override;

 private:
  void SetType(TrashType t) { type = t; }

  TrashType type = TrashType::Organic;
  host::Ref<host::Component> registry;
};

// What the spawners make: a copy of `tmpl` under `parent` at the world point `pos`, showing a random
// picture of `kind` (Count: of a kind of the current level) and named after it. The picture is chosen
// before the copy is made, as an item without one would have no kind: none without an economy, a
// current level for Count, or a picture of the kind.
Trash* MakeTrash(const host::TemplateOf<Trash>& tmpl, host::Object& parent, host::Vec3 pos, TrashType kind);

}  // namespace Tidewell::Snake
