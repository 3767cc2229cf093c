/*
 * Owns the objects, scenes and sequences and drives them frame by frame. RunFrame advances time
 * and input, then runs first-active hooks, physics, ticks, sequences and late ticks, and only then
 * frees what was destroyed and changes scenes. Destroy just marks and queues; FinishDestructions
 * runs the hooks and releases the memory. Sync compares a component's flags with its object's
 * state and fires the hooks that are due, or queues the component while a build is open, to be
 * synced by the outermost EndBuild.
 */
#include "host/engine.h"

#include <algorithm>

#include "host/ads.h"
#include "host/camera.h"
#include "host/capture.h"
#include "host/input.h"
#include "host/physics2d.h"
#include "host/physics3d.h"
#include "host/render.h"
#include "host/share.h"
#include "host/ui.h"

namespace host {

namespace {
// The engine constructed last. A destructor clears it only if it still points at that engine, and
// does not bring back an earlier one.
Engine* current = nullptr;
// Clock comparisons allow for the rounding of summed frame steps (30 steps of 1/60 s may fall a hair
// short of 0.5 s).
constexpr double kClockSlack = 1e-6;
}  // namespace

Engine* Engine::Current() {
  return current;
}

// The seed is read from config_, as the parameter has been moved from by then; this relies on
// config_ being declared before random_.
Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
  log_.SetEcho(config_.echoLog);
  const auto folder = config_.dataFolder.empty() ? Prefs::ResolveFolder("") : config_.dataFolder;
  prefs_ = std::make_unique<Prefs>(log_, folder);
  screen_ = std::make_unique<Screen>(*this);
  sprites_ = std::make_unique<SpriteRegistry>(*this);
  physics2d_ = std::make_unique<Physics2D>(*this);
  physics3d_ = std::make_unique<Physics3D>(*this);
  input_ = std::make_unique<Input>(*this);
  interface_ = std::make_unique<Interface>(*this);
  capture_ = std::make_unique<ScreenCapture>(*this);
  ads_ = std::make_unique<Ads>(*this);
  share_ = std::make_unique<ShareSheet>(*this);
  // An unnamed scene gives roots made before the first LoadScene somewhere to go.
  activeScene_ = &NewScene("");
  current = this;
}

Engine::~Engine() {
  // Tear down as a quit would: every object is disabled and destroyed with its hooks, then what the
  // hooks wrote is saved.
  while (!scenes_.empty()) {
    std::vector<Object*> roots = scenes_.back()->roots_;
    for (Object* r : roots)
      Destroy(*r);
    FinishDestructions();
    scenes_.pop_back();
  }
  for (auto& s : sequences_)
    StopSequence(*s);
  sequences_.clear();
  prefs_->Flush();
  if (current == this) current = nullptr;
}

// ---- frames ---------------------------------------------------------------------------------------

void Engine::Step(int frames) {
  for (int i = 0; i < frames; ++i)
    RunFrame(config_.fixedStep);
}

void Engine::StepWith(float unscaledDelta) {
  RunFrame(unscaledDelta);
}

void Engine::RunFrame(float unscaledDelta) {
  inFrame_ = true;
  time_.Advance(unscaledDelta);
  input_->BeginFrame();
  interface_->RoutePointer();
  // Platform services' callbacks (ads, share sheet) land here, on the main thread, before game code runs.
  ads_->Pump();
  share_->Pump();
  // Runs ahead of physics and ticks, so a component enabled before this point has had its
  // first-active hook when the frame's ticks begin.
  RunFirstActive();
  physics2d_->Step();
  physics3d_->Step();
  RunTicks(ticks_, false);
  ResumeSequences();
  RunTicks(lateTicks_, true);
  // Objects destroyed earlier in the frame keep their memory until here, so the walks above meet
  // marked objects, not freed ones.
  FinishDestructions();
  CompleteSceneOperations();
  if (hasPendingReplace_) {
    hasPendingReplace_ = false;
    ReplaceAll(pendingReplace_);
  }
  CompactLists();
  prefs_->Flush();
  inFrame_ = false;
}

