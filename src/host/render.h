#pragma once

namespace host {

class Engine;

class SpriteRegistry {
 public:
  explicit SpriteRegistry(Engine& engine) : engine_(&engine) {}

 private:
  Engine* engine_;
};

}  // namespace host
