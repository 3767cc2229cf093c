// Scenes: additive loads and unloads on later frames, replacing all, sequences, and what belongs where.
#include <string>
#include <vector>

#include "support/world.h"

namespace {

using host::Component;
using host::Object;
using host::Scene;
using host::Sequence;

// Records its creation and destruction with the frame number. Register sets trace and tag only
// after AddComponent has returned, so OnCreated has to run later than that: trace has no initial
// value and the hook dereferences it.
struct Marker : Component {
  std::vector<std::string>* trace;
  std::string tag;
  void OnCreated() override { trace->push_back(tag + ":created@" + std::to_string(GetTime().FrameCount())); }
  void OnDestroyed() override {
    trace->push_back(tag + ":destroyed@" + std::to_string(GetTime().FrameCount()));
  }
};

class Scenes : public testing_support::World {
 protected:
  std::vector<std::string> trace;
  void Register(const std::string& name) {
    // The builder runs when the scene is loaded, which can be frames after Register has returned,
    // so name is captured by value.
    engine().RegisterScene(name, [this, name](Scene& scene) {
      auto& m = scene.CreateObject(name + "-root").AddComponent<Marker>();
      m.trace = &trace;
      m.tag = name;
    });
  }
};

TEST_F(Scenes, AdditiveLoadsAndUnloadsCompleteOnALaterFrameInRequestOrder) {
  Register("Main");
  Register("Level");
  Register("Shared");
  engine().LoadScene("Main");
  auto level = engine().LoadSceneAsync("Level");
  auto shared = engine().LoadSceneAsync("Shared");
  EXPECT_FALSE(level.IsDone());
  Step();
  EXPECT_TRUE(level.IsDone());
  EXPECT_TRUE(shared.IsDone());
  ASSERT_NE(level.GetScene(), nullptr);
  EXPECT_EQ(level.GetScene()->Name(), "Level");
  EXPECT_EQ(engine().LoadedScenes().size(), 3u);

  auto unloadLevel = engine().UnloadSceneAsync("Level");
  auto unloadShared = engine().UnloadSceneAsync("Shared");
  auto reload = engine().LoadSceneAsync("Level");  // after the unload: ends with one Level loaded
  Step();
  EXPECT_TRUE(unloadLevel.IsDone() && unloadShared.IsDone() && reload.IsDone());
  // The reload has already put a new Level in place by now, yet the old handle stays null: it
  // follows the one scene it loaded, not the name.
  EXPECT_EQ(level.GetScene(), nullptr) << "an unloaded scene is no longer reachable through its load";
  EXPECT_EQ(trace, (std::vector<std::string>{"Main:created@0", "Level:created@1", "Shared:created@1",
                                             "Level:destroyed@2", "Shared:destroyed@2", "Level:created@2"}));
  EXPECT_EQ(engine().LoadedScenes().size(), 2u);
}

TEST_F(Scenes, ReplaceAllFromAFrameHappensAtItsEnd) {
  Register("Main");
  Register("Level");
  engine().LoadScene("Main");
  engine().LoadSceneAsync("Level");
  Step();
  struct Reloader : Component {
    void OnFrameTick() override {
      GetEngine().LoadScene("Main");
      // Marker sits on this same object, so the single "Main:destroyed@2" entry shows that
      // destroying it here and replacing its scene in the same frame ends it once.
      GetObject().Destroy();
    }
  };
  engine().FindScene("Main")->Roots()[0]->AddComponent<Reloader>();
  // Frame 2 does the replace. Frame 3 shows that it isn't repeated, as the rebuilt Main comes from
  // the builder alone and has no Reloader.
  Step(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"Main:created@0", "Level:created@1", "Main:destroyed@2",
                                             "Level:destroyed@2", "Main:created@2"}));
  ASSERT_EQ(engine().LoadedScenes().size(), 1u);
  EXPECT_EQ(engine().LoadedScenes()[0]->Name(), "Main");
  EXPECT_EQ(&engine().ActiveScene(), engine().LoadedScenes()[0]);
}

