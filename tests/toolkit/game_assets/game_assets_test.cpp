/*
 * Checks the shared GameAssets object. Instance looks up the template named GameAssets in the
 * registry set through Resources, clones it into the scene on first use and returns the same
 * object until it is destroyed. GetPrefab then searches that object's list by name. The fixture
 * supplies the registry and counts the clones. Registry pointer and instance are process-wide
 * state, and Engine::ProcessState::ResetAll clears both.
 */
#include <gtest/gtest.h>

#include "engine/core/process_state.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "support/test_world.h"
#include "toolkit/game_assets/game_assets.h"

namespace Veltro::GameAssets {
namespace {

// The prefab templates are compared by address and not built in these tests, so an empty builder
// is enough for them.
void NoBuild(Engine::SceneObject&) {}

class GameAssetsTest : public ::testing::Test {
protected:
    GameAssetsTest() {
        // The builder runs when the template is cloned, not when it is added, so clones counts
        // real instantiations and starts at 0.
        resources.Add("GameAssets", [this](Engine::SceneObject& root) {
            root.AddComponent<GameAssets>().prefabList = {&firstCoin, &enemy, &secondCoin};
            ++clones;
        });
        // Hands over the address of a fixture member, which stays valid until the test ends.
        GameAssets::Resources(&resources);
    }

    TestSupport::TestWorld world;
    Engine::Template firstCoin{"Coin", NoBuild};
    Engine::Template enemy{"Enemy", NoBuild};
    // Same name as firstCoin but another address, so a lookup that returned a later match would be
    // noticed.
    Engine::Template secondCoin{"Coin", NoBuild};
    Engine::TemplateRegistry resources;
    int clones = 0;
};

TEST_F(GameAssetsTest, InstanceIsClonedFromTheResourcesOnceOnFirstRead) {
    EXPECT_EQ(clones, 0) << "lazily";
    GameAssets& shared = GameAssets::Instance();
    EXPECT_EQ(&GameAssets::Instance(), &shared);
    EXPECT_EQ(clones, 1);
    EXPECT_EQ(shared.Object().SourceTemplate(), &resources.Get("GameAssets"));
    EXPECT_EQ(&shared.Scene(), &world.Scene());
}

TEST_F(GameAssetsTest, GetPrefabReturnsTheFirstExactMatchOrNothing) {
    const GameAssets& shared = GameAssets::Instance();
    EXPECT_EQ(shared.GetPrefab("Coin"), &firstCoin);
    EXPECT_EQ(shared.GetPrefab("Enemy"), &enemy);
    EXPECT_EQ(shared.GetPrefab("coin"), nullptr) << "case-sensitive";
    EXPECT_EQ(shared.GetPrefab("Coin "), nullptr);
    EXPECT_EQ(shared.GetPrefab(""), nullptr);
}

TEST_F(GameAssetsTest, GetPrefabReadsTheSharedListWhicheverObjectItIsCalledOn) {
    // Exists before the first read of Instance and is still not taken as the shared object; the
    // answer firstCoin can only come from the cloned one's list.
    GameAssets& other = world.Create("Other").AddComponent<GameAssets>();
    other.prefabList = {&secondCoin};
    EXPECT_EQ(other.GetPrefab("Coin"), &firstCoin);
    EXPECT_EQ(other.GetPrefab("Enemy"), &enemy);
}

TEST_F(GameAssetsTest, AMissingEntryInTheListIsPassedOver) {
    // Inserted at the front, so the search meets the null entry before it reaches the match.
    GameAssets::Instance().prefabList.insert(GameAssets::Instance().prefabList.begin(), nullptr);
    EXPECT_EQ(GameAssets::Instance().GetPrefab("Enemy"), &enemy);
}

TEST_F(GameAssetsTest, ADestroyedInstanceIsClonedAnew) {
    // The handle turns false once its object is gone, where a plain reference would dangle.
    const Engine::Ref<GameAssets> first(GameAssets::Instance());
    world.World().Destroy(first->Object());
    // The step lets the destruction finish before the handle is read.
    world.Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(GameAssets::Instance().Alive());
    EXPECT_EQ(clones, 2);
}

TEST_F(GameAssetsTest, TheProcessResetForgetsTheInstanceAndTheResources) {
    GameAssets::Instance();
    Engine::ProcessState::ResetAll();
    EXPECT_EQ(GameAssets::Resources(), nullptr);
    // With the registry gone as well, no new clone can be made; the error shows that the old
    // instance is not handed out again.
    EXPECT_THROW(GameAssets::Instance(), Engine::MissingReferenceError);
}

// Uses no fixture, since that would install a working registry. The checks go one stage further
// each time: no registry, a registry without the template, and a template that lacks the
// component. A failed call must leave no instance behind, or the next check would not throw.
TEST(GameAssetsErrors, MissingResourcesOrComponentAreErrors) {
    TestSupport::TestWorld world;
    EXPECT_THROW(GameAssets::Instance(), Engine::MissingReferenceError);
    Engine::TemplateRegistry empty;
    GameAssets::Resources(&empty);
    EXPECT_THROW(GameAssets::Instance(), Engine::MissingTemplateError);
    Engine::TemplateRegistry bare;
    bare.Add("GameAssets", NoBuild);
    GameAssets::Resources(&bare);
    EXPECT_THROW(GameAssets::Instance(), Engine::MissingReferenceError);
}

}  // namespace
}  // namespace Veltro::GameAssets
