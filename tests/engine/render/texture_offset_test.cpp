/*
 * Draws a red and blue texture on a quad and reads two pixels back, to check how a material's
 * texture offset and scale move the sampled point. The pixels are projected from x = -0.5 and x =
 * 0.5 on a quad two units wide, so they sit at u = 0.25 and u = 0.75. With two texels those are
 * the texel centres, which keeps each reading one pure colour. The expected pairs come from the
 * table at the end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "render_fixture.h"

namespace Engine::RenderTesting {
namespace {

// Two texels side by side: red on the left (u < 0.5), blue on the right.
std::shared_ptr<const Image> RedBlue() {
    auto image = std::make_shared<Image>(2, 1);
    image->pixels = {255, 0, 0, 255, 0, 0, 255, 255};
    return image;
}

struct OffsetCase {
    const char* name;
    glm::vec2 offset;
    glm::vec2 scale;
    glm::ivec4 left;  // seen at a quarter of the quad's width
    glm::ivec4 right;
};

const glm::ivec4 kRedPixel{255, 0, 0, 255};
const glm::ivec4 kBluePixel{0, 0, 255, 255};

class TextureOffsetTest : public RenderTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(TextureOffsetTest, TheOffsetShiftsWhereTheTextureIsSampled) {
    const OffsetCase& c = GetParam();
    Camera& camera = AddCamera({0.0f, 0.0f, -4.0f});
    auto material = Plain(glm::vec4(1.0f));
    material->MainTexture(RedBlue());
    material->SetTextureOffset("_MainTex", c.offset);
    material->SetTextureScale("_MainTex", c.scale);
    AddMesh(Mesh::Quad({2.0f, 2.0f}), material, {0.0f, 0.0f, 0.0f});
    const Image frame = Frame();
    // HalfAcross, traced: 0.25 + 0.5 = 0.75 lands on blue, while 0.75 + 0.5 = 1.25 wraps to 0.25
    // and gives red.
    EXPECT_TRUE(NearPixel(PixelAt(frame, camera.WorldToScreen({-0.5f, 0.0f, 0.0f})), c.left));
    EXPECT_TRUE(NearPixel(PixelAt(frame, camera.WorldToScreen({0.5f, 0.0f, 0.0f})), c.right));
}

// With no main texture set, red and blue can only come from the other slot, and their order shows
// that it is mapped unshifted.
TEST_F(RenderTest, ASkinInTheSecondSampleSlotIsDrawnWhenThereIsNoMainTexture) {
    Camera& camera = AddCamera({0.0f, 0.0f, -4.0f});
    auto skinned = Plain(glm::vec4(1.0f));
    skinned->SetTexture("_TextureSample1", RedBlue());
    AddMesh(Mesh::Quad({2.0f, 2.0f}), skinned, {0.0f, 0.0f, 0.0f});
    const Image frame = Frame();
    EXPECT_TRUE(NearPixel(PixelAt(frame, camera.WorldToScreen({-0.5f, 0.0f, 0.0f})), kRedPixel));
    EXPECT_TRUE(NearPixel(PixelAt(frame, camera.WorldToScreen({0.5f, 0.0f, 0.0f})), kBluePixel));
}

// The lambda turns each case's name into the test's suffix, so names must be unique and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Offsets, TextureOffsetTest,
    ::testing::Values(
        OffsetCase{"None", {0.0f, 0.0f}, {1.0f, 1.0f}, kRedPixel, kBluePixel},
        OffsetCase{"HalfAcross", {0.5f, 0.0f}, {1.0f, 1.0f}, kBluePixel, kRedPixel},
        OffsetCase{"WholeWidthRepeats", {1.0f, 0.0f}, {1.0f, 1.0f}, kRedPixel, kBluePixel},
        OffsetCase{"NegativeWraps", {-0.5f, 0.0f}, {1.0f, 1.0f}, kBluePixel, kRedPixel},
        // u * -1 + 1 mirrors the texture.
        OffsetCase{"MirroredByNegativeScale", {1.0f, 0.0f}, {-1.0f, 1.0f}, kBluePixel, kRedPixel}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine::RenderTesting
