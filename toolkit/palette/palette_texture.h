#pragma once

#include <vector>

#include "toolkit/palette/palette_changer.h"

/// Variants as slots of a palette strip: the main texture is `textureResolution` pixels wide,
/// each palette `pxPerPalette` of them, and a variant shifts the texture to its slot.
class PaletteTexture : public PaletteChanger {
public:
    int textureResolution = 16;
    int pxPerPalette = 3;
    /// The strip slot of each variant.
    std::vector<int> list;

    /// "_MainTex" offset := (1 / textureResolution * pxPerPalette * slot, 0) in single
    /// precision, slot = list[index mod count]; with the defaults slot 2 gives 0.375. Nothing for
    /// an empty list or no material.
    void ChangePalette() override;
    /// The list's count, also stored into paletteCount.
    int GetPaletteCount() override;

protected:
    /// "textureResolution", "pxPerPalette", "list": slot numbers.
    void LoadVariants(const nlohmann::json& fields) override;
};
