/*
 * Builds a material from authored fields in two steps. LoadFields makes a new material with its
 * shader, colours and numbers, and only notes the names of its textures; Resolve looks those up in
 * the registry and sets them on that same material. A palette changer calls Resolve itself before
 * taking the material, so the textures are on whichever of the two assets is resolved first.
 */
#include "toolkit/palette_assets/material_asset.h"

#include <nlohmann/json.hpp>

#include "engine/core/asset_fields.h"
#include "toolkit/palette_assets/palette_json.h"
#include "toolkit/palette_assets/texture_asset.h"

namespace Veltro::PaletteAssets {

namespace {

// A shader's numbers (glossiness, strengths, offsets) are small; far beyond this they are a slip
// that would draw nothing or only white.
constexpr double kMostFloat = 1000.0;

Engine::ShaderKind ShaderNamed(const std::string& shader, const std::string& asset) {
    if (shader == "Lit")
        return Engine::ShaderKind::Lit;
    if (shader == "Unlit")
        return Engine::ShaderKind::Unlit;
    if (shader == "GradientBarUnlit")
        return Engine::ShaderKind::GradientBarUnlit;
    throw Engine::AssetError("material \"" + asset + "\": unknown shader " + shader);
}

// The result refers either into `fields` or to a static empty object, so callers can loop over a
// missing field without a special case, but `fields` must outlive it.
const nlohmann::json& MaterialObjectField(const nlohmann::json& fields, const char* field,
                                          const std::string& asset) {
    static const nlohmann::json kEmpty = nlohmann::json::object();
    if (!fields.contains(field))
        return kEmpty;
    if (!fields.at(field).is_object())
        throw Engine::AssetError("material \"" + asset + "\": \"" + field + "\" must be an object");
    return fields.at(field);
}

}  // namespace

void MaterialAsset::LoadFields(const nlohmann::json& fields) {
    // Filled apart and assigned last, so a field that throws leaves `material` pointing at the
    // earlier object. Whoever took that pointer before a load keeps the earlier object too.
    auto loaded = std::make_shared<Engine::Material>(
        name, ShaderNamed(fields.value("shader", std::string("Lit")), name));
    loaded->Transparent(fields.value("transparent", false));
    for (const auto& [property, value] : MaterialObjectField(fields, "colors", name).items())
        loaded->SetColor(property, PaletteJson::Color(value, name, property));
    const nlohmann::json& floats = MaterialObjectField(fields, "floats", name);
    for (const auto& [property, value] : floats.items()) {
        loaded->SetFloat(property,
                         Engine::AssetFields::Float(floats, property.c_str(), 0.0f, -kMostFloat,
                                                    kMostFloat, "material \"" + name + "\""));
    }
    for (const auto& [property, value] : MaterialObjectField(fields, "textures", name).items())
        textureNames_[property] = value.get<std::string>();
    material = std::move(loaded);
}

void MaterialAsset::Resolve(Engine::AssetRegistry& registry) {
    if (resolved_)
        return;
    // Takes each image pointer as it is now. TextureAsset::LoadFields replaces that pointer, so
    // the textures must be loaded before this runs.
    for (const auto& [property, texture] : textureNames_)
        material->SetTexture(property, registry.Get<TextureAsset>(texture).image);
    // Set only after the loop: when a lookup throws, the next call starts again from the first
    // texture.
    resolved_ = true;
}

}  // namespace Veltro::PaletteAssets
