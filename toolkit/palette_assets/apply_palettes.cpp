/*
 * Connects a built scene to the palette assets. Renderers and the sky are first pointed at the
 * assets' material objects, the same ones the changers recolour, so one change of palette shows on
 * every renderer sharing them. A PaletteManager is then added to drive the changers once the scene
 * starts.
 */
#include "toolkit/palette_assets/apply_palettes.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "toolkit/palette/palette_manager.h"
#include "toolkit/palette_assets/material_asset.h"

namespace Veltro::PaletteAssets {

namespace {

void UsePaletteMaterials(Engine::SceneObject& object,
                         const std::vector<MaterialAsset*>& materials) {
    for (Engine::MeshRenderer* renderer : object.GetComponents<Engine::MeshRenderer>()) {
        if (renderer->HasOwnMaterial() || !renderer->SharedMaterial())
            continue;
        for (const MaterialAsset* asset : materials) {
            // Materials are matched by name alone, and the first match in the list wins. Each
            // asset must already hold a material here, since it is dereferenced unchecked.
            if (asset->material->name == renderer->SharedMaterial()->name) {
                renderer->SharedMaterial(asset->material);
                break;
            }
        }
    }
    // Recursion carries the replacement down to every descendant, not just the root's own
    // renderers.
    for (Engine::Transform* child : object.GetTransform().Children())
        UsePaletteMaterials(child->Object(), materials);
}

void ShowSky(Engine::World& world, const Engine::AssetRegistry& assets) {
    auto* render = world.GetSystem<Engine::RenderSystem>();
    const auto* sky = assets.Find<MaterialAsset>(std::string(kSkyMaterialName));
    // With no render system or no sky asset, the current sky material stays.
    if (render && sky)
        render->skyMaterial = sky->material;
}

PaletteManager& AddPaletteManager(Engine::Scene& scene, const Engine::AssetRegistry& assets) {
    Engine::SceneObject& object = scene.CreateObject("PaletteManager");
    auto& manager = object.AddComponent<PaletteManager>();
    manager.list = assets.All<PaletteChanger>();
    // Starting at 1 gives a paletteCount of 2 even without changers, so the draw can only be 0. If
    // the largest count is 3, paletteCount is 4 and the draw is 0 to 2; a changer with two
    // variants wraps a 2 to 0.
    int most = 1;
    for (PaletteChanger* changer : manager.list)
        most = std::max(most, changer->paletteCount);
    // The draw at scene start never gives the last palette, so one more than the most variants
    // lets every variant come up.
    manager.paletteCount = most + 1;
    manager.randomOnAwake = true;
    return manager;
}

}  // namespace

PaletteManager& ApplyPalettes(Engine::Scene& scene, const Engine::AssetRegistry& assets) {
    const std::vector<MaterialAsset*> materials = assets.All<MaterialAsset>();
    for (Engine::SceneObject* root : scene.Roots())
        UsePaletteMaterials(*root, materials);
    ShowSky(scene.World(), assets);
    return AddPaletteManager(scene, assets);
}

}  // namespace Veltro::PaletteAssets
