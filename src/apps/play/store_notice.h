#pragma once

#include <string>

#include "host/engine.h"
#include "host/prefs.h"
#include "host/ref.h"

namespace Tidewell::Play {

// Tells the player in words on the screen, once, that what they do here will not be kept: another
// program holds the preferences folder, or the folder cannot be written. The log alone would leave a
// player to find out on the next launch that a day of play is gone.
class StoreNotice {
 public:
  // What the notice says about the store, or nothing while its saves go through.
  static std::string Text(const host::Prefs& prefs);

  // Between frames: the first time the store reports a problem, puts the notice over everything.
  void BeforeFrame(host::Engine& engine);
  // The notice's canvas, until a scene load takes it away; its card ("Notice") hides when closed.
  host::Object* Shown() const { return notice_.Get(); }

  static constexpr const char* kObjectName = "StoreNotice";

 private:
  bool done_ = false;
  host::Ref<host::Object> notice_;
};

}  // namespace Tidewell::Play
