#include "app/scenes/game_scene.h"

#include <exception>
#include <string>

#include "app/scenes/arena.h"
#include "app/scenes/arena_interface.h"
#include "app/scenes/boss_bar.h"
#include "app/scenes/button_sounds.h"
#include "app/scenes/collection_page.h"
#include "app/scenes/energy_hint.h"
#include "app/scenes/level_badges.h"
#include "app/scenes/level_palette.h"
#include "app/scenes/merge_feedback.h"
#include "app/scenes/merge_interface.h"
#include "app/scenes/new_item_card.h"
#include "app/scenes/phase_cycle.h"
#include "app/scenes/reset_progress.h"
#include "app/scenes/scene_parts.h"
#include "app/scenes/sell_bin_view.h"
#include "app/scenes/ui_parts.h"
#include "app/scenes/victory_screen.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/flow/transition_events.h"
#include "game/grid/grid_cursor.h"
#include "game/grid/grid_spacer.h"
#include "game/grid/item_names.h"
#include "game/grid/slot_detector.h"
#include "game/grid/slot_grabber.h"
#include "game/levels/level_settings.h"
#include "game/presentation/disable_while_shown.h"
#include "game/stats/player_stats.h"
#include "game/stats/progress_saver.h"

namespace App {
namespace {

constexpr int kSlots = 16;

void AddLight(Engine::Scene& scene) {
    Engine::SceneObject& sun = scene.CreateObject("Sun");
    // The sun is given no position, so the target point serves as its direction: mostly down,
    // leaning towards +x and +z.
    sun.GetTransform().LookAt(glm::vec3(0.4f, -1.0f, 0.6f));
    sun.AddComponent<Engine::DirectionalLight>().intensity = 0.9f;
}

// The table under the grid and one tile per slot, so that empty slots can be seen.
Engine::SceneObject& AddBoard(Engine::SceneObject& gridObject) {
    // Static, so a scene built again in the same run shares these materials instead of making new
    // ones.
    static const auto table = LitColour("Table", {0.55f, 0.38f, 0.26f, 1.0f});
    static const auto legs = LitColour("TableLegs", {0.4f, 0.27f, 0.18f, 1.0f});
    // The heights make the parts meet: the legs reach from 0 to 0.7 (0.35 ± 0.35), and the board
    // lies on them from 0.7 to 0.9 (0.8 ± 0.1). Changing one height means moving the other part
    // too.
    Engine::SceneObject& board = AddMeshChild(
        gridObject, "Board", Engine::Mesh::Box({4.6f, 0.2f, 4.6f}), table, {1.5f, 0.8f, 1.5f});
    AddMeshChild(gridObject, "Legs", Engine::Mesh::Box({4.0f, 0.7f, 4.0f}), legs,
                 {1.5f, 0.35f, 1.5f});
    return board;
}

// The kitchen the grid's table stands in, outside the arena: its floor, and a back wall beyond
// the table that closes the view of the merge phase. Both take the level's palette; meshes
// only, as nothing walks there.
void AddKitchen(Engine::Scene& scene) {
    static const auto floor = LitColour("KitchenFloor", {0.62f, 0.66f, 0.74f, 1.0f});
    static const auto wall = LitColour("KitchenWall", {0.86f, 0.8f, 0.7f, 1.0f});
    Engine::SceneObject& kitchen = scene.CreateObject("Kitchen");
    kitchen.GetTransform().Position(kGridPosition + glm::vec3(1.5f, -0.01f, -2.0f));
    kitchen.AddComponent<Engine::MeshRenderer>(Engine::Mesh::Plane({40.0f, 16.0f}), floor);
    AddMeshChild(kitchen, "Kitchen Wall", Engine::Mesh::Box({40.0f, 5.0f, 0.4f}), wall,
                 {0.0f, 2.5f, 6.4f});
}

// Plain references to components that the scene's objects own, valid only while those objects
// live.
struct Grid {
    Game::GridSpacer& spacer;
    Game::SlotGrabber& grabber;
};

Grid AddGrid(Engine::SceneObject& gridObject, Content& content, Game::PlayerStats& stats) {
    Engine::Scene& scene = gridObject.Scene();
    gridObject.GetTransform().LocalPosition(kGridPosition);
    Engine::SceneObject& board = AddBoard(gridObject);
    auto& grid = gridObject.AddComponent<Game::GridSpacer>();
    // The stats and both templates are given by address, so the content must outlive the scene.
    grid.stats = &stats;
    grid.foodPrefab = &content.templates.Get("Food");
    grid.drinkPrefab = &content.templates.Get("Drink");

    static const auto tileMaterial = LitColour("Tile", {0.93f, 0.88f, 0.78f, 1.0f});
    static const auto tileMesh = Engine::Mesh::Box({0.9f, 0.1f, 0.9f});
    for (int i = 0; i < kSlots; ++i) {
        Engine::SceneObject& slot =
            scene.CreateObject("Slot " + std::to_string(i), &gridObject.GetTransform());
        // The slot itself stays a bare transform for items to sit on. Its child carries the tile,
        // the collider and the detector, and the collider has the tile's size, so that what can be
        // hit is what is seen.
        Engine::SceneObject& detectorObject = scene.CreateObject("Detector", &slot.GetTransform());
        detectorObject.Tag("drag");
        detectorObject.AddComponent<Engine::Collider>().SetBox({0.9f, 0.1f, 0.9f});
        detectorObject.AddComponent<Engine::MeshRenderer>(tileMesh, tileMaterial);
        detectorObject.AddComponent<Game::SlotDetector>().stats = &stats;
        // Appended in loop order, so index i in slotList is the object "Slot i".
        grid.slotList.emplace_back(slot.GetTransform());
    }
    // Called after the loop because it works on the slots already in slotList.
    grid.SetPositions();
    AddGridFeedback(gridObject, board, grid);
    // On an object of its own: the grid is switched off in the arena, whose money it saves too.
    scene.CreateObject("Progress Saver").AddComponent<Game::ProgressSaver>().stats = &stats;
    auto& grabber = scene.CreateObject("Grabber").AddComponent<Game::SlotGrabber>();
    grabber.stats = &stats;
    return {grid, grabber};
}

// Drawn over the rest of the merge phase's interface: made after it.
SettingsPanel AddSettings(MergeInterface& merge, Managers& managers, Game::SlotGrabber& grabber) {
    SettingsPanel settings = AddSettingsPanel(merge.root.Scene(), merge.root, managers);
    settings.panel.AddComponent<Game::DisableWhileShown>().blocked = Engine::Ref(grabber);
    return settings;
}

// Over both panels that open it, and closing back to whichever it came from.
void AddCollection(Engine::SceneObject& canvas, Managers& managers, Content& content,
                   SettingsPanel& settings, PausePanel& pause, Game::SlotGrabber& grabber) {
    CollectionPage& collection = AddCollectionPage(
        canvas, managers.keepsakes, content.assets.Get<Game::ItemNames>("ItemNames"));
    collection.page->AddComponent<Game::DisableWhileShown>().blocked = Engine::Ref(grabber);
    OpenCollectionFrom(collection, settings.collection, settings.panel);
    OpenCollectionFrom(collection, pause.collection, pause.panel);
    // Resumed under it (Escape), the game must not play on behind the page.
    const Engine::Ref<CollectionPage> ref(collection);
    pause.control.onResume.AddPersistentListener(ref, [ref] { ref->Dismiss(); });
}

// A save that fails must not stop the reset half way: the write is logged, and the end of the run
// reports the progress that was not kept, as for every other failed save.
template <class Save>
void SaveOrLog(const char* what, Save save) {
    try {
        save();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("Reset progress: ") + what + " not saved: " + error.what());
    }
}

// Everything the player earned goes: money and grid back to the start, the first level, and the
// scene built afresh from that. The reset is made whole in play whatever the disk does; a file
// that could not be written keeps its old progress only until its next save succeeds.
void StartOver(Engine::Scene& scene, Game::PlayerStats& stats, Game::LevelSettings& levels,
               Managers& managers) {
    managers.record.Clear();
    managers.keepsakes.Clear();
    stats.ClearInventory();
    stats.value = 0;
    levels.level = 0;
    managers.saveSystem.TrySave("Reset progress", "the loop was");
    SaveOrLog("the money and the grid were", [&stats] { stats.Save(); });
    SaveOrLog("the level was", [&levels] { levels.Save(); });
    // A scene outside the build list (a test's) has no build to load again.
    if (scene.BuildIndex() >= 0)
        scene.World().LoadScene(scene.BuildIndex());
}

// The merge phase by keyboard and gamepad: the grid first, where the play is, then the shop,
// FIGHT! and the two corner buttons.
void AddMergeFocus(MergeInterface& merge, const Grid& grid, Game::SellBin& bin, PausePanel& pause,
                   SettingsPanel& settings) {
    auto& cursor = grid.grabber.Object().AddComponent<Game::GridCursor>();
    cursor.grid = grid.spacer;
    cursor.grabber = grid.grabber;
    cursor.bin = bin;
    Ui::AddFocus(merge.root, {&cursor, &merge.buyFood, &merge.buyDrink, &merge.action,
                              &pause.openInMerge, &settings.open});
}

}  // namespace

