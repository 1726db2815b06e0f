#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "toolkit/palette/palette_changer.h"

/// Variants of a material's colour "_Color".
class PaletteAlbedo : public PaletteChanger {
public:
    std::vector<glm::vec4> list;

    /// "_Color" := list[index]; nothing for an empty list or no material.
    void ChangePalette() override;
    int GetPaletteCount() override { return static_cast<int>(list.size()); }

protected:
    /// "list": colours.
    void LoadVariants(const nlohmann::json& fields) override;
};
