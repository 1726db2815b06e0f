#include "game/levels/enemy_preset.h"

#include <nlohmann/json.hpp>

namespace Game {

namespace {

// A colour is authored as [r, g, b, a]; anything else is a malformed asset.
glm::vec4 ReadColor(const nlohmann::json& fields, const char* key, const glm::vec4& fallback,
                    const std::string& asset) {
    if (!fields.contains(key))
        return fallback;
    const nlohmann::json& value = fields.at(key);
    if (!value.is_array() || value.size() != 4)
        throw Engine::AssetError("enemy preset \"" + asset + "\": \"" + key +
                                 "\" must be an array of four numbers");
    return {value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>(),
            value.at(3).get<float>()};
}

}  // namespace

void EnemyPreset::ResolveTemplate(const Engine::TemplateRegistry& templates) {
    enemyTemplate = templateName.empty() ? nullptr : &templates.Get(templateName);
}

void EnemyPreset::LoadFields(const nlohmann::json& fields) {
    texture = fields.value("texture", texture);
    scale = fields.value("scale", scale);
    hp = fields.value("hp", hp);
    damage = fields.value("damage", damage);
    drop = fields.value("drop", drop);
    speed = fields.value("speed", speed);
    index = fields.value("index", index);
    color = ReadColor(fields, "color", color, name);
    accentColor = ReadColor(fields, "accentColor", accentColor, name);
    templateName = fields.value("template", templateName);
}

}  // namespace Game