class Loader : public Component {
 public:
  std::vector<std::string> steps;
  // name is taken by value so that the coroutine frame holds its own copy; a reference to the
  // caller's temporary string would dangle after the first co_await.
  Sequence LoadThenUnload(std::string name) {
    auto op = GetEngine().LoadSceneAsync(name);
    co_await op;
    steps.push_back("loaded:" + std::string(op.GetScene() ? "scene" : "none") + "@" +
                    std::to_string(GetTime().FrameCount()));
    co_await GetEngine().UnloadSceneAsync(name);
    steps.push_back("unloaded@" + std::to_string(GetTime().FrameCount()));
  }
};

TEST_F(Scenes, ASequenceWaitsForLoadsAndUnloads) {
  Register("Level");
  auto& loader = engine().CreateObject("loader").AddComponent<Loader>();
  loader.StartSequence(loader.LoadThenUnload("Level"));
  // Four frames are the least that works: the unload is requested when the sequence resumes on
  // frame 2, completes on frame 3 and is seen on frame 4.
  Step(4);
  // Requested on frame 0, complete at the end of frame 1, seen by the sequence on frame 2.
  EXPECT_EQ(loader.steps, (std::vector<std::string>{"loaded:scene@2", "unloaded@4"}));
}

TEST_F(Scenes, AnUnknownNameLogsOneErrorAndCompletesWithoutAScene) {
  auto& loader = engine().CreateObject("loader").AddComponent<Loader>();
  loader.StartSequence(loader.LoadThenUnload("Nowhere"));
  Step(4);
  EXPECT_EQ(loader.steps.front(), "loaded:none@2");
  // The sequence has also asked to unload "Nowhere" by now, and that must not add a second message
  // of this kind.
  EXPECT_EQ(log().Count(host::Log::Level::Error, "\"Nowhere\" is not registered"), 1);
  engine().LoadScene("Nowhere");
  EXPECT_EQ(log().Count(host::Log::Level::Error, "\"Nowhere\" is not registered"), 2);
  EXPECT_EQ(engine().FindFirst<Loader>(), &loader) << "a failed replace keeps what is loaded";
}

TEST_F(Scenes, ObjectsMadeByABuilderByAnyRouteBelongToItsScene) {
  host::Template tmpl("thing", [](Object&) {});
  // The builder ignores the Scene it is handed and goes through the engine, so these objects reach
  // Level only if the engine puts new objects into the scene being built.
  engine().RegisterScene("Level", [&](Scene&) {
    engine().CreateObject("direct");
    engine().Instantiate(tmpl, nullptr);
  });
  auto op = engine().LoadSceneAsync("Level");
  Step();
  ASSERT_NE(op.GetScene(), nullptr);
  EXPECT_EQ(op.GetScene()->Roots().size(), 2u);
  engine().UnloadSceneAsync("Level");
  Step();
  EXPECT_EQ(engine().ObjectCount(), 0u);
}

}  // namespace

namespace {

TEST_F(Scenes, ACopyWithoutAParentGoesToTheSceneItIsMadeFor) {
  Register("Main");
  Register("Level");
  engine().LoadScene("Main");
  auto level = engine().LoadSceneAsync("Level");
  Step();
  host::Template tmpl("segment", [](Object&) {});
  Object& inLevel = engine().Instantiate(tmpl, nullptr, level.GetScene());
  Object& inActive = engine().Instantiate(tmpl, nullptr);
  EXPECT_EQ(inLevel.GetScene(), level.GetScene());
  EXPECT_EQ(inActive.GetScene(), &engine().ActiveScene());
  // inLevel dangles once the unload destroys the object, so the check goes through a Ref, which
  // tests false when its object is gone.
  host::Ref<Object> watch(inLevel);
  engine().UnloadSceneAsync("Level");
  Step();
  EXPECT_FALSE(watch) << "unloading the level takes the copy with it";
}

}  // namespace
