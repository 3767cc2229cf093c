// Temporary folders and a headless engine with its own preferences folder, fixed step and seed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "host/engine.h"

namespace testing_support {

// A folder under the system temp directory that is removed with the fixture.
class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("tidewell-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A headless engine with its own preferences folder, a fixed 1/60 s step and a fixed seed.
class World : public ::testing::Test {
 protected:
  World() { Restart(); }
  // The engine goes before the test's own members, since its shutdown still runs their hooks.
  void TearDown() override { engine_.reset(); }

  // A new engine on the same preferences folder, as after quitting and launching again.
  void Restart(std::uint64_t seed = 7) {
    engine_.reset();
    host::EngineConfig config;
    config.seed = seed;
    config.dataFolder = folder_.Path();
    config.echoLog = false;
    engine_ = std::make_unique<host::Engine>(config);
  }

  host::Engine& engine() { return *engine_; }
  host::Log& log() { return engine_->GetLog(); }
  void Step(int frames = 1) { engine_->Step(frames); }

  TempFolder folder_;
  std::unique_ptr<host::Engine> engine_;
};

}  // namespace testing_support
