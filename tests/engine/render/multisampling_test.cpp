/*
 * Checks how a sample count is chosen from the request, the renderer's name and the driver's
 * limit, and that the count shows in the picture. ChooseSamples is tested as a plain table; the
 * edge test then draws a tilted box with and without sampling and counts mixed pixels. The last
 * test asks a FrameTarget for more samples than the driver gives and expects it to keep working
 * with a single one.
 */
#include "engine/render/multisampling.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/transform.h"
#include "engine/render/gl/frame_target.h"
#include "render_fixture.h"

namespace Engine {
namespace {

constexpr const char* kLlvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
constexpr const char* kSwiftShader =
    "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)";
constexpr const char* kHardware = "NVIDIA GeForce RTX 3060/PCIe/SSE2";

TEST(ChooseSamples, SoftwareRenderersGoWithoutUnlessAskedAndEveryAnswerFitsTheDriver) {
    struct Case {
        std::optional<int> request;
        const char* renderer;
        int maxSamples;
        int expected;
    };
    // Without a request, software renderers get 0 and the others 4, cut to the driver's limit: 4
    // of at most 2 becomes 2. An explicit request overrides the software rule but not the limit. A
    // result of 1 is reported as 0, as with 4 asked of at most 1.
    const Case cases[] = {
        {std::nullopt, kLlvmpipe, 8, 0},
        {std::nullopt, "softpipe", 8, 0},
        {std::nullopt, kSwiftShader, 16, 0},
        {std::nullopt, "Google SwiftShader", 4, 0},
        {std::nullopt, kHardware, 32, 4},
        {std::nullopt, "Mali-G78", 4, 4},
        {std::nullopt, "Adreno (TM) 610", 2, 2},
        {std::nullopt, kHardware, 0, 0},
        {8, kLlvmpipe, 8, 8},
        {2, kSwiftShader, 4, 2},
        {8, kHardware, 4, 4},
        {4, kHardware, 1, 0},
        {0, kHardware, 32, 0},
        {1, kHardware, 32, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseSamples(c.request, c.renderer, c.maxSamples), c.expected)
            << c.renderer << " asked for " << c.request.value_or(-1) << " of " << c.maxSamples;
    }
    EXPECT_TRUE(SoftwareRenderer("LLVMPIPE"));
    // This hardware name contains LLVM, so matching on that word alone would wrongly class it as
    // software.
    EXPECT_FALSE(SoftwareRenderer("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"));
}

// A white box turned about the view axis against the sky: its slanted edges cross pixels.
class MultisampledEdges : public RenderTesting::RenderTest,
                          public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        // The skip returns from SetUp here, so the missing window is not dereferenced below and
        // the test body does not run.
        if (!window_)
            GTEST_SKIP() << "no OpenGL window: " << failure_;
        window_->Resize({540, 960});
        render_ = &test.World().AddSystem<RenderSystem>(*window_, GetParam());
        render_->sky = {kSky, kSky, kSky};
    }

    // Pixels that are neither the sky nor the box: only a resolve of several samples makes them.
    int Blended() {
        AddCamera({0.0f, 0.0f, -10.0f});
        MeshRenderer& box =
            AddMesh(Mesh::Box({3.0f, 3.0f, 3.0f}), Plain({1.0f, 1.0f, 1.0f, 1.0f}), {0, 0, 0});
        // Without the turn the box's outline would follow pixel rows and columns, leaving few or
        // no partly covered pixels to count even with sampling.
        box.GetTransform().Rotation(EulerDegrees(0.0f, 0.0f, 25.0f));
        const Image frame = Frame();
        const glm::ivec4 white{255, 255, 255, 255};
        int blended = 0;
        for (int y = 0; y < frame.height; y += 2) {
            for (int x = 0; x < frame.width; ++x) {
                const glm::ivec4 pixel = PixelAt(frame, x, y);
                if (!RenderTesting::NearPixel(pixel, SkyPixel(), 3) &&
                    !RenderTesting::NearPixel(pixel, white, 3)) {
                    ++blended;
                }
            }
        }
        return blended;
    }
};

TEST_P(MultisampledEdges, EdgesBlendWithTheSkyOnlyWhenSampled) {
    EXPECT_EQ(render_->Samples(), GetParam());
    const int blended = Blended();
    if (GetParam() == 0)
        EXPECT_EQ(blended, 0);
    else
        EXPECT_GT(blended, 100) << "an edge of the box passes some 400 rows, half of them read";
}

INSTANTIATE_TEST_SUITE_P(Samples, MultisampledEdges, ::testing::Values(0, 4));

using FrameTargetRefusal = RenderTesting::RenderTest;

// No driver offers a thousand samples: the target says so once and draws with one.
TEST_F(FrameTargetRefusal, AMultisampledBufferTheDriverRefusesLeavesOneSample) {
    FrameTarget target(1024);
    target.Bind({64, 32});
    EXPECT_EQ(target.Samples(), 0);
    // The clear goes to whatever is bound, so it has to follow Bind. The red pixel read back then
    // shows that the fallback buffer can really be drawn to.
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    target.Resolve();
    const Image picture = target.Read();
    ASSERT_EQ(picture.width, 64);
    EXPECT_TRUE(RenderTesting::NearPixel(PixelAt(picture, 10, 10), {255, 0, 0, 255}));
}

}  // namespace
}  // namespace Engine
