/*
 * Checks how the world replaces its active scene: when a requested load happens, what is
 * destroyed, what is kept, and how bad requests and failing builders are handled. Scenes are
 * registered under a name with a builder function, and LoadScene only records a request, which is
 * carried out at the end of a frame. Tests therefore call Step after a request and then look at
 * the active scene and the recorded hooks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/process_state.h"
#include "support/test_world.h"

namespace {

using Engine::Ref;
using Engine::Scene;
using Engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using TestSupport::RecordingComponent;
using TestSupport::TestWorld;

class SceneLoadingTest : public ::testing::Test {
protected:
    // A build scene with one recorded root "<name>Root" and its child "<name>Child".
    int AddRecordedScene(const std::string& name) {
        // The name is captured by value because the builder runs at load time, after this function
        // has returned. The returned number is the scene's build index, counted from 0 in the
        // order of adding.
        return t.World().AddSceneToBuild(name, [this, name](Scene& scene) {
            SceneObject& root = scene.CreateObject(name + "Root");
            t.AddRecorder(root, name);
            t.AddRecorder(scene.CreateObject(name + "Child", &root.GetTransform()), name + "Child");
        });
    }

    TestWorld t;
};

TEST_F(SceneLoadingTest, LoadAskedDuringAFrameHappensAfterDeferredDestruction) {
    AddRecordedScene("Menu");
    SceneObject& doomed = t.Create("Doomed");
    t.AddRecorder(doomed, "Doomed");
    t.AddRecorder(t.Create("Old"), "Old").At("OnUpdate", [&](RecordingComponent& self) {
        self.World().LoadScene("Menu");
        self.World().Destroy(doomed);
    });
    t.Step();  // the first frame starts them; the load is asked for in it
    // The frame goes on after the request: Old still gets OnAfterUpdate, then Doomed is destroyed,
    // then the rest of the old scene, and last the new scene is created.
    EXPECT_THAT(
        t.recorder.Only(
            {"OnCreate", "OnEnabled", "OnStart", "OnAfterUpdate", "OnDisabled", "OnDestroyed"}),
        ElementsAre("Doomed:OnCreate", "Doomed:OnEnabled", "Old:OnCreate", "Old:OnEnabled",
                    "Doomed:OnStart", "Old:OnStart", "Old:OnAfterUpdate", "Doomed:OnDisabled",
                    "Doomed:OnDestroyed", "Old:OnDisabled", "Old:OnDestroyed", "Menu:OnCreate",
                    "Menu:OnEnabled", "MenuChild:OnCreate", "MenuChild:OnEnabled"));
    EXPECT_EQ(t.World().ActiveScene().Name(), "Menu");

    t.recorder.Clear();
    t.Step();
    EXPECT_THAT(t.recorder.Only({"OnStart"}), ElementsAre("Menu:OnStart", "MenuChild:OnStart"));
}

TEST_F(SceneLoadingTest, LoadAskedBetweenFramesHappensAtTheEndOfTheNextFrame) {
    AddRecordedScene("Menu");
    const int game = AddRecordedScene("Game");
    // Menu took index 0, so Game has index 1. Until the step the request is merely pending and the
    // old scene stays active.
    t.World().LoadScene(game);
    EXPECT_TRUE(t.World().SceneLoadPending());
    EXPECT_EQ(t.World().ActiveScene().Name(), "Test");

    t.Step();
    EXPECT_FALSE(t.World().SceneLoadPending());
    Scene& active = t.World().ActiveScene();
    EXPECT_EQ(active.Name(), "Game");
    EXPECT_EQ(active.BuildIndex(), 1);
    EXPECT_NE(active.Find("GameChild"), nullptr);
}

TEST_F(SceneLoadingTest, UnloadingRunsDisableAndDestroyStepsAndEmptiesTheOldScene) {
    AddRecordedScene("Menu");
    SceneObject& parent = t.Create("Parent");
    t.AddRecorder(parent, "P");
    SceneObject& child = t.Create("Child", &parent);
    // Its object is active, so this component is created although disabled. At unload it therefore
    // gets OnDestroyed without OnDisabled.
    t.AddRecorder(child, "C").SetEnabled(false);
    SceneObject& sleeper = t.Create("Sleeper");
    sleeper.SetActive(false);
    t.AddRecorder(sleeper, "Never");  // never active, so never created
    const Ref<SceneObject> childRef = child;
    // The reference is still used after the unload: the scene object remains, but it is empty,
    // marked unloaded and refuses new objects.
    Scene& old = t.Scene();
    t.Step();
    t.recorder.Clear();

    t.World().LoadScene("Menu");
    t.Step();
    EXPECT_THAT(t.recorder.Only({"OnDisabled", "OnDestroyed"}),
                ElementsAre("P:OnDisabled", "P:OnDestroyed", "C:OnDestroyed"));
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(old.Unloaded());
    EXPECT_EQ(old.ObjectCount(), 0u);
    EXPECT_EQ(t.World().FindScene("Test"), nullptr);
    EXPECT_THROW(old.CreateObject("Late"), std::logic_error);
}

TEST_F(SceneLoadingTest, TreeKeptAcrossLoadsSurvivesTwoLoadsUntouched) {
    AddRecordedScene("A");
    AddRecordedScene("B");
    SceneObject& keeper = t.Create("Keeper");
    t.AddRecorder(keeper, "K");
    SceneObject& leaf = t.Create("Leaf", &keeper);
    t.World().KeepAcrossLoads(leaf);  // keeps the whole tree, from its root
    const Ref<SceneObject> keeperRef = keeper;
    const Ref<SceneObject> leafRef = leaf;

    t.World().LoadScene("A");
    t.Step();
    t.World().LoadScene("B");
    t.Step();
    ASSERT_TRUE(keeperRef);
    ASSERT_TRUE(leafRef);
    EXPECT_TRUE(keeper.KeptAcrossLoads());
    // The tree has moved out of the scene being unloaded into a separate one for kept objects,
    // which is why the loads do not touch it.
    EXPECT_EQ(&keeper.Scene(), t.World().KeptScene());
    EXPECT_EQ(&leaf.Scene(), t.World().KeptScene());
    EXPECT_EQ(t.World().ActiveScene().Name(), "B");
    EXPECT_EQ(t.recorder.Count("K:OnDisabled"), 0u);
    EXPECT_EQ(t.recorder.Count("K:OnDestroyed"), 0u);
    // Scene A was unloaded by the second load, which shows that ordinary objects do not survive as
    // the keeper does.
    EXPECT_EQ(t.recorder.Count("A:OnDestroyed"), 1u);

    t.recorder.Clear();
    t.Step();
    EXPECT_EQ(t.recorder.Count("K:OnUpdate"), 1u) << "a kept tree goes on running";
}

// Keeps the first of its kind alive across loads and removes the copies that later scenes
// bring, the way a scene-spanning singleton does.
class KeepFirst : public Engine::Component {
public:
    // Static, so it is shared by all worlds in the process and outlives each of them. Being a Ref,
    // it reads as false once its target is gone.
    static inline Ref<KeepFirst> Instance;
    static inline int inits = 0;

    void OnCreate() override {
        if (Instance) {
            World().Destroy(Object());
            // Without this return the copy would replace Instance with itself while already marked
            // for destruction.
            return;
        }
        Instance = Ref<KeepFirst>(*this);
        ++inits;
        World().KeepAcrossLoads(Object());
    }
};

TEST_F(SceneLoadingTest, SingletonMarkedAtCreationStaysTheOnlyOneAcrossTwoLoads) {
    // Both statics may hold values from earlier use, so the test registers a reset for them and
    // runs it through ResetAll before the first load.
    Engine::ProcessState::Register("Test.KeepFirst", [] {
        KeepFirst::Instance.Reset();
        KeepFirst::inits = 0;
    });
    Engine::ProcessState::ResetAll();
    for (const char* name : {"First", "Second"}) {
        t.World().AddSceneToBuild(name, [name](Scene& scene) {
            scene.CreateObject(std::string("Manager of ") + name).AddComponent<KeepFirst>();
        });
    }
    t.World().LoadScene("First");
    t.Step();
    t.World().LoadScene("Second");
    t.Step();
    // The third load brings a second "Manager of First", which must give way to the first one just
    // as "Manager of Second" did.
    t.World().LoadScene("First");
    t.Step();

    ASSERT_TRUE(KeepFirst::Instance);
    EXPECT_EQ(KeepFirst::Instance->Object().Name(), "Manager of First");
    EXPECT_EQ(KeepFirst::inits, 1);
    EXPECT_EQ(t.World().KeptScene()->ObjectCount(), 1u);
    EXPECT_EQ(t.World().ActiveScene().ObjectCount(), 0u) << "each copy removed itself";
    Engine::ProcessState::Unregister("Test.KeepFirst");
    // Cleared while the test's world still exists, so the static handle does not outlive it.
    KeepFirst::Instance.Reset();
}

TEST_F(SceneLoadingTest, LaterRequestInTheSameFrameWins) {
    AddRecordedScene("A");
    AddRecordedScene("B");
    t.World().LoadScene("A");
    // Index 1 is B. This request replaces the one for A, whose objects are then not created at
    // all.
    t.World().LoadScene(1);
    t.Step();
    EXPECT_EQ(t.World().ActiveScene().Name(), "B");
    EXPECT_EQ(t.recorder.Count("A:OnCreate"), 0u);
}

TEST_F(SceneLoadingTest, RequestMadeWhileLoadingWaitsForTheNextFrame) {
    t.World().AddSceneToBuild("Splash", [this](Scene& scene) {
        t.AddRecorder(scene.CreateObject("Skip"), "Skip").At("OnCreate", [](RecordingComponent& s) {
            // OnCreate runs while Splash is being loaded, so this request is left pending and
            // Splash stays active for one more frame.
            s.World().LoadScene("Game");
        });
    });
    AddRecordedScene("Game");
    t.World().LoadScene("Splash");
    t.Step();
    EXPECT_EQ(t.World().ActiveScene().Name(), "Splash");
    EXPECT_TRUE(t.World().SceneLoadPending());
    t.Step();
    EXPECT_EQ(t.World().ActiveScene().Name(), "Game");
    EXPECT_EQ(t.recorder.Count("Skip:OnDestroyed"), 1u);
}

TEST_F(SceneLoadingTest, ReloadingTheActiveSceneBuildsAFreshCopy) {
    AddRecordedScene("Level");
    t.World().LoadScene("Level");
    t.Step();
    const Ref<SceneObject> first = *t.World().ActiveScene().Find("LevelRoot");
    // Asks for the scene that is already active. It is still torn down and built again, so the old
    // root's handle turns false and OnCreate is recorded twice.
    t.World().LoadScene(t.World().ActiveScene().BuildIndex());
    t.Step();
    EXPECT_FALSE(first);
    EXPECT_NE(t.World().ActiveScene().Find("LevelRoot"), nullptr);
    EXPECT_EQ(t.recorder.Count("Level:OnCreate"), 2u);
}

TEST_F(SceneLoadingTest, BadRequestsThrowAtTheCallAndChangeNothing) {
    AddRecordedScene("Menu");
    EXPECT_THROW(t.World().LoadScene("Missing"), std::out_of_range);
    // With one scene registered, 0 is the only valid index, and 1 is just past the end.
    EXPECT_THROW(t.World().LoadScene(1), std::out_of_range);
    EXPECT_THROW(t.World().LoadScene(-1), std::out_of_range);
    EXPECT_FALSE(t.World().SceneLoadPending());
    EXPECT_THROW(t.World().AddSceneToBuild("Menu", [](Scene&) {}), std::invalid_argument);
    EXPECT_THROW(t.World().AddSceneToBuild("", [](Scene&) {}), std::invalid_argument);
    EXPECT_THROW(t.World().AddSceneToBuild("Empty", nullptr), std::invalid_argument);
    // The three refused calls above added nothing, so Menu is still the only scene.
    EXPECT_EQ(t.World().SceneCountInBuild(), 1);
    EXPECT_EQ(t.World().BuildSceneName(0), "Menu");
    EXPECT_EQ(t.World().BuildIndexOf("Missing"), -1);
}

TEST_F(SceneLoadingTest, FailingBuilderIsLoggedAndWhatItMadeStarts) {
    t.World().AddSceneToBuild("Broken", [this](Scene& scene) {
        t.AddRecorder(scene.CreateObject("Made"), "Made");
        // Thrown after one object was made. The load still completes: the scene becomes active and
        // that object runs its creation hook.
        throw std::runtime_error("missing asset");
    });
    t.World().LoadScene("Broken");
    t.Step();
    EXPECT_TRUE(t.log.Contains(Engine::LogLevel::Error, "missing asset"));
    EXPECT_EQ(t.World().ActiveScene().Name(), "Broken");
    EXPECT_EQ(t.recorder.Count("Made:OnCreate"), 1u);
}

}  // namespace
