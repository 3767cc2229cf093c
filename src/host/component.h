#pragma once

#include <memory>
#include <vector>

#include "host/ref.h"

namespace host {

class Engine;
class Object;
class Collider2D;
class Collider3D;
class Log;
class Prefs;
class Random;
class Time;
class Sequence;
class SequenceHandle;
struct SequenceState;

// A behaviour attached to an object. The engine calls the hooks below; see conventions.md for the exact
// order. Override them as public members: the engine leaves a component out of the frame tick or late
// tick lists when it can see at compile time that the hook is not overridden.
class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override;

  Object& GetObject() const { return *object_; }
  Engine& GetEngine() const;
  Time& GetTime() const;
  Random& GetRandom() const;
  Log& GetLog() const;
  Prefs& GetPrefs() const;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Marked for destruction, on its own or with its object; it goes at the end of the frame.
  bool IsPendingDestroy() const;
  // Enabled, and its object active in the scene.
  bool IsActiveAndEnabled() const;

  // Runs the sequence at once up to its first wait; it then resumes once per frame after the frame
  // ticks until it ends, is stopped, or this component's object is deactivated.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(const SequenceHandle& handle);

  // True for the engine's own parts (colliders): they are brought up before game components of the
  // same build or activation, as a platform's built-in components exist before scripts wake.
  virtual bool IsEnginePart() const { return false; }

  // Lifecycle hooks.
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnFirstActive() {}
  virtual void OnFrameTick() {}
  virtual void OnLateTick() {}
  virtual void OnDestroyed() {}
  // Physics hooks: called after the physics step, once per pair that started touching.
  virtual void OnTriggerContact(Collider2D& /*other*/) {}
  virtual void OnCollisionContact(Collider2D& /*other*/) {}
  virtual void OnTriggerContact3D(Collider3D& /*other*/) {}

 private:
  friend class Engine;
  friend class Object;

  Object* object_ = nullptr;  // the owner; a component never outlives it
  bool enabled_ = true;
  bool created_ = false;  // OnCreated has run
  bool live_ = false;     // OnEnabled has run without a matching OnDisabled
  bool started_ = false;  // OnFirstActive has run
  bool startQueued_ = false;
  bool pendingDestroy_ = false;
  bool finalized_ = false;
  int tickSlot_ = -1, lateSlot_ = -1;
  std::vector<SequenceState*> sequences_;
};

}  // namespace host
