#pragma once

namespace host {

class Engine;

class ScreenCapture {
 public:
  explicit ScreenCapture(Engine& engine) : engine_(&engine) {}

 private:
  Engine* engine_;
};

}  // namespace host
