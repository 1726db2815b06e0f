#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/data_asset.h"
#include "engine/core/template.h"

namespace Game {

/// One kind of enemy: its look, size, toughness, the damage it drains from the player, the money
/// a kill pays and its speed. Shared by every enemy made from it and by every level that lists it.
class EnemyPreset : public Engine::DataAsset {
public:
    /// Bounds of the authored values: beyond them an enemy cannot be killed, cannot be seen or
    /// pays what the game cannot count.
    static constexpr std::int64_t kMostHp = 1'000'000'000;
    static constexpr double kMostScale = 100.0;
    static constexpr double kMostSpeed = 100.0;
    /// The most one coin pays: money adds up in 32 bits, and a drop near that range would wrap
    /// it within a few kills.
    static constexpr std::int64_t kMostDrop = 1'000'000;

    /// The enemy's skin, by name; the renderer puts it into the enemy's own material.
    std::string texture;
    float scale = 1.0f;
    std::int32_t hp = 3;
    std::int32_t damage = 10;
    std::int32_t drop = 5;
    float speed = 2.0f;
    /// What each loop after the first adds to the enemy's size, as a share of `scale` (a boss
    /// that grows loop by loop); 0 to kMostLoopGrowth.
    float loopGrowth = 0.0f;
    static constexpr double kMostLoopGrowth = 1.0;
    /// Position in the level's list, written by LevelSettings::NextEnemy.
    std::int32_t index = 0;

    /// Tints for the body and its details until textures are drawn.
    glm::vec4 color{1.0f};
    glm::vec4 accentColor{1.0f};

    /// The template that the enemy is cloned from, by name; empty when the spawner's own serves.
    std::string templateName;
    /// Set from `templateName` by ResolveTemplate (or by a test); nullptr until then.
    const Engine::Template* enemyTemplate = nullptr;

    /// Looks `templateName` up in the application's templates. Throws MissingTemplateError when a
    /// name is set that the registry does not hold.
    void ResolveTemplate(const Engine::TemplateRegistry& templates);

    /// Reads the authored fields. Throws AssetError naming the field when `hp` is outside 1 to
    /// kMostHp, `damage` is negative, `drop` outside 0 to kMostDrop, `index` negative, a colour
    /// component outside 0 to 1, or `scale` or `speed` is not above 0 and at most 100, or
    /// `loopGrowth` is outside 0 to 1.
    void LoadFields(const nlohmann::json& fields) override;
};

}  // namespace Game