GameScene BuildGameScene(Engine::Scene& scene, Content& content, glm::vec2 screen) {
    auto& stats = content.assets.Get<Game::PlayerStats>("PlayerStats");
    auto& levels = content.assets.Get<Game::LevelSettings>("LevelSettings");
    Managers managers = AddPersistentManagers(scene, SetupFrom(content));
    AddLight(scene);
    AddKitchen(scene);
    Engine::SceneObject& presentation = scene.CreateObject("Presentation");
    Engine::SceneObject& gridObject = scene.CreateObject("Grid", &presentation.GetTransform());
    const Grid grid = AddGrid(gridObject, content, stats);
    Engine::SceneObject& canvas = Ui::AddCanvas(scene, "Canvas");
    ArenaInterface hud = AddArenaInterface(canvas, content, screen);
    MergeInterface merge = AddMergeInterface(canvas, content, grid.spacer);
    AddLevelBadges(merge.root, canvas, grid.spacer, grid.grabber);
    AddNewItemCard(merge.root, grid.spacer, managers.keepsakes,
                   content.assets.Get<Game::ItemNames>("ItemNames"));
    SellBinView bin = AddSellBin(gridObject, merge.root, content, grid.spacer);
    Game::PowerBar& power = AddPowerBar(merge.root, stats, levels, grid.grabber);
    SettingsPanel settings = AddSettings(merge, managers, grid.grabber);
    PausePanel pause = AddPausePanel(canvas, merge.root, hud.root, settings, grid.grabber);
    ResetProgress reset = AddResetProgress(
        canvas, settings,
        [&scene, &stats, &levels, managers, paused = Engine::Ref(pause.control)]() mutable {
            // Reached from the pause too: the new scene must not find the
            // world's clock and sound standing.
            if (Game::PauseControl* control = paused.TryGet())
                control->Resume();
            StartOver(scene, stats, levels, managers);
        });
    AddCollection(canvas, managers, content, settings, pause, grid.grabber);
    AddMergeFocus(merge, grid, bin.bin, pause, settings);
    Arena arena = AddArena(scene, content, hud.joystick);
    ShowEnemiesLeft(hud, arena.spawner);
    AddBossBar(hud.enemyBar, arena.spawner, content.assets.Get<Game::ItemNames>("ItemNames"));
    PointToTheExit(hud, arena.exitLabel,
                   *pause.openInArena.Object().GetComponent<Engine::UiRect>());
    Game::TransitionEvents& cycle =
        AddPhaseCycle(presentation, content, {gridObject, merge, hud, arena});
    AddEnergyHint(hud.root, cycle, managers.keepsakes, managers.saveSystem);
    VictoryScreen victory = AddVictoryScreen(canvas, content, managers, arena.spawner, cycle);
    LevelManager& levelManager = AddLevelManager(scene, content.assets, levels);
    PaletteManager& palettes = AddLevelPalettes(scene, content.assets, levels, levelManager);
    AddButtonSounds(scene, content);
    return {scene,
            grid.spacer,
            merge.buyFood,
            merge.buyDrink,
            merge.action,
            cycle,
            arena.player.character,
            hud.joystick,
            arena.spawner,
            arena.finish,
            managers,
            settings,
            pause,
            reset,
            victory,
            bin,
            power,
            levelManager,
            palettes};
}

GameScene BuildGameScene(Engine::World& world, Content& content, glm::vec2 screen) {
    return BuildGameScene(world.CreateScene("Game"), content, screen);
}

}  // namespace App
