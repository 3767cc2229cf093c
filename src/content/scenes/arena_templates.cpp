#include "content/scenes/arena_templates.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/arena/arena_rules.h"
#include "game/arena/snake_monster.h"
#include "game/presentation/character.h"
#include "game/presentation/ease_in.h"
#include "game/presentation/frame_animation_player.h"
#include "host/collider2d.h"
#include "host/engine.h"
#include "host/render.h"
#include "host/time.h"

namespace Tidewell::Content {

namespace {
// How long a death puff stays, and how thick it is.
constexpr float kPuffSeconds = 0.6f;
constexpr float kPuffRate = 40;
// A monster's figure is drawn larger than the heroes': its head is the bigger one.
constexpr float kMonsterFigureScale = 1.3f;
// Facing the viewer, as a snake's heading starts.
constexpr float kFirstHeading = 180;
}  // namespace

namespace {
// Walls lie behind everything that moves (z up to a few tenths either way) and in front of the ground;
// the sides across stand in front of the sides along, so their bodies cover the corners.
constexpr float kEdgeAlongDepth = 1.0f, kEdgeAcrossDepth = 0.9f;
constexpr float kShadowDepth = 2.0f;
// Where an obstacle's shadow falls, from its block, in cells: down and to the right, as from a light
// at the top left.
constexpr host::Vec2 kShadowOffset{0.12f, -0.16f};

// Pieces laid side by side over `length` cells along one side, stretched a little so they end where it
// does; `centre(along)` places each. The sides up and down have a picture of their own, drawn turned,
// and the far sides mirror the near ones: a turned sprite would be drawn as triangles, many times dearer
// than a copy on a software renderer.
struct Side {
  const std::string& sprite;
  bool upright;  // along y, else along x
  bool flipX, flipY;
  float depth;
};
void LayPieces(host::Object& parent, const Side& side, float length,
               const std::function<host::Vec2(float along)>& centre) {
  const int n = std::max(1, static_cast<int>(std::lround(length / kEdgePiece.x)));
  const float stretch = length / (static_cast<float>(n) * kEdgePiece.x);
  for (int i = 0; i < n; ++i) {
    host::Object& piece = parent.CreateChild("EdgePiece");
    const float along = (static_cast<float>(i) + 0.5f) * kEdgePiece.x * stretch - length / 2;
    piece.SetPosition(host::Vec3{centre(along), side.depth});
    piece.SetLocalScale(side.upright ? host::Vec3{1, stretch, 1} : host::Vec3{stretch, 1, 1});
    auto& r = piece.AddComponent<host::SpriteRenderer>(side.sprite);
    r.SetFlipX(side.flipX);
    r.SetFlipY(side.flipY);
  }
}
}  // namespace

void BuildAreaEdge(host::Object& parent, const LevelLayout& layout, const std::string& sprite,
                   const std::string& sideSprite) {
  const float w = static_cast<float>(layout.columns) / 2, h = static_cast<float>(layout.rows) / 2;
  // A piece's centre lies this far outside the edge; its inner side faces the area.
  const float out = kEdgePiece.y / 2 - kEdgeInside;
  const float outside = kEdgePiece.y - kEdgeInside;
  host::Object& edge = parent.CreateChild("AreaEdge");
  // Along the bottom and the top, over the corners too; the picture's inner side is its top.
  const float across = 2 * w + 2 * outside;
  LayPieces(edge, {sprite, false, false, false, kEdgeAlongDepth}, across, [&](float x) {
    return host::Vec2{x, -h - out};
  });
  LayPieces(edge, {sprite, false, false, true, kEdgeAlongDepth}, across, [&](float x) {
    return host::Vec2{x, h + out};
  });
  // Up the sides, between the rims of the bottom and the top; the side picture's inner side is its right.
  const float up = 2 * h + 2 * kEdgeInside;
  LayPieces(edge, {sideSprite, true, false, false, kEdgeAcrossDepth}, up, [&](float y) {
    return host::Vec2{-w - out, y};
  });
  LayPieces(edge, {sideSprite, true, true, false, kEdgeAcrossDepth}, up, [&](float y) {
    return host::Vec2{w + out, y};
  });
}

void BuildObstacleShadow(host::Object& parent, const LevelLayout& layout, const ObstacleLayout& obstacle,
                         const std::string& sprite) {
  host::Object& shadow = parent.CreateChild("ObstacleShadow");
  shadow.SetPosition(host::Vec3{layout.Centre(obstacle) + kShadowOffset, kShadowDepth});
  shadow.SetLocalScale({static_cast<float>(obstacle.columns), static_cast<float>(obstacle.rows), 1});
  shadow.AddComponent<host::SpriteRenderer>(sprite);
}

// Counts down by frame time and destroys the object on the first tick that reaches zero or less,
// so it can outlast `seconds` by part of a frame. A starting value of zero or below ends it on its
// first tick.
void Lifetime::OnFrameTick() {
  seconds -= GetTime().DeltaTime();
  if (seconds <= 0) GetObject().Destroy();
}

std::string MonsterSprite(Snake::TrashType kind) {
  return "monster_" + std::string(Snake::TrashTypeName(kind));
}

std::string MonsterSegmentSprite(Snake::TrashType kind) {
  return MonsterSprite(kind) + "_segment";
}

std::string MonsterAnimationSet(Snake::TrashType kind) {
  return "Monster_" + std::string(Snake::TrashTypeName(kind));
}

host::TemplateOf<Snake::Trash> TrashItemTemplate() {
  return {"Trash", [](host::Object& root) {
            auto& renderer = root.AddComponent<host::SpriteRenderer>();
            // Trigger only: the hero takes items in, nothing ever bumps into one.
            auto& shape = root.AddComponent<host::CircleCollider2D>(Snake::kTrashRadius);
            shape.SetTrigger(true);
            shape.SetGroup(kTrashGroup);
            root.AddComponent<Snake::Trash>().spriteRenderer = renderer;
          }};
}

host::TemplateOf<Snake::SnakeSegment> BodySegmentTemplate(const std::string& sprite) {
  return {"Segment", [sprite](host::Object& root) {
            root.AddComponent<host::SpriteRenderer>(sprite);
            root.AddComponent<host::CircleCollider2D>(Snake::kSegmentRadius).SetGroup(kBodyGroup);
            root.AddComponent<Snake::SnakeSegment>();
            root.AddComponent<Snake::EaseIn>();
          }};
}

host::Template DeathEffectTemplate(Snake::TrashType kind) {
  return {MonsterSprite(kind) + "_puff", [](host::Object& root) {
            root.AddComponent<host::ParticleEffect>(kPuffRate).Play();
            root.AddComponent<Lifetime>().seconds = kPuffSeconds;
          }};
}

Snake::SnakeMonsterTemplate MonsterTemplate(Snake::TrashType kind,
                                            std::shared_ptr<const Snake::FrameAnimationSet> figure) {
  host::TemplateOf<Snake::SnakeSegment> body = BodySegmentTemplate(MonsterSegmentSprite(kind));
  host::Template puff = DeathEffectTemplate(kind);
  host::TemplateOf<Snake::SnakeMonster> monster(
      MonsterSprite(kind), [kind, body, puff, figure](host::Object& root) {
        host::Object* look = nullptr;
        if (figure) {
          look = &root.CreateChild("Character");
          // Only the child is enlarged; the head collider sits on the root, so its radius stays
          // unscaled.
          look->SetLocalScale({kMonsterFigureScale, kMonsterFigureScale, 1});
          look->AddComponent<host::SpriteRenderer>(figure->GetFrame("Idle", kFirstHeading, 0));
          auto& player = look->AddComponent<Snake::FrameAnimationPlayer>();
          player.character = figure;
          player.animation = "Idle";
          player.angle = kFirstHeading;
        } else {
          root.AddComponent<host::SpriteRenderer>(MonsterSprite(kind));
        }
        root.AddComponent<host::CircleCollider2D>(Snake::kMonsterHeadRadius);
        auto& m = root.AddComponent<Snake::SnakeMonster>();
        m.tailTemplate = body;
        m.extraTrashCount = Snake::ExtraTrash(kind);
        m.trashType = kind;
        m.dieEffect = puff;
        // Without a figure there is no child to animate, so `character` keeps its default.
        if (look) m.character = look->AddComponent<Snake::Character>();
      });
  return {kind, monster};
}

std::vector<Snake::SnakeMonsterTemplate> MonsterTemplates(
    const std::vector<std::shared_ptr<const Snake::FrameAnimationSet>>& figures) {
  std::vector<Snake::SnakeMonsterTemplate> out;
  for (int k = 0; k < Snake::kTrashKinds; ++k) {
    const std::string name = MonsterAnimationSet(Snake::TrashFromIndex(k));
    // Names are compared exactly and the first match wins if two sets share one. Every entry is
    // dereferenced until a match, so `figures` must hold no null pointers.
    auto figure =
        std::find_if(figures.begin(), figures.end(), [&](const auto& s) { return s->Name() == name; });
    // A kind with no set still gets an entry, which keeps the result at kTrashKinds entries, with
    // index k holding kind k.
    out.push_back(MonsterTemplate(Snake::TrashFromIndex(k), figure == figures.end() ? nullptr : *figure));
  }
  return out;
}

}  // namespace Tidewell::Content
