#pragma once

#include <string_view>

namespace Engine {
class AssetRegistry;
class Scene;
}  // namespace Engine

class PaletteManager;

namespace Veltro::PaletteAssets {

/// The name of the material asset that the world's RenderSystem draws its sky from.
inline constexpr std::string_view kSkyMaterialName = "Sky";

/// Puts a scene under the palettes of `assets`, for a scene already built and not yet started:
/// - every mesh renderer of `scene` whose shared material has the name of a MaterialAsset's
///   material draws that asset's material instead (renderers with a copy of their own keep it);
/// - the world's RenderSystem, if it has one, draws its sky from the material asset "Sky";
/// - an object "PaletteManager" drives every PaletteChanger of `assets` in name order, drawing a
///   palette at random for each new level (every variant can be drawn) and keeping it when the
///   same level is played again.
/// Call it after the scene's LevelManager has been built, so that the manager finds it.
PaletteManager& ApplyPalettes(Engine::Scene& scene, const Engine::AssetRegistry& assets);

}  // namespace Veltro::PaletteAssets
