#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/sequence.h"

namespace host {

class Engine;
class Object;

// A loaded scene: a name and the root objects that belong to it.
class Scene {
 public:
  Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  bool IsLoaded() const { return loaded_; }
  // Roots in creation order; objects being destroyed are still listed until the frame ends.
  const std::vector<Object*>& Roots() const { return roots_; }
  Object& CreateObject(std::string name);
  Engine& GetEngine() const { return *engine_; }

 private:
  friend class Engine;
  friend class Object;
  Engine* engine_;
  std::string name_;
  std::vector<Object*> roots_;
  bool loaded_ = true;
};

// Builds a scene's objects. It runs inside a build: no created hook runs until it returns.
using SceneBuilder = std::function<void(Scene&)>;

struct SceneOperationState {
  std::string name;
  bool unload = false;
  bool done = false;
  std::weak_ptr<Scene>
      scene;  // the loaded scene while it stays loaded; none for an unknown name or an unload
  std::int64_t requestFrame = 0;
};

// The progress of an additive load or unload. A sequence can `co_await` it.
class SceneOperation {
 public:
  SceneOperation() = default;
  explicit SceneOperation(std::shared_ptr<SceneOperationState> s) : state_(std::move(s)) {}
  bool IsDone() const { return !state_ || state_->done; }
  Scene* GetScene() const { return state_ ? state_->scene.lock().get() : nullptr; }
  const std::shared_ptr<SceneOperationState>& State() const { return state_; }
  WaitAwaiter operator co_await() const {
    Wait w;
    w.kind = Wait::Kind::SceneOperation;
    w.operation = state_;
    return WaitAwaiter{std::move(w)};
  }

 private:
  std::shared_ptr<SceneOperationState> state_;
};

// A stored object description. Instantiating it builds a fresh copy of the whole tree under a parent,
// then runs the copy's created hooks.
class Template {
 public:
  using Builder = std::function<void(Object& root)>;
  Template() = default;
  Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}
  const std::string& Name() const { return name_; }
  explicit operator bool() const { return static_cast<bool>(build_); }
  const Builder& Build() const { return build_; }

 private:
  std::string name_;
  Builder build_;
};

// A template whose root carries a component of type T; instantiating it hands back that component.
template <class T>
class TemplateOf {
 public:
  TemplateOf() = default;
  TemplateOf(std::string name, Template::Builder build)
      : tmpl_(std::make_shared<Template>(std::move(name), std::move(build))) {}
  explicit operator bool() const { return tmpl_ && *tmpl_; }
  const Template& Get() const { return *tmpl_; }

 private:
  std::shared_ptr<const Template> tmpl_;
};

}  // namespace host
