#pragma once

namespace host {

class Engine;

class Screen {
 public:
  explicit Screen(Engine& engine) : engine_(&engine) {}

 private:
  Engine* engine_;
};

}  // namespace host
