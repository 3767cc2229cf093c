#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/event.h"

namespace Tidewell::Snake {

class Level;

// Anything the player can unlock: levels and the recycling plant's items. A record is authored and
// shared; its state lives in the preferences store under its name.
//
// Records refer to what they depend on through shared_ptr. Dependencies only point from a record to
// the ones it waits for and the graph is free of cycles (the data loader refuses one), so no record
// keeps itself alive; the rules also recurse through the graph and would not end on a cycle.
class Unlockable {
 public:
  explicit Unlockable(std::string name = "") : name_(std::move(name)) {}
  Unlockable(const Unlockable&) = delete;
  Unlockable& operator=(const Unlockable&) = delete;
  virtual ~Unlockable() = default;

  const std::string& Name() const { return name_; }

  bool AlwaysUnlocked = false;
  std::vector<std::shared_ptr<Unlockable>> Dependencies;
  std::vector<std::shared_ptr<Level>> CompletionDependencies;
  // Raised when the record's state may have changed; the map's and the plant's views listen.
  host::Event<> UpdateState;

  virtual bool Independent() const;
  virtual bool CanBeUnlocked() const;
  virtual bool Unlocked() const;
  virtual void Reset();

  // Stores the unlock whatever the conditions: deciding whether it is allowed is the caller's job.
  void Unlock();

  std::string UnlockedKey() const { return UnlockedKeyOf(name_); }
  // The key a record of that name stores its unlock under, for readers that hold only the name.
  static std::string UnlockedKeyOf(const std::string& name) { return name + ".Unlocked"; }

 private:
  std::string name_;
};

}  // namespace Tidewell::Snake
