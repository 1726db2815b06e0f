/*
 * Binds the kind names used by the palette files to their C++ types, in the registry the caller
 * passes in. The names are plain strings, so renaming a class does not change its kind name, and
 * changing a string here means changing the asset files too.
 */
#include "toolkit/palette_assets/palette_kinds.h"

#include "engine/core/data_asset.h"
#include "toolkit/palette/palette_albedo.h"
#include "toolkit/palette/palette_gradient_bar_unlit.h"
#include "toolkit/palette/palette_skybox.h"
#include "toolkit/palette/palette_texture.h"
#include "toolkit/palette/palette_texture_swap.h"
#include "toolkit/palette_assets/material_asset.h"
#include "toolkit/palette_assets/texture_asset.h"

namespace Veltro::PaletteAssets {

void RegisterPaletteKinds(Engine::AssetRegistry& assets) {
    assets.RegisterKind<MaterialAsset>("Material");
    assets.RegisterKind<TextureAsset>("Texture");
    assets.RegisterKind<PaletteAlbedo>("PaletteAlbedo");
    assets.RegisterKind<PaletteGradientBarUnlit>("PaletteGradientBarUnlit");
    assets.RegisterKind<PaletteSkybox>("PaletteSkybox");
    assets.RegisterKind<PaletteTexture>("PaletteTexture");
    assets.RegisterKind<PaletteTextureSwap>("PaletteTextureSwap");
}

}  // namespace Veltro::PaletteAssets
