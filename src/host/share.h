#pragma once

namespace host {

class Engine;

class ShareSheet {
 public:
  explicit ShareSheet(Engine& engine) : engine_(&engine) {}
  // Called by the engine once per frame.
  void Pump() {}

 private:
  Engine* engine_;
};

}  // namespace host