void Engine::RunFirstActive() {
  // A first-active hook may create components that are due this very frame; the index walk picks them up.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].Get();
    if (!c) continue;
    // Cleared before the checks below: a component skipped because it is disabled can then be
    // queued again when it is next enabled.
    c->startQueued_ = false;
    if (c->started_ || !c->live_ || c->pendingDestroy_ || c->object_->pendingDestroy_) continue;
    // Set before the hook, so a component that switches itself off and on inside it is not queued
    // a second time.
    c->started_ = true;
    c->OnFirstActive();
  }
  startQueue_.clear();
}

void Engine::RunTicks(std::vector<Component*>& list, bool late) {
  // Components added during the walk wait for the next frame (they have not had first active yet).
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // Destruction leaves null slots in the list until CompactLists runs. The started_ test holds
    // back a component enabled after RunFirstActive, which begins ticking next frame.
    if (!c || !c->live_ || !c->started_ || c->pendingDestroy_ || c->object_->pendingDestroy_) continue;
    if (late)
      c->OnLateTick();
    else
      c->OnFrameTick();
  }
}

// ---- objects and lifecycle ------------------------------------------------------------------------

Object& Engine::CreateObject(std::string name, Object* parent) {
  auto owned = std::make_unique<Object>(*this, std::move(name));
  Object& o = *owned;
  // The object's own index in objects_, which lets FreeObject remove it without a search.
  o.slot_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent) {
    o.parent_ = parent;
    o.scene_ = parent->scene_;
    parent->children_.push_back(&o);
    o.activeInScene_ = parent->activeInScene_;
    // A child made under a dying parent is marked at once; it needs no queue entry, because
    // Finalize collects the parent's children when it runs.
    o.pendingDestroy_ = parent->pendingDestroy_;
  } else {
    o.scene_ = activeScene_;
    activeScene_->roots_.push_back(&o);
    o.activeInScene_ = activeScene_->loaded_;
  }
  return o;
}

void Engine::Build(const std::function<void()>& fn) {
  BeginBuild();
  fn();
  EndBuild();
}

void Engine::EndBuild() {
  // Only the outermost build drains the queue. The depth is 0 by then, so a Sync called from a
  // hook acts at once unless that hook opens a build.
  if (--buildDepth_ > 0) return;
  // Hooks may start builds of their own; each drains only what it queued.
  while (!buildPending_.empty()) {
    // Swapped into a local, so hooks that queue more components do not grow the vector being
    // walked.
    std::vector<Ref<Component>> batch;
    batch.swap(buildPending_);
    // Engine parts (colliders) of the whole batch come up first, so a game component that surveys
    // the world when created finds every shape built with it, whatever the build order.
    for (bool engineParts : {true, false}) {
      for (auto& r : batch) {
        Component* c = r.Get();
        if (c && c->IsEnginePart() == engineParts) Sync(*c);
      }
    }
  }
}

Object& Engine::Instantiate(const Template& tmpl, Object* parent, Scene* scene) {
  BeginBuild();
  Scene* previous = activeScene_;
  // Applies to the creation of the root alone: the active scene is put back before the template's
  // builder runs. A parent outranks `scene`, and a scene that is not loaded is ignored.
  if (!parent && scene && scene->loaded_) activeScene_ = scene;
  Object& root = CreateObject(tmpl.Name(), parent);
  activeScene_ = previous;
  // Still inside the build, so no component hook runs on a half-made copy. If the caller has a
  // build open too, the returned root's hooks are still to come.
  if (tmpl.Build()) tmpl.Build()(root);
  EndBuild();
  return root;
}

