/*
 * Loads a colour list and puts the chosen entry on the material, with Entry keeping the lookup
 * inside the list.
 */
#include "toolkit/palette/palette_albedo.h"

#include "toolkit/palette_assets/palette_json.h"

using Veltro::PaletteAssets::PaletteJson;

void PaletteAlbedo::ChangePalette() {
    if (!material || list.empty())
        return;
    material->SetColor("_Color", list.at(Entry(index, list.size())));
}

void PaletteAlbedo::LoadVariants(const nlohmann::json& fields) {
    list = PaletteJson::ColorList(fields, "list", name);
}
