#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/presentation/character.h"
#include "host/object.h"
#include "host/scene.h"

namespace Tidewell::Snake {

class Decorator;

// One character of a group. A group has to know which of its characters are available before it
// builds any of them, and a template only shows its contents once built, so the entry carries the
// character's unlocker beside the figure and hands it to every copy.
struct CharacterTemplate {
  host::TemplateOf<Character> figure;
  std::shared_ptr<Decorator> UnlockedBy;

  bool Unlocked() const;
};

// A group of characters a level names for its hero. The later an available character is listed, the
// more it is preferred, so unlocking a character's item makes the hero take it up.
class CharacterType {
 public:
  explicit CharacterType(std::string name = "") : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

  std::vector<CharacterTemplate> Characters;

  bool Unlocked() const;
  // A copy of the last available character, built under `parent` (a new root when none); none when no
  // character is available or no engine is running.
  Character* Instantiate(host::Object* parent = nullptr) const;

 private:
  std::string name_;
};

}  // namespace Tidewell::Snake
