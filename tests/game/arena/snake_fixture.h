// An arena with a snake head whose wish the test sets, and its segment template.
#pragma once

#include "game/arena/snake.h"
#include "host/scene.h"
#include "support/world.h"

namespace arena_testing {

// A snake whose wish is whatever the test says.
class SteeredSnake : public Tidewell::Snake::Snake {
 public:
  host::Vec3 wish{};

 protected:
  host::Vec3 GetInputDirection() override { return wish; }
};

inline host::TemplateOf<Tidewell::Snake::SnakeSegment> SegmentTemplate() {
  return {"segment", [](host::Object& root) { root.AddComponent<Tidewell::Snake::SnakeSegment>(); }};
}

// An arena object with a snake head under it, as the level scenes lay them out.
class SnakeWorld : public testing_support::World {
 protected:
  SteeredSnake& MakeSnake(host::Vec3 at = {}, float maxSpeed = 3) {
    host::Object& head = engine().CreateObject("snake", &arena);
    head.SetPosition(at);
    auto& snake = head.AddComponent<SteeredSnake>();
    snake.MaxMoveSpeed = maxSpeed;
    return snake;
  }
  // The links behind `head`, in chain order.
  static std::vector<Tidewell::Snake::SnakeSegment*> Body(const Tidewell::Snake::SnakeSegment& head) {
    std::vector<Tidewell::Snake::SnakeSegment*> links;
    for (auto* s = head.NextSegment(); s; s = s->NextSegment())
      links.push_back(s);
    return links;
  }
  static host::Vec3 At(const host::Component& c) { return c.GetObject().Position(); }

  host::Object& arena = engine().CreateObject("arena");
  host::TemplateOf<Tidewell::Snake::SnakeSegment> segment = SegmentTemplate();
};

}  // namespace arena_testing
