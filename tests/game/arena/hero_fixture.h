// The player's side of a snake level for tests: input, sounds and a hero with its colliders and figure.
#pragma once

#include <vector>

#include "game/arena/hero.h"
#include "game/arena/trash_fixture.h"
#include "game/input/input_manager.h"
#include "game/sound/one_shot_source.h"
#include "game/sound/sounds_system.h"
#include "host/audio.h"
#include "host/collider2d.h"
#include "host/input.h"
#include "support/input_script.h"

namespace arena_testing {

// A body segment as the hero's tail template makes it: a small solid circle.
inline host::TemplateOf<Tidewell::Snake::SnakeSegment> SolidSegmentTemplate() {
  return {"Segment", [](host::Object& root) {
            root.AddComponent<Tidewell::Snake::SnakeSegment>();
            root.AddComponent<host::CircleCollider2D>(0.25f);
          }};
}

// The player's side of a snake level: the input manager, the sound system with the collect clip, and a
// hero whose head carries a solid and a trigger circle and a container for its figure.
class HeroWorld : public TrashWorld {
 protected:
  void MakeServices() {
    engine().Build([&] {
      input = &engine().CreateObject("Input").AddComponent<Tidewell::Snake::InputManager>();
      host::Object& s = engine().CreateObject("Sounds");
      sounds = &s.AddComponent<Tidewell::Snake::SoundsSystem>();
      sounds->sourceTemplate = Tidewell::Snake::OneShotSourceTemplate();
      sounds->trashCollect = collect;
    });
  }

  Tidewell::Snake::Hero& MakeHero(host::Vec3 at = {}) {
    Tidewell::Snake::Hero* made = nullptr;
    engine().Build([&] {
      host::Object& head = engine().CreateObject("Hero");
      head.SetPosition(at);
      made = &head.AddComponent<Tidewell::Snake::Hero>();
      made->tailTemplate = SolidSegmentTemplate();
      made->characterContainer = head.CreateChild("Character");
      head.AddComponent<host::CircleCollider2D>(0.3f);
      head.AddComponent<host::CircleCollider2D>(0.4f).SetTrigger(true);
    });
    return *made;
  }

  // Arrow steering: a finger goes down and, on the next frame, moves 100 pixels along `dir` and stays
  // there, so the wish holds for as long as the finger does.
  void Steer(host::Vec2 dir, std::int64_t startFrame = 1, int frames = 5000) {
    const host::Vec2 origin{540, 960};
    std::vector<host::Vec2> path{origin};
    path.resize(static_cast<std::size_t>(frames), origin + dir.Normalized() * 100);
    testing_support::InputScript script;
    script.FingerPath(startFrame, path);
    engine().GetInput().SetScript(script);
  }

  // One-shot copies under the sound system that play the collect clip.
  int CollectSounds() const {
    int n = 0;
    for (const host::Object* child : sounds->GetObject().Children()) {
      const auto* source = child->GetComponent<host::AudioSource>();
      if (source && source->Clip() == collect) ++n;
    }
    return n;
  }

  static std::vector<Tidewell::Snake::SnakeSegment*> Body(const Tidewell::Snake::SnakeSegment& head) {
    std::vector<Tidewell::Snake::SnakeSegment*> links;
    for (auto* s = head.NextSegment(); s; s = s->NextSegment())
      links.push_back(s);
    return links;
  }

  host::AudioClips clips;
  host::ClipRef collect = clips.Register({"collect", 0.5f, ""});
  Tidewell::Snake::InputManager* input = nullptr;
  Tidewell::Snake::SoundsSystem* sounds = nullptr;
};

}  // namespace arena_testing
