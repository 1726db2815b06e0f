/*
 * Fills an enemy preset from its asset in two steps: LoadFields reads and checks the authored
 * values, and ResolveTemplate later turns the template's name into a pointer. The name must
 * therefore be read before it is resolved. A field that is left out keeps the value the preset
 * already has.
 */
#include "game/levels/enemy_preset.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/asset_fields.h"

namespace Game {

namespace {

// A colour is authored as [r, g, b, a]; anything else is a malformed asset.
glm::vec4 ReadColor(const nlohmann::json& fields, const char* key, const glm::vec4& fallback,
                    const std::string& asset) {
    if (!fields.contains(key))
        return fallback;
    const nlohmann::json& value = fields.at(key);
    // The size is checked before the loop, so [1, 0, 0] without an alpha is refused rather than
    // filled up.
    if (!value.is_array() || value.size() != 4)
        throw Engine::AssetError("enemy preset \"" + asset + "\": \"" + key +
                                 "\" must be an array of four numbers");
    glm::vec4 color;
    for (glm::length_t i = 0; i < 4; ++i)
        color[i] = Engine::AssetFields::Channel(value.at(static_cast<std::size_t>(i)), key,
                                                "enemy preset \"" + asset + "\"");
    return color;
}

}  // namespace

void EnemyPreset::ResolveTemplate(const Engine::TemplateRegistry& templates) {
    // Keeps a pointer, not a copy, so the template must outlive its use here. An empty name also
    // clears a pointer set earlier.
    enemyTemplate = templateName.empty() ? nullptr : &templates.Get(templateName);
}

void EnemyPreset::LoadFields(const nlohmann::json& fields) {
    namespace Fields = Engine::AssetFields;
    const std::string asset = "enemy preset \"" + name + "\"";
    texture = fields.value("texture", texture);
    // The lower bound itself is excluded: a scale of exactly 0 is refused, while kMostScale is
    // accepted.
    scale = Fields::Float(fields, "scale", scale, 0.0, kMostScale, asset);
    hp = Fields::Int(fields, "hp", hp, 1, kMostHp, asset);
    damage = Fields::Int(fields, "damage", damage, 0, INT32_MAX, asset);
    drop = Fields::Int(fields, "drop", drop, 0, kMostDrop, asset);
    speed = Fields::Float(fields, "speed", speed, 0.0, kMostSpeed, asset);
    // Above the smallest negative double: from 0 on, as no enemy shrinks.
    loopGrowth = Fields::Float(fields, "loopGrowth", loopGrowth,
                               -std::numeric_limits<double>::denorm_min(), kMostLoopGrowth, asset);
    index = Fields::Int(fields, "index", index, 0, INT32_MAX, asset);
    color = ReadColor(fields, "color", color, name);
    accentColor = ReadColor(fields, "accentColor", accentColor, name);
    templateName = fields.value("template", templateName);
}

}  // namespace Game
