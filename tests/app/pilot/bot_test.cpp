#include "app/bot.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/pilot/scene_lookup.h"
#include "app/scenes/consent_scene.h"
#include "app/scenes/content.h"
#include "app/scenes/game_scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"
#include "support/test_world.h"
#include "toolkit/gui/gdpr_control.h"
#include "toolkit/keyed_saves/save_object.h"

namespace App {
namespace {

using TestSupport::TestWorld;
using Veltro::GUI::GdprControl;

constexpr int kGameIndex = 1;

// The application's start with the bot: the real consent scene at build index 0 and a stand-in
// game scene at 1, each of which lets the bot join, as the application's build hooks do.
class BotStart {
public:
    BotStart() {
        world.AddSystem<Engine::Input>();
        world.AddSystem<Engine::UiSystem>().ScreenSize({540, 960});
        world.AddSceneToBuild("Consent", [this](Engine::Scene& scene) {
            BuildConsentScene(scene, content);
            Bot::Join(scene);
        });
        world.AddSceneToBuild("Game", [](Engine::Scene& scene) {
            scene.CreateObject("Grid");
            Bot::Join(scene);
        });
        world.LoadScene(kConsentSceneIndex);
    }

    // Plays until the game scene is loaded, for at most `frames` frames.
    void PlayUntilTheGame(int frames) {
        for (int f = 0; f < frames && !InTheGame(); ++f)
            world.Tick(TestWorld::kFrame);
    }
    bool InTheGame() const {
        // No scene is active before the first load, after which the kept scene exists.
        return world.KeptScene() && !world.SceneLoadPending() &&
               world.ActiveScene().BuildIndex() == kGameIndex;
    }
    int Bots() const {
        int count = 0;
        for (const Engine::Scene* scene : {world.KeptScene(), &world.ActiveScene()}) {
            for (const Engine::SceneObject* root : scene->Roots())
                count += root->GetComponentInChildren<Bot>(true) != nullptr ? 1 : 0;
        }
        return count;
    }

    Content content;
    Engine::World world;
};

class BotTest : public ::testing::Test {
protected:
    BotTest() { t.EndWorld(); }
    TestWorld t;  // the data folder, the process state and the log
};

TEST_F(BotTest, TicksTheConsentBoxPressesOkAndLivesOnIntoTheGame) {
    BotStart start;
    start.PlayUntilTheGame(300);
    ASSERT_TRUE(start.InTheGame()) << "the dialog was never confirmed";
    EXPECT_TRUE(SaveObject::Load<GdprControl::GdprSettings>(GdprControl::kSaveKey).accepted);
    EXPECT_EQ(start.Bots(), 1) << "the game scene joins the bot that the dialog made";
}

TEST_F(BotTest, GoesStraightOnWhenTheDialogWasConfirmedBefore) {
    SaveObject::Save(GdprControl::GdprSettings{true}, GdprControl::kSaveKey);
    BotStart start;
    start.PlayUntilTheGame(5);
    EXPECT_TRUE(start.InTheGame());
    EXPECT_EQ(start.Bots(), 1);
}

// Every part the bot plays through is found in the real game scene by its name or its type.
TEST_F(BotTest, FindsEveryPartOfTheGameScene) {
    Content content;
    LoadContent(content, std::filesystem::path(MUNCHFIRE_SOURCE_DIR) / "assets");
    Engine::World world;
    world.AddSystem<Engine::PhysicsWorld>();
    world.AddSystem<Engine::UiSystem>();
    GameScene game = BuildGameScene(world, content);
    world.StartScene(game.scene);
    const GameParts parts = FindGameParts(game.scene);
    EXPECT_TRUE(parts.Complete());
    EXPECT_EQ(parts.grid.TryGet(), &game.grid);
    EXPECT_EQ(parts.buyFood.TryGet(), &game.buyFood);
    EXPECT_EQ(parts.buyDrink.TryGet(), &game.buyDrink);
    EXPECT_EQ(parts.action.TryGet(), &game.action);
    EXPECT_EQ(parts.finish.TryGet(), &game.finish);
    EXPECT_EQ(parts.player.TryGet(), &game.player);
    EXPECT_TRUE(parts.settingsOpen && parts.settingsToggle && parts.settingsClose);
    EXPECT_FALSE(FindConsentParts(game.scene).Complete());
}

}  // namespace
}  // namespace App
