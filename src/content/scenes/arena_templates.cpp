/*
 * Builds the templates from which arena items, snake links, monsters and death puffs are made.
 * Each template pairs a name with a function that adds components to an empty root object, so
 * nothing exists until a template is used. MonsterTemplates goes through the kinds and pairs each
 * with its animation set; MonsterTemplate then nests the link and puff templates inside the
 * monster's own. The name helpers tie a kind to its pictures and its set, so their spelling must
 * match the registered names.
 */
#include "content/scenes/arena_templates.h"

#include <algorithm>

#include "game/arena/arena_rules.h"
#include "game/arena/snake_monster.h"
#include "game/presentation/character.h"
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

// The name is captured by value because the function runs later, when the caller's string may be
// gone; MonsterTemplate passes a temporary.
host::TemplateOf<Snake::SnakeSegment> BodySegmentTemplate(const std::string& sprite) {
  return {"Segment", [sprite](host::Object& root) {
            root.AddComponent<host::SpriteRenderer>(sprite);
            root.AddComponent<host::CircleCollider2D>(Snake::kSegmentRadius).SetGroup(kBodyGroup);
            root.AddComponent<Snake::SnakeSegment>();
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
