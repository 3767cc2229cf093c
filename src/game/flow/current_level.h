#pragma once

#include <memory>
#include <utility>

namespace Tidewell::Snake {

class Level;
class LevelController;

// The level being played, in one place for every part of it to read: from the moment a level is started
// (before its scenes load, so what they create sees it) until the player leaves it; none outside a level.
// The level controllers offer it as their Config, typed to their kind of level, and only the base
// controller writes it. It has a source of its own, so the arena parts that read the current level do
// not pull in the whole level flow.
class CurrentLevel {
 public:
  static const std::shared_ptr<Level>& Get() { return level_; }
  // The current level as one kind of level; none when no level runs or it is of another kind.
  template <class T>
  static std::shared_ptr<T> As() {
    return std::dynamic_pointer_cast<T>(level_);
  }

 private:
  friend class LevelController;
  static void Set(std::shared_ptr<Level> level) { level_ = std::move(level); }

  static std::shared_ptr<Level> level_;
};

}  // namespace Tidewell::Snake
