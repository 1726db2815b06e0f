/*
 * Runs each kind of palette changer against one shared material and checks which properties it
 * writes. The tests fill the variant list, set the index field and call ChangePalette, which
 * copies the chosen variant into the material. The last test runs all kinds through their common
 * base to show that an empty list or a missing material leaves everything as it was.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/image.h"
#include "engine/render/material.h"
#include "toolkit/palette/palette_albedo.h"
#include "toolkit/palette/palette_gradient_bar_unlit.h"
#include "toolkit/palette/palette_skybox.h"
#include "toolkit/palette/palette_texture.h"
#include "toolkit/palette/palette_texture_swap.h"

namespace {

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kGreen{0, 1, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};
const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1};

class PaletteChangersTest : public ::testing::Test {
protected:
    std::shared_ptr<Engine::Material> material = std::make_shared<Engine::Material>("Target");
};

TEST_F(PaletteChangersTest, AlbedoSetsTheColour) {
    PaletteAlbedo albedo;
    albedo.material = material;
    albedo.list = {kRed, kGreen};
    // Setting the field applies nothing by itself, so the colour below comes from ChangePalette
    // alone.
    albedo.index = 1;
    albedo.ChangePalette();
    EXPECT_EQ(material->GetColor("_Color"), kGreen);
    EXPECT_EQ(albedo.GetPaletteCount(), 2);
}

TEST_F(PaletteChangersTest, GradientBarSetsItsFourColours) {
    PaletteGradientBarUnlit bar;
    bar.material = material;
    // The four colours of a variant run from over the top to below the bottom. Variant 0 is grey
    // throughout, so using it by mistake would fail the first three checks.
    bar.list = {{kGrey, kGrey, kGrey, kGrey}, {kRed, kGreen, kBlue, kGrey}};
    bar.index = 1;
    bar.ChangePalette();
    EXPECT_EQ(material->GetColor("_OverTopColor"), kRed);
    EXPECT_EQ(material->GetColor("_GradientTopColor"), kGreen);
    EXPECT_EQ(material->GetColor("_GradientBottomColor"), kBlue);
    EXPECT_EQ(material->GetColor("_BelowBottomColor"), kGrey);
}

TEST_F(PaletteChangersTest, SkyboxSetsTopAndBottom) {
    PaletteSkybox sky;
    sky.material = material;
    sky.list = {{kBlue, kGrey}, {kRed, kGreen}};
    sky.index = 1;
    sky.ChangePalette();
    EXPECT_EQ(material->GetColor("_Top"), kRed);
    EXPECT_EQ(material->GetColor("_Bottom"), kGreen);
}

TEST_F(PaletteChangersTest, TextureShiftsTheMainTextureToTheVariantsSlot) {
    PaletteTexture strip;
    strip.material = material;
    // These are slot numbers, not offsets: the index picks an entry, and the entry says how many
    // slots to shift.
    strip.list = {0, 4, 2};
    strip.index = 2;
    strip.ChangePalette();
    // Index 2 picks slot 2, and at the default sizes a slot is 0.1875 wide, which gives 0.375.
    EXPECT_EQ(material->GetTextureOffset("_MainTex"), glm::vec2(0.375f, 0.0f));
    strip.index = 4;  // 4 mod 3 = slot list[1] = 4
    strip.textureResolution = 32;
    strip.pxPerPalette = 2;
    strip.ChangePalette();
    // One slot is now 2 of 32 pixels, or 0.0625 of the width, so slot 4 starts at 0.25.
    EXPECT_FLOAT_EQ(material->GetTextureOffset("_MainTex").x, 1.0f / 32.0f * 2.0f * 4.0f);
    // This call also writes paletteCount, so it must come before the check of that field.
    EXPECT_EQ(strip.GetPaletteCount(), 3);
    EXPECT_EQ(strip.paletteCount, 3) << "counting stores the count";
}

TEST_F(PaletteChangersTest, TextureSwapSetsTheMainTexture) {
    auto first = std::make_shared<Engine::Image>(1, 1);
    auto second = std::make_shared<Engine::Image>(2, 2);
    PaletteTextureSwap swap;
    swap.material = material;
    swap.list = {first, second};
    swap.index = 1;
    swap.ChangePalette();
    // Compares pointers: the material has to hold this very image, not an equal copy.
    EXPECT_EQ(material->MainTexture(), second);
    EXPECT_EQ(swap.GetPaletteCount(), 2);
    EXPECT_EQ(swap.paletteCount, 2);
}

TEST_F(PaletteChangersTest, EmptyListsAndMissingMaterialsChangeNothing) {
    material->SetColor("_Color", kGrey);
    PaletteAlbedo albedo;
    PaletteGradientBarUnlit bar;
    PaletteSkybox sky;
    PaletteTexture strip;
    PaletteTextureSwap swap;
    // The pointers to the base let one loop run every kind; the lists are still empty, so index 0
    // has no variant to read.
    PaletteChanger* changers[] = {&albedo, &bar, &sky, &strip, &swap};
    for (PaletteChanger* changer : changers) {
        changer->material = material;
        changer->index = 0;
        changer->ChangePalette();
    }
    EXPECT_EQ(material->GetColor("_Color"), kGrey);
    // An absent property shows that nothing was written at all, not even a default colour.
    EXPECT_FALSE(material->HasProperty("_OverTopColor"));
    EXPECT_FALSE(material->HasProperty("_Top"));
    EXPECT_EQ(material->GetTextureOffset("_MainTex"), glm::vec2(0.0f));

    // With a variant in the list, the missing material is now the only reason to skip the write.
    albedo.list = {kRed};
    albedo.material = nullptr;
    EXPECT_NO_THROW(albedo.Index(0));
    EXPECT_EQ(material->GetColor("_Color"), kGrey);
}

}  // namespace
