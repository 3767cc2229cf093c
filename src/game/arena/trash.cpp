/*
 * Makes trash items and ties each one's kind to its sprite name. MakeTrash builds the item, the
 * spawner files it and hands itself over through OnRegistered, and destruction takes it off the
 * books again.
 */
#include "game/arena/trash.h"

#include "game/flow/current_level.h"
#include "game/progress/economy.h"
#include "game/progress/level.h"
#include "host/collider2d.h"
#include "host/engine.h"
#include "host/object.h"

namespace Tidewell::Snake {

void Trash::SetSprite(const std::string& sprite) {
  if (host::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->SetSprite(sprite);
  if (sprite.empty()) return;
  // A name starting with '2' gives index 2; an index outside the kinds leaves the type unchanged.
  const int digit = sprite[0] - '0';
  if (digit >= 0 && digit < kTrashKinds) SetType(TrashFromIndex(digit));
}

void Trash::OnRegistered(ITrashSpawner& r) {
  // A spawner that is no component casts to null, leaving nothing to notify.
  registry = dynamic_cast<host::Component*>(&r);
}

ITrashSpawner* Trash::Registry() const {
  return dynamic_cast<ITrashSpawner*>(registry.Get());
}

float Trash::Radius() const {
  if (const auto* circle = GetObject().GetComponent<host::CircleCollider2D>()) return circle->Radius();
  return 0.5f;
}

void Trash::GetEaten() {
  // The count drops later, through OnDestroyed.
  GetObject().Destroy();
}

void Trash::OnDestroyed() {
  if (ITrashSpawner* r = Registry()) r->Unregister(*this);
}

Trash* MakeTrash(const host::TemplateOf<Trash>& tmpl, host::Object& parent, host::Vec3 pos, TrashType kind) {
  Economy* economy = Economy::Instance();
  if (!economy) return nullptr;
  std::string sprite;
  if (kind != TrashType::Count) {
    sprite = economy->GetTrashSprite(kind);
  } else if (const Level* level = CurrentLevel::Get().get()) {
    sprite = economy->GetTrashSprite(*level);
  }
  // Checked before instantiating, so no half-made copy stays under the parent.
  if (sprite.empty()) return nullptr;
  Trash* trash = parent.GetEngine().Instantiate(tmpl, &parent);
  if (!trash) return nullptr;
  trash->GetObject().SetName(sprite);
  trash->GetObject().SetPosition(pos);
  trash->SetSprite(sprite);
  return trash;
}

}  // namespace Tidewell::Snake