// Can be called repeatedly: hooks fire only where state and flags differ, so a component queued
// twice in one build is not enabled twice.
void Engine::Sync(Component& c) {
  if (c.finalized_) return;
  if (buildDepth_ > 0) {
    buildPending_.push_back(Ref<Component>(c));
    return;
  }
  Object& o = *c.object_;
  // The created hook fires once, when the object is first active, even if the component itself is
  // disabled.
  if (o.activeInScene_ && !c.created_) {
    c.created_ = true;
    c.OnCreated();
  }
  // Worked out after OnCreated, which may have changed the object's or component's state.
  const bool want = o.activeInScene_ && c.enabled_ && c.created_ && !c.finalized_;
  if (want && !c.live_) {
    // The flag changes before the hook, so a nested Sync sees the new state and does not fire the
    // same hook again.
    c.live_ = true;
    c.OnEnabled();
    if (!c.started_) QueueStart(c);
  } else if (!want && c.live_) {
    c.live_ = false;
    c.OnDisabled();
  }
}

void Engine::QueueStart(Component& c) {
  if (c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.push_back(Ref<Component>(c));
}

void Engine::RefreshActive(Object& root, bool parentActive) {
  std::vector<Object*> changed;
  // Updates the flags of the whole subtree before any hook runs. With the root switched off, a
  // child whose own flag is on becomes inactive and is listed; a child that was already off is
  // not.
  auto walk = [&](auto&& self, Object& o, bool above) -> void {
    const bool now = above && o.activeSelf_;
    if (now != o.activeInScene_) {
      o.activeInScene_ = now;
      changed.push_back(&o);
    }
    for (Object* child : o.children_)
      self(self, *child, now);
  };
  walk(walk, root, parentActive);
  // Hooks of earlier objects may have flipped later ones back; each component syncs to what holds now.
  // As in a build, the engine parts of the whole subtree come up before any game component.
  std::vector<Ref<Component>> comps;
  for (Object* o : changed) {
    for (auto& c : o->components_)
      comps.emplace_back(*c);
  }
  for (bool engineParts : {true, false}) {
    for (auto& r : comps) {
      Component* c = r.Get();
      if (!c || c->IsEnginePart() != engineParts) continue;
      // Sync does not stop sequences, so an object going inactive has them stopped here, ahead of
      // the disabled hook.
      if (!c->object_->activeInScene_) StopSequences(*c);
      Sync(*c);
    }
  }
}

void Engine::SyncTree(Object& root) {
  for (auto& c : root.components_)
    Sync(*c);
  for (Object* child : root.children_)
    SyncTree(*child);
}

void Engine::Destroy(Object& object) {
  if (object.pendingDestroy_) return;
  // The whole subtree is marked right away, so ticks and FindAll pass over it, but only its root
  // is queued; Finalize gathers the rest.
  auto mark = [](auto&& self, Object& o) -> void {
    o.pendingDestroy_ = true;
    for (Object* child : o.children_)
      self(self, *child);
  };
  mark(mark, object);
  destroyObjects_.emplace_back(object);
}

void Engine::Destroy(Component& component) {
  if (component.pendingDestroy_) return;
  component.pendingDestroy_ = true;
  destroyComponents_.emplace_back(component);
}

void Engine::FinishDestructions() {
  // Destroyed hooks may destroy more; keep going until nothing is left.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(destroyComponents_);
    for (auto& r : comps) {
      Component* c = r.Get();
      if (!c || c->finalized_) continue;
      if (c->live_) {
        // Cleared before OnDisabled, so the hook cannot be fired again from within itself.
        c->live_ = false;
        c->OnDisabled();
      }
      StopSequences(*c);
      c->finalized_ = true;
      if (c->created_) c->OnDestroyed();
      Object& o = *c->object_;
      // Nulled rather than erased, which keeps the slot numbers of the other components valid
      // until CompactLists renumbers them.
      if (c->tickSlot_ >= 0) ticks_[static_cast<std::size_t>(c->tickSlot_)] = nullptr;
      if (c->lateSlot_ >= 0) lateTicks_[static_cast<std::size_t>(c->lateSlot_)] = nullptr;
      ticksDirty_ = true;
      std::erase_if(o.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::vector<Ref<Object>> objs;
    objs.swap(destroyObjects_);
    for (auto& r : objs) {
      // An object queued along with its ancestor may already have been freed with it; its Ref is
      // then empty.
      if (Object* o = r.Get()) Finalize(*o);
    }
  }
}

void Engine::Finalize(Object& root) {
  std::vector<Object*> tree;
  auto collect = [&](auto&& self, Object& o) -> void {
    tree.push_back(&o);
    for (Object* child : o.children_)
      self(self, *child);
  };
  collect(collect, root);
  // Every component of the tree is disabled before any is destroyed, and all of them are destroyed
  // before any memory goes, so a destroyed hook may still look at its children.
  for (Object* o : tree) {
    for (auto& c : o->components_) {
      if (c->live_) {
        c->live_ = false;
        c->OnDisabled();
      }
      StopSequences(*c);
    }
  }
  for (Object* o : tree) {
    for (auto& c : o->components_) {
      if (c->finalized_) continue;
      c->finalized_ = true;
      if (c->created_) c->OnDestroyed();
    }
  }
  // Unlisted only after the hooks, so they still see the object in its parent or scene.
  if (root.parent_) {
    detail::Unlist(root.parent_->children_, &root);
  } else if (root.scene_) {
    detail::Unlist(root.scene_->roots_, &root);
  }
  root.parent_ = nullptr;
  // Children first, so no freed object is ever reached through a parent link.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it)
    FreeObject(**it);
}

void Engine::FreeObject(Object& o) {
  for (auto& c : o.components_) {
    StopSequences(*c);
    if (c->tickSlot_ >= 0) ticks_[static_cast<std::size_t>(c->tickSlot_)] = nullptr;
    if (c->lateSlot_ >= 0) lateTicks_[static_cast<std::size_t>(c->lateSlot_)] = nullptr;
    ticksDirty_ = true;
    c->EndLife();
  }
  o.EndLife();
  // Copied first, because filling or popping the slot below deletes `o`. The last object moves
  // into the gap: of five objects, freeing slot 1 puts the one from slot 4 there. The order of
  // objects_, and so of FindAll, is therefore not creation order.
  const std::size_t slot = o.slot_;
  if (slot != objects_.size() - 1) {
    objects_[slot] = std::move(objects_.back());
    objects_[slot]->slot_ = slot;
  }
  objects_.pop_back();
}

void Engine::CompactLists() {
  if (!ticksDirty_) return;
  ticksDirty_ = false;
  // Packs in place, as the write index never passes the read index: [A, null, B] becomes [A, B]
  // and B's slot goes from 2 to 1. This must not happen during RunTicks, which walks by index.
  auto compact = [](std::vector<Component*>& list, int Component::*slot) {
    std::size_t w = 0;
    for (Component* c : list) {
      if (!c) continue;
      c->*slot = static_cast<int>(w);
      list[w++] = c;
    }
    list.resize(w);
  };
  compact(ticks_, &Component::tickSlot_);
  compact(lateTicks_, &Component::lateSlot_);
}

// ---- sequences ------------------------------------------------------------------------------------

SequenceHandle Engine::Start(Component& owner, Sequence::Handle h) {
  if (!h) return {};
  if (!owner.object_->activeInScene_ || owner.object_->pendingDestroy_ || owner.pendingDestroy_ ||
      owner.finalized_) {
    log_.Error("StartSequence refused: \"" + owner.object_->Name() + "\" is not active");
    // Start takes over the handle, so a refused sequence is destroyed here without having run.
    h.destroy();
    return {};
  }
  auto state = std::make_shared<SequenceState>();
  state->handle = h;
  state->owner = &owner;
  h.promise().state = state.get();
  sequences_.push_back(state);
  owner.sequences_.push_back(state.get());
  // The body runs up to its first wait before Start returns; one that never waits is already done
  // when the caller gets the handle.
  Resume(*state);
  return SequenceHandle(state);
}

void Engine::Resume(SequenceState& s) {
  // While this is set, StopSequence only records the request, since a coroutine may be destroyed
  // only when suspended. The request is carried out below, once control is back.
  s.running = true;
  s.wait = Wait{};
  s.handle.resume();
  s.running = false;
  if (s.stopRequested || s.handle.done()) StopSequence(s);
}

bool Engine::WaitIsOver(SequenceState& s) {
  // A wait whose waitFrame is 10 cannot end before frame 11, even if its condition already holds.
  if (s.waitFrame >= time_.FrameCount()) return false;
  const Wait& w = s.wait;
  switch (w.kind) {
    case Wait::Kind::None:
    case Wait::Kind::Frame:
      return true;
    case Wait::Kind::GameSeconds:
      // The slack lets a wait until 0.5 end at a clock of 0.4999995.
      return time_.GameTime() + kClockSlack >= w.until;
    case Wait::Kind::UnscaledSeconds:
      return time_.UnscaledTime() + kClockSlack >= w.until;
    case Wait::Kind::Until:
      // An empty condition ends the wait, here and for While, instead of holding the sequence
      // forever.
      return !w.condition || w.condition();
    case Wait::Kind::While:
      return !w.condition || !w.condition();
    case Wait::Kind::Sequence: {
      // An expired reference counts as an ended sequence.
      auto other = w.sequence.lock();
      return !other || other->done;
    }
    case Wait::Kind::SceneOperation:
      return !w.operation || w.operation->done;
  }
  return true;
}

void Engine::ResumeSequences() {
  // Sequences started during the walk have already run to their first wait, so they are left for
  // the next frame. Ended ones stay listed until the walk is over, which keeps the indices steady.
  const std::size_t n = sequences_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A shared copy, because a sequence started by the resumed one may reallocate the list.
    std::shared_ptr<SequenceState> s = sequences_[i];
    if (s->done || s->running) continue;
    if (WaitIsOver(*s)) {
      Resume(*s);
      if (s->done) ResumeWaiters(*s);
    }
  }
  std::erase_if(sequences_, [](const std::shared_ptr<SequenceState>& s) { return s->done; });
}

// Lets a waiter go on in the frame its sequence ends, wherever it stands in the list: if A comes
// before B and waits on it, A's turn passes while B still runs, and B's end resumes A here. A
// waiter that ends in turn releases its own waiters.
void Engine::ResumeWaiters(SequenceState& ended) {
  std::vector<std::weak_ptr<SequenceState>> waiters = std::move(ended.waiters);
  for (auto& w : waiters) {
    auto s = w.lock();
    if (!s || s->done || s->running || s->wait.kind != Wait::Kind::Sequence) continue;
    // The waiter may have moved on to another sequence since it was listed.
    if (s->wait.sequence.lock().get() != &ended || !WaitIsOver(*s)) continue;
    Resume(*s);
    if (s->done) ResumeWaiters(*s);
  }
}

void Engine::StopSequence(SequenceState& s) {
  if (s.done) return;
  if (s.running) {
    s.stopRequested = true;
    return;
  }
  // Set before the coroutine frame is destroyed, so a destructor in it that stops the same
  // sequence returns at once.
  s.done = true;
  if (s.owner) std::erase(s.owner->sequences_, &s);
  s.owner = nullptr;
  s.wait = Wait{};
  // Destroying the frame runs the destructors of the sequence's locals.
  if (auto h = std::exchange(s.handle, {})) h.destroy();
}

void Engine::StopSequences(Component& c) {
  // A copy, because StopSequence erases from the owner's list.
  std::vector<SequenceState*> list = c.sequences_;
  for (SequenceState* s : list)
    StopSequence(*s);
}

// ---- scenes ---------------------------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
  builders_[name] = std::move(builder);
}

