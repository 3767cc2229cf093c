#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/log.h"
#include "host/object.h"
#include "host/prefs.h"
#include "host/random.h"
#include "host/scene.h"
#include "host/sequence.h"
#include "host/time.h"

namespace host {

class Ads;
class Input;
class Interface;
class Physics2D;
class Physics3D;
class Screen;
class ScreenCapture;
class ShareSheet;
class SpriteRegistry;

struct EngineConfig {
  std::uint64_t seed = 1;
  // The unscaled duration of one Step() frame; the window passes real frame times instead.
  float fixedStep = 1.0f / 60.0f;
  // Where the preferences file lives. Empty: the default location (see Prefs::ResolveFolder).
  std::filesystem::path dataFolder;
  bool echoLog = true;
};

// The engine: owns every object, runs the frame, and holds the services components reach through it.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that is running, for the few static game operations that need a platform service.
  static Engine* Current();

  Time& GetTime() { return time_; }
  Random& GetRandom() { return random_; }
  Log& GetLog() { return log_; }
  Prefs& GetPrefs() { return *prefs_; }
  const EngineConfig& Config() const { return config_; }
  Physics2D& GetPhysics2D() { return *physics2d_; }
  Physics3D& GetPhysics3D() { return *physics3d_; }
  Screen& GetScreen() { return *screen_; }
  Input& GetInput() { return *input_; }
  Interface& GetInterface() { return *interface_; }
  SpriteRegistry& GetSprites() { return *sprites_; }
  ScreenCapture& GetCapture() { return *capture_; }
  Ads& GetAds() { return *ads_; }
  ShareSheet& GetShare() { return *share_; }

  // Frames. Step runs `frames` frames of the fixed step; StepWith one frame of a given duration.
  void Step(int frames = 1);
  void StepWith(float unscaledDelta);

  // Objects. A new root belongs to the active scene.
  Object& CreateObject(std::string name, Object* parent = nullptr);
  void Destroy(Object& object);
  void Destroy(Component& component);
  // Runs `fn` as one build: objects and components it makes get their created hooks only when it
  // returns, so each can see the whole set when it surveys its surroundings.
  void Build(const std::function<void()>& fn);
  // With no parent the copy becomes a root of `scene`, or of the active scene when none is named.
  Object& Instantiate(const Template& tmpl, Object* parent, Scene* scene = nullptr);
  template <class T>
  T* Instantiate(const TemplateOf<T>& tmpl, Object* parent, Scene* scene = nullptr) {
    if (!tmpl) return nullptr;
    return Instantiate(tmpl.Get(), parent, scene).template GetComponent<T>();
  }
  // Every enabled component of type T on an object active in a loaded scene.
  template <class T>
  std::vector<T*> FindAll() const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (!o->activeInScene_ || o->pendingDestroy_) continue;
      for (const auto& c : o->components_) {
        if (!c->enabled_ || c->pendingDestroy_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      }
    }
    return out;
  }
  template <class T>
  T* FindFirst() const {
    auto all = FindAll<T>();
    return all.empty() ? nullptr : all.front();
  }
  std::size_t ObjectCount() const { return objects_.size(); }

  // Scenes.
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return builders_.count(name) > 0; }
  // Replaces every loaded scene with `name`: at once outside a frame, at the end of the frame inside one.
  void LoadScene(const std::string& name);
  // Additive load and unload; each completes at the end of a later frame, in request order.
  SceneOperation LoadSceneAsync(const std::string& name);
  SceneOperation UnloadSceneAsync(const std::string& name);
  Scene* FindScene(const std::string& name) const;
  Scene& ActiveScene() { return *activeScene_; }
  std::vector<Scene*> LoadedScenes() const;

 private:
  friend class Object;
  friend class Component;
  friend void detail::BeginWait(Sequence::Handle, Wait);
  friend struct Sequence::Awaiter;

  void RunFrame(float unscaledDelta);
  // Brings a component's hooks in line with its state: created, enabled or disabled as due.
  void Sync(Component& c);
  void SyncTree(Object& root);
  void RefreshActive(Object& root, bool parentActive);
  void QueueStart(Component& c);
  void RunFirstActive();
  void RunTicks(std::vector<Component*>& list, bool late);
  void ResumeSequences();
  bool WaitIsOver(SequenceState& s);
  SequenceHandle Start(Component& owner, Sequence::Handle h);
  void Resume(SequenceState& s);
  void ResumeWaiters(SequenceState& ended);
  void StopSequences(Component& c);
  void StopSequence(SequenceState& s);
  void FinishDestructions();
  void Finalize(Object& root);
  void FreeObject(Object& o);
  void CompactLists();
  void CompleteSceneOperations();
  void ReplaceAll(const std::string& name);
  void BuildScene(Scene& scene, const std::string& name);
  Scene& NewScene(const std::string& name);
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  EngineConfig config_;
  Log log_;
  Time time_;
  Random random_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<SpriteRegistry> sprites_;
  std::unique_ptr<Physics2D> physics2d_;
  std::unique_ptr<Physics3D> physics3d_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Interface> interface_;
  std::unique_ptr<ScreenCapture> capture_;
  std::unique_ptr<Ads> ads_;
  std::unique_ptr<ShareSheet> share_;

  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<std::shared_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  std::map<std::string, SceneBuilder> builders_;

  std::vector<Component*> ticks_, lateTicks_;
  bool ticksDirty_ = false;
  std::vector<Ref<Component>> startQueue_;
  std::vector<std::shared_ptr<SequenceState>> sequences_;
  std::vector<Ref<Object>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::deque<std::shared_ptr<SceneOperationState>> sceneOps_;
  std::string pendingReplace_;
  bool hasPendingReplace_ = false;

  int buildDepth_ = 0;
  std::vector<Ref<Component>> buildPending_;
  bool inFrame_ = false;
};

}  // namespace host
