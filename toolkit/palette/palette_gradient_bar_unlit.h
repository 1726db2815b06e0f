#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "toolkit/palette/palette_changer.h"

/// One variant of a gradient bar material's four colours.
struct GradientBarUnlitColors {
    glm::vec4 OverTheTopColor{1.0f};
    glm::vec4 GradientTopColor{1.0f};
    glm::vec4 GradientBottomColor{1.0f};
    glm::vec4 BelowTheBottomColor{1.0f};
};

/// Variants of a gradient bar material ("_OverTopColor", "_GradientTopColor",
/// "_GradientBottomColor", "_BelowBottomColor").
class PaletteGradientBarUnlit : public PaletteChanger {
public:
    std::vector<GradientBarUnlitColors> list;

    /// Sets the four colours of list[index] in that order; nothing for an empty list or no
    /// material.
    void ChangePalette() override;
    int GetPaletteCount() override { return static_cast<int>(list.size()); }

protected:
    /// "list": objects with the four colours by their field names.
    void LoadVariants(const nlohmann::json& fields) override;
};