Scene& Engine::NewScene(const std::string& name) {
  scenes_.push_back(std::make_shared<Scene>(*this, name));
  return *scenes_.back();
}

Scene* Engine::FindScene(const std::string& name) const {
  for (const auto& s : scenes_) {
    // With two loaded scenes of one name the older is found, so that is the one an unload removes.
    if (s->name_ == name && s->loaded_) return s.get();
  }
  return nullptr;
}

std::vector<Scene*> Engine::LoadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_) {
    if (s->loaded_) out.push_back(s.get());
  }
  return out;
}

void Engine::BuildScene(Scene& scene, const std::string& name) {
  Scene* previous = activeScene_;
  // Roots the builder makes by any route land in the scene being built.
  activeScene_ = &scene;
  BeginBuild();
  // Throws for an unregistered name; both callers check HasScene first.
  builders_.at(name)(scene);
  // Restored before the hooks run in EndBuild: roots made by a created hook go to the previous
  // active scene, not to the one just built.
  activeScene_ = previous;
  EndBuild();
}

void Engine::LoadScene(const std::string& name) {
  if (inFrame_) {
    // The last request in a frame wins. An unknown name is reported only when the replacement is
    // carried out.
    pendingReplace_ = name;
    hasPendingReplace_ = true;
  } else {
    ReplaceAll(name);
  }
}

