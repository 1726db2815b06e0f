#include "app/scenes/game_scene.h"

#include <string>

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/directional_light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/grid/grid_spacer.h"
#include "game/grid/slot_detector.h"
#include "game/grid/slot_grabber.h"
#include "game/stats/player_stats.h"

namespace App {
namespace {

constexpr int kSlots = 16;

void AddCameraAndLight(Engine::Scene& scene) {
    Engine::SceneObject& eye = scene.CreateObject("Main Camera");
    eye.Tag("MainCamera");
    eye.GetTransform().Position({1.5f, 8.4f, -4.3f});
    eye.GetTransform().LookAt({1.5f, 0.6f, 1.75f});
    eye.AddComponent<Engine::Camera>().FieldOfView(50.0f);

    Engine::SceneObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().LookAt(glm::vec3(0.4f, -1.0f, 0.6f));
    sun.AddComponent<Engine::DirectionalLight>().intensity = 0.9f;
}

// The table under the grid and one tile per slot, so that empty slots can be seen.
void AddBoard(Engine::Scene& scene, Engine::SceneObject& gridObject) {
    auto table = std::make_shared<Engine::Material>("Table", Engine::ShaderKind::Lit);
    table->SetColor("_Color", {0.55f, 0.38f, 0.26f, 1.0f});
    Engine::SceneObject& board = scene.CreateObject("Board", &gridObject.GetTransform());
    board.GetTransform().LocalPosition({1.5f, 0.8f, 1.5f});
    board.AddComponent<Engine::MeshRenderer>(Engine::Mesh::Box({4.6f, 0.2f, 4.6f}), table);
}

Game::GridSpacer& AddGrid(Engine::Scene& scene, Content& content, Game::PlayerStats& stats) {
    Engine::SceneObject& gridObject = scene.CreateObject("Grid");
    AddBoard(scene, gridObject);
    auto& grid = gridObject.AddComponent<Game::GridSpacer>();
    grid.stats = &stats;
    grid.foodPrefab = &content.templates.Get("Food");
    grid.drinkPrefab = &content.templates.Get("Drink");

    auto tileMaterial = std::make_shared<Engine::Material>("Tile", Engine::ShaderKind::Lit);
    tileMaterial->SetColor("_Color", {0.93f, 0.88f, 0.78f, 1.0f});
    const auto tileMesh = Engine::Mesh::Box({0.9f, 0.1f, 0.9f});
    for (int i = 0; i < kSlots; ++i) {
        Engine::SceneObject& slot =
            scene.CreateObject("Slot " + std::to_string(i), &gridObject.GetTransform());
        Engine::SceneObject& detectorObject = scene.CreateObject("Detector", &slot.GetTransform());
        detectorObject.Tag("drag");
        detectorObject.AddComponent<Engine::Collider>().SetBox({0.9f, 0.1f, 0.9f});
        detectorObject.AddComponent<Engine::MeshRenderer>(tileMesh, tileMaterial);
        detectorObject.AddComponent<Game::SlotDetector>().stats = &stats;
        grid.slotList.emplace_back(slot.GetTransform());
    }
    grid.SetPositions();
    scene.CreateObject("Grabber").AddComponent<Game::SlotGrabber>();
    return grid;
}

Engine::UiText& AddText(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name,
                        float size) {
    Engine::SceneObject& object = scene.CreateObject(name, &parent.GetTransform());
    object.AddComponent<Engine::UiRect>().SetStretch();
    auto& text = object.AddComponent<Engine::UiText>();
    text.fontSize = size;
    return text;
}

Engine::Button& AddShopButton(Engine::Scene& scene, Engine::SceneObject& canvas,
                              const std::string& label, float x, glm::vec4 colour) {
    Engine::SceneObject& object = scene.CreateObject(label, &canvas.GetTransform());
    object.AddComponent<Engine::UiRect>().SetRect({x, 0.0f}, {0.0f, 190.0f}, {440.0f, 220.0f});
    object.AddComponent<Engine::UiImage>().color = colour;
    auto& button = object.AddComponent<Engine::Button>();
    AddText(scene, object, label + " Text", 64.0f).text = label;
    return button;
}

struct Shop {
    Engine::Button& food;
    Engine::Button& drink;
};

Shop AddInterface(Engine::Scene& scene, Game::GridSpacer& grid, Game::PlayerStats& stats) {
    Engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    canvas.AddComponent<Engine::UiRect>().SetStretch();

    Engine::SceneObject& moneyPanel = scene.CreateObject("Money", &canvas.GetTransform());
    moneyPanel.AddComponent<Engine::UiRect>().SetRect({0.5f, 1.0f}, {0.0f, -130.0f},
                                                      {560.0f, 150.0f});
    moneyPanel.AddComponent<Engine::UiImage>().color = {0.1f, 0.1f, 0.15f, 0.55f};
    Engine::UiText& money = AddText(scene, moneyPanel, "Money Text", 84.0f);
    money.color = {1.0f, 0.86f, 0.3f, 1.0f};
    auto showMoney = [&money, &stats] { money.text = "$ " + std::to_string(stats.score); };
    showMoney();
    stats.onScoreUpdate.AddPersistentListener(Engine::Ref(money), showMoney);

    const std::string price = "\n" + std::to_string(grid.price);
    Engine::Button& food =
        AddShopButton(scene, canvas, "Buy food" + price, 0.28f, {0.95f, 0.5f, 0.3f, 1.0f});
    Engine::Button& drink =
        AddShopButton(scene, canvas, "Buy drink" + price, 0.72f, {0.3f, 0.6f, 0.95f, 1.0f});
    food.onClick.AddPersistentListener(Engine::Ref(grid), [&grid] { grid.BuyFood(); });
    drink.onClick.AddPersistentListener(Engine::Ref(grid), [&grid] { grid.BuyDrink(); });
    return {food, drink};
}

}  // namespace

GameScene BuildGameScene(Engine::World& world, Content& content) {
    Engine::Scene& scene = world.CreateScene("Game");
    auto& stats = content.assets.Get<Game::PlayerStats>("PlayerStats");
    AddCameraAndLight(scene);
    Game::GridSpacer& grid = AddGrid(scene, content, stats);
    const Shop shop = AddInterface(scene, grid, stats);
    return {scene, grid, shop.food, shop.drink};
}

}  // namespace App
