#pragma once

namespace host {

class Engine;

class Interface {
 public:
  explicit Interface(Engine& engine) : engine_(&engine) {}
  // Called by the engine once per frame.
  void RoutePointer() {}

 private:
  Engine* engine_;
};

}  // namespace host
