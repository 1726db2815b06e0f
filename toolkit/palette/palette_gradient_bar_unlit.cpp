/*
 * Reads four-colour variants from JSON and copies the selected one onto the bar's material.
 */
#include "toolkit/palette/palette_gradient_bar_unlit.h"

#include <nlohmann/json.hpp>

#include "toolkit/palette_assets/palette_json.h"

using Veltro::PaletteAssets::PaletteJson;

void PaletteGradientBarUnlit::ChangePalette() {
    if (!material || list.empty())
        return;
    const GradientBarUnlitColors& colors = list.at(Entry(index, list.size()));
    // Property names are not the field names with an underscore: OverTheTopColor feeds
    // "_OverTopColor", and BelowTheBottomColor feeds "_BelowBottomColor".
    material->SetColor("_OverTopColor", colors.OverTheTopColor);
    material->SetColor("_GradientTopColor", colors.GradientTopColor);
    material->SetColor("_GradientBottomColor", colors.GradientBottomColor);
    material->SetColor("_BelowBottomColor", colors.BelowTheBottomColor);
}

void PaletteGradientBarUnlit::LoadVariants(const nlohmann::json& fields) {
    // Cleared first so that loading again replaces the variants instead of appending to them.
    list.clear();
    for (const nlohmann::json& entry : PaletteJson::Array(fields, "list", name)) {
        // The braces fill GradientBarUnlitColors by position, so this order must match its field
        // order.
        list.push_back({PaletteJson::MemberColor(entry, "OverTheTopColor", name),
                        PaletteJson::MemberColor(entry, "GradientTopColor", name),
                        PaletteJson::MemberColor(entry, "GradientBottomColor", name),
                        PaletteJson::MemberColor(entry, "BelowTheBottomColor", name)});
    }
}
