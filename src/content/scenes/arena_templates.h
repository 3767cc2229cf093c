#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/level_layout.h"
#include "game/arena/arena_rules.h"
#include "game/arena/snake_segment.h"
#include "game/arena/trash.h"
#include "game/common/trash_type.h"
#include "game/presentation/frame_animation.h"
#include "game/progress/snake_monster_template.h"
#include "host/component.h"
#include "host/scene.h"

namespace Tidewell::Content {

// Collider groups. Body links of every snake share one group: links never need to hear each other, and
// a long hero would otherwise pay for thousands of link-to-link pairs every frame. Heads stay out of
// it, so a head still meets every body. Trash shares another, as items lying on one another mean nothing,
// and the two groups are set apart from each other: a link passing over an item means nothing either.
inline constexpr int kBodyGroup = 1;
inline constexpr int kTrashGroup = 2;

// Removes its object a while after it appears: an effect that plays once and leaves nothing behind.
class Lifetime : public host::Component {
 public:
  float seconds = 1;

  void OnFrameTick() override;
};

host::TemplateOf<Snake::Trash> TrashItemTemplate();
// One link of a body, drawn with `sprite`.
host::TemplateOf<Snake::SnakeSegment> BodySegmentTemplate(const std::string& sprite);
// The puff left where a monster of that kind dies.
host::Template DeathEffectTemplate(Snake::TrashType kind);
// The monster of one kind, with its body, its extra trash and its death effect. With a figure it is
// drawn by that figure, turning and walking as it goes; without one, by its still head picture.
Snake::SnakeMonsterTemplate MonsterTemplate(Snake::TrashType kind,
                                            std::shared_ptr<const Snake::FrameAnimationSet> figure = nullptr);
// One per kind, in kind order, each drawn by the set named MonsterAnimationSet(kind) among `figures`.
std::vector<Snake::SnakeMonsterTemplate> MonsterTemplates(
    const std::vector<std::shared_ptr<const Snake::FrameAnimationSet>>& figures = {});

// The wall along the play area's edge is drawn in pieces of kEdgePiece cells: along the edge, and across
// it from the inner side. Of that, kEdgeInside lies inside the area: the wall's rim, about as deep as the
// hero's figure reaches past its head when the head touches the edge and dies, and the shadow the wall
// casts on the ground;
// the rest lies outside, where the camera shows it only on a screen wider or taller than the area and
// while it shakes. The art tool draws the pieces to these numbers.
inline constexpr host::Vec2 kEdgePiece{3, 3.5f};
inline constexpr float kEdgeInside = 0.9f;
// Pictures only, with no shape: the rules still see the edge where the area's boundary is.
// `sprite` is a piece along the bottom, `sideSprite` the same turned to stand along the left side.
void BuildAreaEdge(host::Object& parent, const LevelLayout& layout, const std::string& sprite,
                   const std::string& sideSprite);
// A soft shadow under an obstacle's block, drawn between the ground and the block, so a block reads as
// something standing up that the hero cannot cross; it has no shape either.
void BuildObstacleShadow(host::Object& parent, const LevelLayout& layout, const ObstacleLayout& obstacle,
                         const std::string& sprite);

// Picture names.
std::string MonsterSprite(Snake::TrashType kind);
std::string MonsterSegmentSprite(Snake::TrashType kind);
std::string MonsterAnimationSet(Snake::TrashType kind);
inline constexpr const char* kHeroSegmentSprite = "hero_segment";

}  // namespace Tidewell::Content
