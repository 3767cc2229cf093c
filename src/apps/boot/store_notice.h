#pragma once

#include <string>
#include <string_view>

#include "host/engine.h"
#include "host/prefs.h"
#include "host/ref.h"

namespace Tidewell::Boot {

// Tells the player in words on the screen, once, that what they do here will not be kept: another
// program holds the preferences folder, or the progress cannot be written. The log alone would leave a
// player to find out on the next launch that a day of play is gone.
//
// Where the store's file goes after the store has written it is the platform's business (the page keeps
// it in the browser's storage), so a platform that finds that step failing hands its reason in here; the
// player hears the same words as for a folder that cannot be written.
class StoreNotice {
 public:
  // What the notice says about the store, or nothing while its saves go through. `platformProblem` is
  // why the platform could not keep what the store wrote (empty while it can).
  static std::string Text(const host::Prefs& prefs, std::string_view platformProblem = {});

  // Between frames: the first time the store or the platform reports a problem, puts the notice over
  // everything.
  void BeforeFrame(host::Engine& engine, std::string_view platformProblem = {});
  // The notice's canvas, until a scene load takes it away; its card ("Notice") hides when closed.
  host::Object* Shown() const { return notice_.Get(); }

  static constexpr const char* kObjectName = "StoreNotice";

 private:
  bool done_ = false;
  host::Ref<host::Object> notice_;
};

}  // namespace Tidewell::Boot
