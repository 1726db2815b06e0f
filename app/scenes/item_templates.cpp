/*
 * Registers the "Food" and "Drink" templates. AddItemTemplates looks up a model family for each
 * and hands the registry a builder, which later, run on an object's root, adds the SlotItem, a
 * shadow and one child per level. The children go into levelList in level order, so an index there
 * is a level. The builders keep a reference to the family and pointers to its models, so the
 * families must stay unchanged for as long as the templates are in use.
 */
#include "app/scenes/item_templates.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "app/scenes/model_family.h"
#include "app/scenes/scene_parts.h"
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

constexpr const char* kFoodModels = "FoodModels";
constexpr const char* kDrinkModels = "DrinkModels";

// level + 1 white pips, five to a row, on a dark plate along the item's front edge: the level
// at a glance, on any palette and any tile.
void AddPips(Engine::SceneObject& look, int level) {
    // Made at the first call and shared by the pips of both kinds of item.
    static const MeshPtr pip = Mesh::Sphere(0.035f, 10);
    static const MeshPtr plate = Mesh::Box(glm::vec3(1.0f));
    static const auto white = LitColour("Pip", {1.0f, 1.0f, 1.0f, 1.0f});
    static const auto dark = LitColour("Pip Plate", {0.1f, 0.1f, 0.16f, 1.0f});
    constexpr float kSpacing = 0.085f;
    constexpr int kPerRow = 5;
    const int count = level + 1;
    // Rounds up: 5 pips give (5 + 4) / 5 = 1 row, 6 give 10 / 5 = 2.
    const int rows = (count + kPerRow - 1) / kPerRow;
    const int across = std::min(count, kPerRow);
    Engine::SceneObject& back = look.Scene().CreateObject("Pip Plate", &look.GetTransform());
    // Rows lie 0.08 apart, so each further one shifts the plate's middle by half that: two rows at
    // z -0.36 and -0.44 are centred on -0.40.
    back.GetTransform().LocalPosition(
        {0.0f, -0.265f, -0.36f - 0.04f * static_cast<float>(rows - 1)});
    back.GetTransform().LocalScale({kSpacing * static_cast<float>(across) + 0.03f, 0.02f,
                                    0.08f * static_cast<float>(rows) + 0.02f});
    back.AddComponent<Engine::MeshRenderer>(plate, dark);
    for (int i = 0; i < count; ++i) {
        const int row = i / kPerRow;
        const int inRow = std::min(count - row * kPerRow, kPerRow);
        // Centres the row on x = 0 by its own number of pips: three start at -0.085, while the two
        // left over from seven start at -0.0425.
        const float first = -0.5f * kSpacing * static_cast<float>(inRow - 1);
        Engine::SceneObject& dot = look.Scene().CreateObject("Pip", &look.GetTransform());
        dot.GetTransform().LocalPosition({first + kSpacing * static_cast<float>(i % kPerRow),
                                          -0.245f, -0.36f - 0.08f * static_cast<float>(row)});
        dot.AddComponent<Engine::MeshRenderer>(pip, white);
    }
}

// The models of one kind, a level each from the least to the greatest.
std::vector<const ModelFamily::Model*> LevelModels(const ModelFamily& family) {
    if (family.models.size() != static_cast<std::size_t>(kItemLevels))
        throw Engine::AssetError("model family \"" + family.name + "\" must hold " +
                                 std::to_string(kItemLevels) + " models, one a level");
    std::vector<const ModelFamily::Model*> levels;
    for (const ModelFamily::Model& model : family.models)
        levels.push_back(&model);
    return levels;
}

// LevelModels runs when the lambda is made, so a family of the wrong size throws at registration,
// not when the first item is built.
Engine::Template::Builder ItemBuilder(Game::FoodType type, const ModelFamily& family) {
    return [type, &family, levels = LevelModels(family)](Engine::SceneObject& root) {
        auto& item = root.AddComponent<Game::SlotItem>();
        item.type = type;
        AddBlobShadow(root, 0.34f, -0.262f);
        for (int level = 0; level < kItemLevels; ++level) {
            Engine::SceneObject& look =
                root.Scene().CreateObject("Level " + std::to_string(level), &root.GetTransform());
            BuildModel(family, *levels[static_cast<std::size_t>(level)], {look}, "Body");
            AddPips(look, level);
            item.levelList.emplace_back(look);
        }
    };
}

}  // namespace

void AddItemTemplates(Engine::TemplateRegistry& templates, const Engine::AssetRegistry& assets) {
    Engine::Pose pose;
    pose.position = {0.0f, 0.32f, 0.0f};
    templates.Add("Food", ItemBuilder(Game::FoodType::SOLID, assets.Get<ModelFamily>(kFoodModels)),
                  pose);
    templates.Add("Drink",
                  ItemBuilder(Game::FoodType::DRINK, assets.Get<ModelFamily>(kDrinkModels)), pose);
}

}  // namespace App
