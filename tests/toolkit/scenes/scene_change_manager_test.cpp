/*
 * Checks scene changes without a fade: SceneChangeManager loads a scene by name, SceneChangeCaller
 * forwards to the registered manager, and SceneRestarter reloads the active scene by its build
 * index. The fixture lists "Menu" and "Game", whose build callbacks count their runs and create a
 * manager, while the world starts in "Test", outside that list. A load takes effect when the frame
 * ends, so tests step once before looking at the active scene. A separate test covers the text of
 * LevelLabel.
 */
#include "toolkit/scenes/scene_change_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/scene_object.h"
#include "support/test_world.h"
#include "toolkit/gui/level_label.h"
#include "toolkit/scenes/scene_change_caller.h"
#include "toolkit/scenes/scene_restarter.h"

namespace Veltro::SceneSystem {
namespace {

using Engine::Scene;
using TestSupport::TestWorld;

class SceneChangeManagerTest : public ::testing::Test {
protected:
    SceneChangeManagerTest() {
        for (const char* name : {"Menu", "Game"}) {
            // The callback runs long after the loop has ended, so name is captured by value; the
            // literal it points to lasts for the whole program.
            t.World().AddSceneToBuild(name, [this, name](Scene& scene) {
                ++builds[name];
                scene.CreateObject("Manager").AddComponent<SceneChangeManager>();
            });
        }
    }
    std::string Active() { return t.World().ActiveScene().Name(); }

    TestWorld t;
    std::map<std::string, int> builds;
};

TEST_F(SceneChangeManagerTest, ChangeLoadsTheNamedSceneAtTheEndOfTheFrame) {
    SceneChangeManager& manager = t.Create("Manager").AddComponent<SceneChangeManager>();
    EXPECT_EQ(SceneChangeManager::Instance, Engine::Ref<SceneChangeManager>(manager));
    manager.Change("Game");
    EXPECT_EQ(manager.nextScene, "Game");
    EXPECT_EQ(Active(), "Test");
    t.Step();
    EXPECT_EQ(Active(), "Game");
    // The first manager went with its scene, so the test goes through Instance and not through the
    // old reference.
    ASSERT_TRUE(SceneChangeManager::Instance);
    EXPECT_EQ(SceneChangeManager::Instance->Scene().Name(), "Game")
        << "the new scene's manager took over";
}

TEST_F(SceneChangeManagerTest, CallerGoesThroughTheManagerOrDoesNothing) {
    SceneChangeCaller& caller = t.Create("Button").AddComponent<SceneChangeCaller>();
    caller.Change("Menu");
    EXPECT_EQ(caller.nextScene, "") << "no manager yet";
    t.Step();
    EXPECT_EQ(Active(), "Test");

    SceneChangeManager& manager = t.Create("Manager").AddComponent<SceneChangeManager>();
    caller.Change("Menu");
    EXPECT_EQ(manager.nextScene, "Menu");
    t.Step();
    EXPECT_EQ(Active(), "Menu");
}

TEST_F(SceneChangeManagerTest, UnknownSceneNameIsThePlatformsError) {
    SceneChangeManager& manager = t.Create("Manager").AddComponent<SceneChangeManager>();
    // The exception comes from the call itself and not from the end of the frame, when the load
    // would happen.
    EXPECT_THROW(manager.Change("Nowhere"), std::out_of_range);
}

TEST_F(SceneChangeManagerTest, RestarterReloadsTheActiveSceneByItsBuildIndex) {
    // The restarter needs an active scene that has a build index, so a listed scene is loaded
    // first.
    t.World().LoadScene("Game");
    t.Step();
    SceneRestarter& restarter =
        t.World().ActiveScene().CreateObject("R").AddComponent<SceneRestarter>();
    restarter.RestartScene();
    t.Step();
    EXPECT_EQ(Active(), "Game");
    // One build for LoadScene and one for the restart. The scene's name is the same before and
    // after, so only the count proves the reload.
    EXPECT_EQ(builds["Game"], 2);
}

TEST_F(SceneChangeManagerTest, RestarterOutsideTheBuildListThrows) {
    // The starting scene "Test" is not in the build list, so there is no valid index to reload.
    SceneRestarter& restarter = t.Create("R").AddComponent<SceneRestarter>();
    EXPECT_THROW(restarter.RestartScene(), std::out_of_range);
}

TEST(LevelLabelTest, ShowsPrefixDigitsAndPostfix) {
    TestWorld t;
    auto& label = t.Create("Label").AddComponent<Veltro::GUI::LevelLabel>();
    label.levelText = t.Create("Text").AddComponent<Engine::UiText>();
    EXPECT_EQ(Veltro::GUI::LevelLabel::Instance, Engine::Ref<Veltro::GUI::LevelLabel>(label));
    label.SetLevel(7);
    EXPECT_EQ(label.levelText->text, "Level 7");
    // The label adds no space of its own: the one in "Level 7" belongs to the default prefix, so
    // with an empty prefix the text begins with the number, sign included.
    label.prefix = "";
    label.postfix = " done";
    label.SetLevel(-12);
    EXPECT_EQ(label.levelText->text, "-12 done");
}

}  // namespace
}  // namespace Veltro::SceneSystem
