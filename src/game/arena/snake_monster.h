#pragma once

#include "game/arena/monster.h"
#include "game/common/trash_type.h"
#include "game/progress/snake_monster_template.h"
#include "host/scene.h"
#include "host/sequence.h"

namespace Tidewell::Snake {

// The arena monster: stands for one kind of trash, trails a body of ten links, wanders between random
// points of the play area and, when its head runs into anything in view, dies and drops trash of its
// kind. Out of view it cannot die; it turns away from what it hit instead. Final: code that looks for it
// among many components may match its exact type.
class SnakeMonster final : public Monster {
 public:
  static constexpr int kBodyLength = 10;

  host::TemplateOf<SnakeSegment> tailTemplate;
  int extraTrashCount = 0;
  TrashType trashType = TrashType::Organic;

  void OnFirstActive() override;
  void OnCollisionContact(host::Collider2D& other) override;

 protected:
  void UpdateTarget() override;

 private:
  host::Sequence Wander();
  // The links start stacked on the head, and a monster dies on any contact in view, so its head is set
  // apart from each of its own links.
  void GrowUnseenLink();
};

}  // namespace Tidewell::Snake
