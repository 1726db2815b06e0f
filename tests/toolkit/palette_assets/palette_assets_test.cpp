/*
 * Loads palettes, materials and textures from JSON and checks that they are linked by name and
 * usable in a scene. Kinds are registered first, then files are loaded, and loading already
 * applies each palette's current variant to its material. Malformed files must end in an asset
 * error. The last test carries the shipped palettes into a scene, where ApplyPalettes swaps in the
 * palette materials and adds a manager that drives them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/data_asset.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "support/temp_folder.h"
#include "support/test_world.h"
#include "toolkit/palette/palette_albedo.h"
#include "toolkit/palette/palette_gradient_bar_unlit.h"
#include "toolkit/palette/palette_manager.h"
#include "toolkit/palette/palette_skybox.h"
#include "toolkit/palette/palette_texture.h"
#include "toolkit/palette/palette_texture_swap.h"
#include "toolkit/palette_assets/apply_palettes.h"
#include "toolkit/palette_assets/material_asset.h"
#include "toolkit/palette_assets/palette_kinds.h"
#include "toolkit/palette_assets/texture_asset.h"

namespace {

using Veltro::PaletteAssets::ApplyPalettes;
using Veltro::PaletteAssets::MaterialAsset;
using Veltro::PaletteAssets::RegisterPaletteKinds;
using Veltro::PaletteAssets::TextureAsset;

// The macro is fixed at build time, so the path does not depend on the folder the tests run in.
const std::filesystem::path kShipped =
    std::filesystem::path(MUNCHFIRE_SOURCE_DIR) / "assets/palettes";

class PaletteAssetsTest : public ::testing::Test {
protected:
    // The registry has to know the kinds before a test loads a file that uses them.
    PaletteAssetsTest() { RegisterPaletteKinds(assets); }

    void Write(const std::string& file, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is loaded. An existing file of that name is overwritten.
        std::ofstream(folder.Path() / file) << text;
    }

    Engine::AssetRegistry assets;
    TempFolder folder;
};

TEST_F(PaletteAssetsTest, TheShippedPalettesLoadWithTheirMaterialsAndSixVariants) {
    assets.LoadFolder(kShipped);
    // Asking for the base type returns every kind of changer at once.
    const auto changers = assets.All<PaletteChanger>();
    ASSERT_GE(changers.size(), 3u);
    for (const PaletteChanger* changer : changers) {
        ASSERT_NE(changer->material, nullptr) << changer->name;
        EXPECT_EQ(changer->paletteCount, 6) << changer->name;
    }
    const auto& sky = assets.Get<PaletteSkybox>("SkyPalette");
    // Pointer equality matters: the palette and the named asset share one material, so a palette
    // change reaches everything drawn with it.
    EXPECT_EQ(sky.material, assets.Get<MaterialAsset>("Sky").material);
    EXPECT_EQ(sky.material->GetColor("_Top"), sky.list.front().top) << "variant 0 shows at load";
    const auto& hedge = assets.Get<MaterialAsset>("Hedge").material;
    EXPECT_EQ(hedge->Shader(), Engine::ShaderKind::GradientBarUnlit);
    EXPECT_FLOAT_EQ(hedge->GetFloat("_Top"), 1.12f);
}

TEST_F(PaletteAssetsTest, EveryKindReadsItsVariants) {
    Write("a.json", R"({"kind": "Texture", "name": "Strip", "width": 2, "height": 1,
                        "pixels": [[1, 0, 0], [0, 0, 1, 0.5]]})");
    // The files build on one another by name: this material uses the texture Strip, and the
    // palette Slots uses this material.
    Write("b.json", R"({"kind": "Material", "name": "Board", "shader": "Unlit",
                        "textures": {"_MainTex": "Strip"}})");
    // Index 1 picks slot 2, and loading alone shifts the texture by 2 * 0.1875 = 0.375.
    Write("c.json", R"({"kind": "PaletteTexture", "name": "Slots", "material": "Board",
                        "list": [1, 2], "index": 1})");
    // It names no material, which is allowed and leaves the pointer null.
    Write("d.json", R"({"kind": "PaletteTextureSwap", "name": "Swap", "list": ["Strip"]})");
    Write("e.json", R"({"kind": "PaletteGradientBarUnlit", "name": "Bar", "list": [
        {"OverTheTopColor": [1, 1, 1], "GradientTopColor": [0.5, 0.5, 0.5],
         "GradientBottomColor": [0.2, 0.2, 0.2], "BelowTheBottomColor": [0, 0, 0]}]})");
    assets.LoadFolder(folder.Path());

    const auto& strip = assets.Get<TextureAsset>("Strip").image;
    // Two pixels with four bytes each. Byte 7 is the second pixel's alpha, where 0.5 * 255 = 127.5
    // is rounded up to 128.
    ASSERT_EQ(strip->pixels.size(), 8u);
    EXPECT_EQ(strip->pixels[0], 255);
    EXPECT_EQ(strip->pixels[7], 128) << "alpha 0.5";
    const auto& board = assets.Get<MaterialAsset>("Board").material;
    EXPECT_EQ(board->MainTexture(), strip);
    EXPECT_FLOAT_EQ(board->GetTextureOffset("_MainTex").x, 0.375f) << "slot 2 shown at load";
    EXPECT_EQ(assets.Get<PaletteTexture>("Slots").paletteCount, 2);
    EXPECT_EQ(assets.Get<PaletteTextureSwap>("Swap").paletteCount, 1);
    EXPECT_EQ(assets.Get<PaletteTextureSwap>("Swap").material, nullptr);
    // The file gives three numbers for this colour; the missing alpha becomes 1.
    EXPECT_EQ(assets.Get<PaletteGradientBarUnlit>("Bar").list.at(0).GradientTopColor,
              glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(PaletteAssetsTest, MalformedPalettesAreAssetErrors) {
    // In order: a colour with two numbers, an object instead of a list, a skybox variant without
    // its bottom, an unknown material, an unknown shader, and one pixel where 2 * 2 = 4 are
    // needed.
    const char* bad[] = {
        R"({"kind": "PaletteAlbedo", "name": "X", "list": [[1, 0]]})",
        R"({"kind": "PaletteAlbedo", "name": "X", "list": {"a": 1}})",
        R"({"kind": "PaletteSkybox", "name": "X", "list": [{"top": [1, 1, 1]}]})",
        R"({"kind": "PaletteAlbedo", "name": "X", "material": "Nowhere"})",
        R"({"kind": "Material", "name": "X", "shader": "Glossy"})",
        R"({"kind": "Texture", "name": "X", "width": 2, "height": 2, "pixels": [[1, 1, 1]]})",
    };
    for (const char* text : bad) {
        // A new registry for each text, so nothing from one failed load can affect the next.
        Engine::AssetRegistry registry;
        RegisterPaletteKinds(registry);
        Write("bad.json", text);
        EXPECT_THROW(registry.LoadFile(folder.Path() / "bad.json"), Engine::AssetError) << text;
    }
}

TEST(ApplyPalettesTest, RenderersOfANamedMaterialShowThePaletteMaterialAndAManagerDrivesIt) {
    TestSupport::TestWorld world;
    Engine::AssetRegistry assets;
    RegisterPaletteKinds(assets);
    assets.LoadFolder(kShipped);

    Engine::Scene& scene = world.World().CreateScene("Game");
    // A separate material that shares just its name with a shipped one; the name is what
    // ApplyPalettes matches.
    auto sceneTile = std::make_shared<Engine::Material>("Tile");
    auto other = std::make_shared<Engine::Material>("Chef");
    Engine::SceneObject& grid = scene.CreateObject("Grid");
    Engine::SceneObject& tile = scene.CreateObject("Tile 0", &grid.GetTransform());
    auto& tileRenderer =
        tile.AddComponent<Engine::MeshRenderer>(Engine::Mesh::Box({1, 1, 1}), sceneTile);
    auto& chef = scene.CreateObject("Chef").AddComponent<Engine::MeshRenderer>(
        Engine::Mesh::Box({1, 1, 1}), other);

    PaletteManager& manager = ApplyPalettes(scene, assets);
    const auto& palette = assets.Get<PaletteAlbedo>("TilePalette");
    EXPECT_EQ(tileRenderer.SharedMaterial(), palette.material) << "found below a root";
    EXPECT_EQ(chef.SharedMaterial(), other) << "no palette of that name";
    EXPECT_EQ(manager.list.size(), assets.All<PaletteChanger>().size());
    // One more than the six variants. The random draw leaves out the last palette, so a count of 7
    // draws from 0 to 5 and lets all six come up.
    EXPECT_EQ(manager.paletteCount, 7);

    // Started after ApplyPalettes, so the manager's list and count are in place when its steps
    // run.
    world.World().StartScene(scene);
    world.Step();
    EXPECT_EQ(PaletteManager::Instance.TryGet(), &manager);
    EXPECT_LT(manager.index, 6);
    // The index is below 6 and the palette has six variants, so wrapping leaves it unchanged.
    EXPECT_EQ(palette.index, manager.index);
    EXPECT_EQ(palette.material->Color(), palette.list.at(static_cast<std::size_t>(manager.index)));
}

}  // namespace
