/*
 * Checks how a sky gradient is taken from a material's colours, and that the fallback gradient is
 * returned when there is no material or it has no such colours.
 */
#include "engine/render/sky_material.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"

namespace {

TEST(SkyMaterialTest, TopAndBottomReplaceTheSkyAndTheHorizonIsTheirMean) {
    Engine::SkyGradient fallback;
    Engine::Material sky("Sky", Engine::ShaderKind::Unlit);
    sky.SetColor("_Top", {0.2f, 0.4f, 0.6f, 1.0f});
    sky.SetColor("_Bottom", {0.6f, 0.8f, 1.0f, 1.0f});
    const Engine::SkyGradient drawn = Engine::SkyFromMaterial(fallback, &sky);
    EXPECT_EQ(drawn.top, glm::vec3(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(drawn.bottom, glm::vec3(0.6f, 0.8f, 1.0f));
    // The mean of the green parts, (0.4 + 0.8) / 2 = 0.6, as no horizon colour is set yet.
    EXPECT_FLOAT_EQ(drawn.horizon.g, 0.6f);
    // A horizon colour of its own takes the place of the mean.
    sky.SetColor("_Horizon", {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(Engine::SkyFromMaterial(fallback, &sky).horizon, glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST(SkyMaterialTest, AMaterialWithoutSkyColoursOrNoneKeepsTheFallback) {
    Engine::SkyGradient fallback;
    Engine::Material plain("Plain");
    plain.SetFloat("_Top", 3.0f);  // a gradient height, not a sky colour
    // The casts give both entries one type, so that the null pointer and the real one can share
    // the list.
    for (const Engine::Material* material : {static_cast<const Engine::Material*>(nullptr),
                                             static_cast<const Engine::Material*>(&plain)}) {
        const Engine::SkyGradient drawn = Engine::SkyFromMaterial(fallback, material);
        EXPECT_EQ(drawn.top, fallback.top);
        EXPECT_EQ(drawn.horizon, fallback.horizon);
        EXPECT_EQ(drawn.bottom, fallback.bottom);
    }
}

}  // namespace
