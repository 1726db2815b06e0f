#include "app/scenes/item_templates.h"

#include <array>
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/grid/slot_item.h"

namespace App {
namespace {

using Engine::Mesh;
using MeshPtr = std::shared_ptr<const Mesh>;

std::shared_ptr<Engine::Material> Lit(const std::string& name, glm::vec4 colour) {
    auto material = std::make_shared<Engine::Material>(name, Engine::ShaderKind::Lit);
    material->SetColor("_Color", colour);
    return material;
}

// Food grows from a small round bite to a feast; drinks from a cup to a tall tower.
MeshPtr FoodShape(int level) {
    switch (level % 5) {
        case 0:
            return Mesh::Sphere(0.22f, 20);
        case 1:
            return Mesh::Box({0.36f, 0.3f, 0.36f});
        case 2:
            return Mesh::Torus(0.2f, 0.09f, 24, 12);
        case 3:
            return Mesh::Capsule(0.17f, 0.5f, 16);
        default:
            return Mesh::Cone(0.26f, 0.48f, 20);
    }
}

MeshPtr DrinkShape(int level) {
    switch (level % 5) {
        case 0:
            return Mesh::Cylinder(0.16f, 0.34f, 20);
        case 1:
            return Mesh::Cylinder(0.2f, 0.42f, 6);
        case 2:
            return Mesh::Capsule(0.16f, 0.56f, 16);
        case 3:
            return Mesh::Cone(0.24f, 0.5f, 6);
        default:
            return Mesh::Cylinder(0.24f, 0.5f, 24);
    }
}

glm::vec4 LevelColour(bool food, int level) {
    static constexpr std::array<glm::vec4, kItemLevels> kFood = {{
        {0.95f, 0.35f, 0.3f, 1},
        {1.0f, 0.62f, 0.2f, 1},
        {0.98f, 0.85f, 0.25f, 1},
        {0.55f, 0.8f, 0.3f, 1},
        {0.85f, 0.45f, 0.2f, 1},
        {0.9f, 0.3f, 0.55f, 1},
        {0.7f, 0.4f, 0.25f, 1},
        {1.0f, 0.75f, 0.55f, 1},
        {0.95f, 0.2f, 0.2f, 1},
        {1.0f, 0.9f, 0.5f, 1},
    }};
    static constexpr std::array<glm::vec4, kItemLevels> kDrink = {{
        {0.35f, 0.7f, 0.95f, 1},
        {0.3f, 0.9f, 0.8f, 1},
        {0.55f, 0.45f, 0.95f, 1},
        {0.2f, 0.5f, 0.85f, 1},
        {0.6f, 0.9f, 0.95f, 1},
        {0.85f, 0.5f, 0.95f, 1},
        {0.25f, 0.75f, 0.55f, 1},
        {0.4f, 0.35f, 0.8f, 1},
        {0.15f, 0.85f, 0.95f, 1},
        {0.95f, 0.95f, 1.0f, 1},
    }};
    return food ? kFood.at(static_cast<std::size_t>(level))
                : kDrink.at(static_cast<std::size_t>(level));
}

// level + 1 white pips in a row along the item's front edge: the level at a glance.
void AddPips(Engine::SceneObject& look, int level) {
    static const MeshPtr pip = Mesh::Sphere(0.045f, 10);
    static const auto white = Lit("Pip", {1.0f, 1.0f, 1.0f, 1.0f});
    const int count = level + 1;
    const float spacing = 0.085f;
    const float first = -0.5f * spacing * static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i) {
        Engine::SceneObject& dot = look.Scene().CreateObject("Pip", &look.GetTransform());
        dot.GetTransform().LocalPosition({first + spacing * static_cast<float>(i), -0.22f, -0.38f});
        dot.AddComponent<Engine::MeshRenderer>(pip, white);
    }
}

// Meshes and materials are made once and shared by every clone.
struct Looks {
    std::array<MeshPtr, kItemLevels> mesh;
    std::array<std::shared_ptr<Engine::Material>, kItemLevels> material;
};

const Looks& LooksOf(bool food) {
    static const auto make = [](bool isFood) {
        Looks looks;
        for (int level = 0; level < kItemLevels; ++level) {
            const auto i = static_cast<std::size_t>(level);
            looks.mesh[i] = isFood ? FoodShape(level) : DrinkShape(level);
            looks.material[i] = Lit((isFood ? "Food " : "Drink ") + std::to_string(level),
                                    LevelColour(isFood, level));
        }
        return looks;
    };
    static const Looks foodLooks = make(true);
    static const Looks drinkLooks = make(false);
    return food ? foodLooks : drinkLooks;
}

Engine::Template::Builder ItemBuilder(Game::FoodType type) {
    return [type](Engine::SceneObject& root) {
        const bool food = type == Game::FoodType::SOLID;
        const Looks& looks = LooksOf(food);
        auto& item = root.AddComponent<Game::SlotItem>();
        item.type = type;
        for (int level = 0; level < kItemLevels; ++level) {
            Engine::SceneObject& look =
                root.Scene().CreateObject("Level " + std::to_string(level), &root.GetTransform());
            const float grow = 1.0f + 0.05f * static_cast<float>(level);
            Engine::SceneObject& body = root.Scene().CreateObject("Body", &look.GetTransform());
            body.GetTransform().LocalScale(glm::vec3(grow));
            const auto i = static_cast<std::size_t>(level);
            body.AddComponent<Engine::MeshRenderer>(looks.mesh[i], looks.material[i]);
            AddPips(look, level);
            item.levelList.emplace_back(look);
        }
    };
}

}  // namespace

void AddItemTemplates(Engine::TemplateRegistry& templates) {
    Engine::Pose pose;
    pose.position = {0.0f, 0.32f, 0.0f};
    templates.Add("Food", ItemBuilder(Game::FoodType::SOLID), pose);
    templates.Add("Drink", ItemBuilder(Game::FoodType::DRINK), pose);
}

}  // namespace App
