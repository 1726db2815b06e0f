#include "toolkit/managers/dont_destroy_instance.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "support/test_world.h"
#include "toolkit/managers/game_manager.h"

namespace {

/// Two scenes of the build list, each holding a "Persistent" object with a DontDestroyInstance
/// and a GameManager, and a "Local" object of its own.
class DontDestroyInstanceTest : public ::testing::Test {
protected:
    TestSupport::TestWorld world;
    int inits = 0;

    DontDestroyInstanceTest() {
        for (const char* name : {"First", "Second"})
            world.World().AddSceneToBuild(name, [this](Engine::Scene& scene) { Build(scene); });
    }

    void Build(Engine::Scene& scene) {
        Engine::SceneObject& persistent = scene.CreateObject("Persistent");
        DontDestroyInstance& keeper = persistent.AddComponent<DontDestroyInstance>();
        keeper.onInit.AddPersistentListener([this] { ++inits; });
        persistent.AddComponent<GameManager>();
        scene.CreateObject("Local " + scene.Name());
    }

    /// Loads at the end of the first frame; a copy that removes itself goes at the end of the
    /// next one, since destruction is deferred.
    void Load(const char* name) {
        world.World().LoadScene(name);
        world.Step(2);
    }

    /// Every live object of that name in the world's scenes.
    int Count(const char* name) {
        int found = 0;
        for (Engine::Scene* scene :
             {world.World().FindScene("First"), world.World().FindScene("Second"),
              world.World().KeptScene()}) {
            if (scene == nullptr)
                continue;
            for (Engine::SceneObject* root : scene->Roots())
                found += root->Name() == name ? 1 : 0;
        }
        return found;
    }
};

TEST_F(DontDestroyInstanceTest, AfterTwoLoadsOnlyTheFirstObjectExists) {
    Load("First");
    ASSERT_TRUE(DontDestroyInstance::Instance);
    Engine::Ref<Engine::SceneObject> first(DontDestroyInstance::Instance->Object());
    Engine::Ref<GameManager> manager(*first->GetComponent<GameManager>());

    Load("Second");

    EXPECT_TRUE(first);
    EXPECT_TRUE(manager);
    EXPECT_EQ(DontDestroyInstance::Instance->Object().Name(), "Persistent");
    EXPECT_EQ(&DontDestroyInstance::Instance->Object(), first.TryGet());
    EXPECT_EQ(Count("Persistent"), 1);
    EXPECT_EQ(Count("Local Second"), 1);
    EXPECT_EQ(Count("Local First"), 0);
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(GameManager::Instance.TryGet(), manager.TryGet());
}

TEST_F(DontDestroyInstanceTest, TheKeptObjectSurvivesLoadingItsOwnSceneAgain) {
    Load("First");
    Engine::Ref<Engine::SceneObject> first(DontDestroyInstance::Instance->Object());
    Load("Second");
    Load("First");
    EXPECT_TRUE(first);
    EXPECT_EQ(Count("Persistent"), 1);
    EXPECT_EQ(inits, 1);
}

TEST_F(DontDestroyInstanceTest, AnObjectWithoutOneDoesNotSurviveALoad) {
    Load("First");
    Engine::Ref<Engine::SceneObject> local(*world.World().ActiveScene().Find("Local First"));
    Load("Second");
    EXPECT_FALSE(local);
}

}  // namespace
