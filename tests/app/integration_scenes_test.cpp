/*
 * Plays whole starts of the game by tapping interface elements by name, and checks what has to
 * hold across scenes: the way from consent to game, the managers carried over, saves on disk, and
 * the settings panel's hold over the shop. GameStart builds the world and keeps the last game
 * scene, which the tests read through Game(). A tap includes one frame, so its effects can be
 * checked straight after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/scenes/managers.h"
#include "app/sound/sound_effects.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_rect.h"
#include "game/grid/grid_spacer.h"
#include "game/grid/slot_grabber.h"
#include "game/stats/player_stats.h"
#include "integration_start.h"
#include "toolkit/keyed_saves/save_object.h"
#include "toolkit/managers/dont_destroy_instance.h"
#include "toolkit/music/music_manager.h"

namespace {

using AppTest::GameStart;

// Climbs from the object's own transform to the root and compares by address, so an object counts
// as being under itself.
bool IsUnder(const Engine::SceneObject& object, const Engine::SceneObject& ancestor) {
    for (const Engine::Transform* at = &object.GetTransform(); at; at = at->Parent()) {
        if (&at->Object() == &ancestor)
            return true;
    }
    return false;
}

TEST(IntegrationScenes, ANewPlayerSeesTheDialogAndTapsThroughItIntoTheGame) {
    // Without the saved consent the start takes one frame and stays on the dialog.
    GameStart start(false);
    EXPECT_EQ(start.test.World().ActiveScene().Name(), "Consent");
    start.Tap("Consent Toggle");
    start.Tap("Consent OK");
    // The tap has already run a frame; this one is for the scene load that the confirmation asks
    // for.
    start.Step();
    EXPECT_EQ(start.test.World().ActiveScene().Name(), "Game");
    // Game() throws until the build hook has handed over a scene, so this shows that the game
    // scene was really built.
    EXPECT_NO_THROW(start.Game());
}

// A game killed outright (no exit save, no phase change) right after a purchase: what is on the
// disk already holds the item and the money paid for it.
TEST(IntegrationScenes, APurchaseIsOnTheDiskBeforeTheGameCouldBeKilled) {
    AppTest::GameStart start;
    App::GameScene& game = start.Game();
    start.Tap(game.buyFood.Object().Name());
    start.Tap(game.buyDrink.Object().Name());
    // Loaded through the save system while the game still runs, so it shows the stored state and
    // not the live stats object.
    const auto saved = SaveObject::Load<Game::PlayerStats::SaveData>("PlayerStats");
    ASSERT_TRUE(saved.inventory);
    EXPECT_EQ((*saved.inventory)[0].type, Game::FoodType::SOLID);
    EXPECT_EQ((*saved.inventory)[1].type, Game::FoodType::DRINK);
    // Both purchases cost the same, and the opening balance is 1000.
    EXPECT_EQ(saved.score, 1000 - 2 * game.grid.price);
}

TEST(IntegrationScenes, TheGameSceneTakesOverTheManagersTheConsentSceneMade) {
    GameStart start;
    App::GameScene& game = start.Game();
    const DontDestroyInstance* kept = DontDestroyInstance::Instance.TryGet();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(&game.managers.settings.Object(), &kept->Object());
    EXPECT_NE(&kept->Object().Scene(), &game.scene) << "the managers came from the consent scene";
    // The game scene's builder made no second set of managers.
    EXPECT_EQ(game.scene.Find("Managers"), nullptr);
}

TEST(IntegrationScenes, TheKeptManagersPlayThePhasesMusicThroughTheContentsGroups) {
    GameStart start;
    App::Managers& managers = start.Game().managers;
    start.Step(90);
    const Engine::AudioSource& source = managers.music.audioSource.Get();
    EXPECT_EQ(source.Output(), start.content.musicGroup);
    const auto& tracks = start.content.gridTracks;
    // Which track plays is left open: any of the grid phase's tracks will do.
    EXPECT_NE(std::find(tracks.begin(), tracks.end(), source.Clip()), tracks.end());
    EXPECT_EQ(managers.audio.output, start.content.effectsGroup);
    EXPECT_EQ(managers.audio.soundList.size(), App::EffectRecipes().size());
}

TEST(IntegrationScenes, TheMergePhaseShowsTheSettingsGearInItsTopRightCorner) {
    GameStart start;
    App::GameScene& game = start.Game();
    Engine::SceneObject& gear = game.settings.open.Object();
    EXPECT_TRUE(IsUnder(gear, *game.scene.Find("MergeUI")));
    EXPECT_TRUE(gear.ActiveInHierarchy());
    // Called for its layout pass; the rectangle read next depends on it.
    start.ui.RaycastAll(glm::vec2(0.0f));
    const glm::vec2 centre = gear.GetComponent<Engine::UiRect>()->WorldRect().Center();
    // The y axis points up, so the top right corner has both coordinates large: x above 432 of 540
    // and y above 816 of 960.
    EXPECT_GT(centre.x, 540.0f * 0.8f);
    EXPECT_GT(centre.y, 960.0f * 0.85f);
}

TEST(IntegrationScenes, TheOpenPanelDrawsOverTheShopAndKeepsItemsFromBeingDragged) {
    GameStart start;
    App::GameScene& game = start.Game();
    start.Tap("Settings Button");
    ASSERT_TRUE(game.settings.panel.ActiveInHierarchy());
    const int money = game.grid.stats->score;
    // The tap lands on the shop button's place on the screen, where the open panel now lies on
    // top.
    start.Tap(game.buyFood.Object().Name());
    EXPECT_EQ(game.grid.stats->score, money) << "the panel took the tap";
    EXPECT_FALSE(game.scene.Find("Grabber")->GetComponent<Game::SlotGrabber>()->Enabled());
    start.Tap("Settings Close");
    EXPECT_TRUE(game.scene.Find("Grabber")->GetComponent<Game::SlotGrabber>()->Enabled());
    // The same tap buys once the panel is closed, so it was the panel that held it back before.
    start.Tap(game.buyFood.Object().Name());
    EXPECT_EQ(game.grid.stats->score, money - game.grid.price);
}

}  // namespace
