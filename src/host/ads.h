#pragma once

namespace host {

class Engine;

class Ads {
 public:
  explicit Ads(Engine& engine) : engine_(&engine) {}
  // Called by the engine once per frame.
  void Pump() {}

 private:
  Engine* engine_;
};

}  // namespace host
