#pragma once

namespace host {

class Engine;

class Input {
 public:
  explicit Input(Engine& engine) : engine_(&engine) {}
  // Called by the engine once per frame.
  void BeginFrame() {}

 private:
  Engine* engine_;
};

}  // namespace host
