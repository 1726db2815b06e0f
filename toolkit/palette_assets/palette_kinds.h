#pragma once

namespace Engine {
class AssetRegistry;
}  // namespace Engine

namespace Veltro::PaletteAssets {

/// Registers the asset kinds of the palette files: "Material", "Texture" and the five changers
/// under their class names ("PaletteAlbedo", "PaletteGradientBarUnlit", "PaletteSkybox",
/// "PaletteTexture", "PaletteTextureSwap"). Call before loading the palette folder.
void RegisterPaletteKinds(Engine::AssetRegistry& assets);

}  // namespace Veltro::PaletteAssets
