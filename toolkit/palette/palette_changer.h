#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/data_asset.h"
#include "engine/render/material.h"

/// A data asset bound to one material and holding that material's variants; applies the variant
/// with a given number. Assets outlive scenes, so the variant last applied stays on the material.
class PaletteChanger : public Engine::DataAsset {
public:
    /// Shared with the renderers that show it; none makes ChangePalette do nothing.
    std::shared_ptr<Engine::Material> material;
    /// The number of variants, kept equal to the variant list's count by OnEdited and at load.
    int paletteCount = 0;
    /// The current variant, in [0, paletteCount) when paletteCount is positive.
    int index = 0;

    /// Applies variant `index` to `material`.
    virtual void ChangePalette() = 0;
    virtual int GetPaletteCount() = 0;

    int Index() const { return index; }
    /// Wraps `value` by paletteCount, stores it and applies it.
    void Index(int value);

    /// `value` modulo `count` (the remainder keeps the sign of `value`), a negative result raised
    /// to 0, and `value` unchanged for a count of 0: 5 of 3 gives 2, -1 of 3 gives 0.
    static int Wrap(int value, int count);

    /// Editor moment: paletteCount := GetPaletteCount(), index wrapped by it, and applied.
    void OnEdited();

    /// Fields: "material" (the name of a MaterialAsset), "paletteCount" (the variant count when
    /// left out), "index"; then the concrete changer's own fields.
    void LoadFields(const nlohmann::json& fields) final;
    /// Finds the material and shows the changer's current variant on it.
    void Resolve(Engine::AssetRegistry& registry) override;

protected:
    virtual void LoadVariants(const nlohmann::json& fields) = 0;
    /// The list entry for `index`: wrapped again by the list's own size, so a paletteCount that
    /// disagrees with the list never reads past it. Only for a non-empty list.
    static std::size_t Entry(int index, std::size_t listSize);

private:
    std::string materialName_;
};
