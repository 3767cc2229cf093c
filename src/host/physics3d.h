#pragma once

namespace host {

class Engine;

class Physics3D {
 public:
  explicit Physics3D(Engine& engine) : engine_(&engine) {}
  // Called by the engine once per frame.
  void Step() {}

 private:
  Engine* engine_;
};

}  // namespace host