void Engine::ReplaceAll(const std::string& name) {
  // Checked before anything is torn down, so an unknown name leaves the loaded scenes as they are.
  if (!HasScene(name)) {
    log_.Error("Scene \"" + name + "\" is not registered");
    return;
  }
  for (const auto& s : scenes_) {
    std::vector<Object*> roots = s->roots_;
    for (Object* r : roots)
      Destroy(*r);
  }
  FinishDestructions();
  for (auto& s : scenes_)
    s->loaded_ = false;
  scenes_.clear();
  Scene& scene = NewScene(name);
  // Must precede BuildScene, which puts back whatever scene was active when it was called; the old
  // one is gone.
  activeScene_ = &scene;
  BuildScene(scene, name);
}

SceneOperation Engine::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<SceneOperationState>();
  op->name = name;
  op->requestFrame = time_.FrameCount();
  sceneOps_.push_back(op);
  return SceneOperation(op);
}

SceneOperation Engine::UnloadSceneAsync(const std::string& name) {
  auto op = LoadSceneAsync(name);
  // Turning the queued load into an unload is in time, since requests are only acted on in
  // CompleteSceneOperations.
  op.State()->unload = true;
  return op;
}

void Engine::CompleteSceneOperations() {
  // Requests complete no earlier than the frame after the one they were made in, strictly in order.
  while (!sceneOps_.empty() && sceneOps_.front()->requestFrame < time_.FrameCount()) {
    std::shared_ptr<SceneOperationState> op = sceneOps_.front();
    // Taken off before the hooks run. A request they make joins the back with the current frame
    // number, so this loop stops at it.
    sceneOps_.pop_front();
    if (!op->unload) {
      if (!HasScene(op->name)) {
        log_.Error("Scene \"" + op->name + "\" is not registered");
      } else {
        Scene& scene = NewScene(op->name);
        op->scene = scenes_.back();
        BuildScene(scene, op->name);
      }
    } else if (Scene* scene = FindScene(op->name)) {
      std::vector<Object*> roots = scene->roots_;
      for (Object* r : roots)
        Destroy(*r);
      FinishDestructions();
      scene->loaded_ = false;
      std::erase_if(scenes_, [scene](const std::shared_ptr<Scene>& s) { return s.get() == scene; });
      // Unloading the last scene leaves an empty unnamed one, made before the next line takes the
      // front of the list as the active scene.
      if (scenes_.empty()) NewScene("");
      if (activeScene_ == scene) activeScene_ = scenes_.front().get();
    } else {
      log_.Error("Scene \"" + op->name + "\" is not loaded");
    }
    // Set on failure too, so a sequence waiting on the operation goes on; it sees this next frame,
    // as sequences have already run in this one.
    op->done = true;
  }
}

}  // namespace host
