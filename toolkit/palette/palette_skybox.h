#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "toolkit/palette/palette_changer.h"

/// One variant of a two-colour sky.
struct SkyGradient {
    glm::vec4 top{1.0f};
    glm::vec4 bottom{1.0f};
};

/// Variants of a sky material's "_Top" and "_Bottom" colours (the renderer draws its sky from
/// such a material when it is given one as RenderSystem::skyMaterial).
class PaletteSkybox : public PaletteChanger {
public:
    std::vector<SkyGradient> list;

    /// "_Top" then "_Bottom" of list[index]; nothing for an empty list or no material.
    void ChangePalette() override;
    int GetPaletteCount() override { return static_cast<int>(list.size()); }

protected:
    /// "list": objects {"top", "bottom"}.
    void LoadVariants(const nlohmann::json& fields) override;
};
