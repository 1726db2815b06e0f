/*
 * Sets up a world with physics, a camera, item templates and recorded haptics, and builds food
 * grids in it for tests to play. BuildGrid makes a started scene of slots and remembers it as the
 * current grid, which NewItem and the slot helpers then use, so it has to be called first. Pointer
 * turns a pixel position into one frame of input, and Drag strings such frames into a gesture.
 */
#include "support/grid_fixture.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace TestSupport {
namespace {

// Adds one child per level in ascending order, so an index into levelList is the item's level.
Engine::Template::Builder ItemBuilder(Game::FoodType type) {
    return [type](Engine::SceneObject& root) {
        auto& item = root.AddComponent<Game::SlotItem>();
        item.type = type;
        for (int k = 0; k < GridFixture::kLevels; ++k) {
            Engine::SceneObject& look =
                root.Scene().CreateObject("level " + std::to_string(k), &root.GetTransform());
            item.levelList.emplace_back(look);
        }
    };
}

}  // namespace

GridFixture::GridFixture() : haptics(Engine::HapticsRecorder::Install()) {
    // Colliders join the physics world when enabled, so physics comes before any object.
    world.World().AddSystem<Engine::PhysicsWorld>();
    Engine::Input::Of(world.World());
    Engine::SceneObject& eye = world.Scene().CreateObject("Main Camera");
    eye.Tag("MainCamera");
    eye.GetTransform().Position({1.5f, 7.0f, -3.0f});
    eye.GetTransform().LookAt({1.5f, 1.0f, 1.5f});
    camera = &eye.AddComponent<Engine::Camera>();
    Engine::Pose pose;
    pose.position = {0.0f, 0.3f, 0.0f};
    food = &templates.Add("Food", ItemBuilder(Game::FoodType::SOLID), pose);
    drink = &templates.Add("Drink", ItemBuilder(Game::FoodType::DRINK), pose);
    stats.name = "PlayerStats";
}

// Each call makes a new scene and leaves earlier ones in the world, but slots and grid then refer
// to the newest alone. The spacer gets its stats, prefabs and slots before the scene starts, and
// one step runs before the grid is handed out.
Game::GridSpacer& GridFixture::BuildGrid(Game::PlayerStats& playerStats, int slotCount) {
    Engine::Scene& scene = world.World().CreateScene("Grid " + std::to_string(slotCount));
    Engine::SceneObject& gridObject = scene.CreateObject("Grid");
    auto& spacer = gridObject.AddComponent<Game::GridSpacer>();
    spacer.stats = &playerStats;
    spacer.foodPrefab = food;
    spacer.drinkPrefab = drink;
    slots.clear();
    for (int i = 0; i < slotCount; ++i) {
        Engine::SceneObject& slot =
            scene.CreateObject("Slot " + std::to_string(i), &gridObject.GetTransform());
        Engine::SceneObject& detectorObject = scene.CreateObject("Detector", &slot.GetTransform());
        detectorObject.Tag("drag");
        detectorObject.AddComponent<Engine::Collider>().SetBox({0.9f, 0.2f, 0.9f});
        auto& detector = detectorObject.AddComponent<Game::SlotDetector>();
        detector.stats = &playerStats;
        spacer.slotList.emplace_back(slot.GetTransform());
        slots.push_back(&detector);
    }
    spacer.SetPositions();
    world.World().StartScene(scene);
    world.Step();
    grid = &spacer;
    return spacer;
}

Game::SlotItem& GridFixture::NewItem(Game::FoodType type, int level) {
    Game::SlotItem* item = grid->SpawnItem(type, level);
    return *item;
}

glm::vec2 GridFixture::SlotPixel(int i) const {
    return glm::vec2(camera->WorldToScreen(Slot(i).GetTransform().Position()));
}

// NextFrame comes before the new state is set, so that a press or release belongs to this frame
// only; the input is fed before the step that should react to it.
void GridFixture::Pointer(glm::vec2 pixel, bool down, bool up) {
    input.NextFrame();
    input.pointer.position = pixel;
    if (down)
        input.pointer.buttons[0].Press();
    if (up)
        input.pointer.buttons[0].Release();
    Engine::Input::Of(world.World()).Feed(input);
    world.Step();
}

// Takes frames + 1 steps: with 4 frames it presses at the start, moves to 1/4, 1/2 and 3/4 of the
// way, and releases at the end. With 1 or fewer there are no moves between, and no division by
// zero.
void GridFixture::Drag(glm::vec2 from, glm::vec2 to, int frames) {
    Pointer(from, true, false);
    for (int k = 1; k < frames; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(frames);
        Pointer(from + (to - from) * t, false, false);
    }
    Pointer(to, false, true);
}

}  // namespace TestSupport
