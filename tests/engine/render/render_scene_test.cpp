/*
 * Renders small scenes offscreen and checks the pixels where known world points project. Most
 * tests place a camera and a few meshes, take one frame and compare it with colours worked out by
 * hand. They cover projection, culling, depth, lighting, sky, transparency and the handling of a
 * bad mesh or an absent camera. The parameterised suites repeat one scene with a different light
 * or a different order of creation. Changes to the scene show only in the next captured frame.
 */
#include <gtest/gtest.h>

#include "engine/render/directional_light.h"
#include "render_fixture.h"

namespace Engine::RenderTesting {
namespace {

const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

using RenderSceneTest = RenderTest;

TEST_F(RenderSceneTest, ARedBoxAheadShowsRedAtItsCentreAndSkyAtTheCorners) {
    Camera& camera = AddCamera();
    AddMesh(Mesh::Box(), Plain(kRed), {0.0f, 0.0f, 5.0f});
    const Image frame = Frame();
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);
    EXPECT_TRUE(NearPixel(PixelAt(frame, camera.WorldToScreen({0.0f, 0.0f, 5.0f})), Rgba(kRed)));
    // The points lie one pixel in from two opposite corners, as valid coordinates run from 0 to
    // 539 and from 0 to 959.
    for (const glm::ivec2 corner : {glm::ivec2(1, 1), glm::ivec2(538, 958)})
        EXPECT_TRUE(NearPixel(PixelAt(frame, corner.x, corner.y), SkyPixel()));
}

TEST_F(RenderSceneTest, AnObjectOffTheAxisShowsWhereTheCameraProjectsIt) {
    Camera& camera = AddCamera({0.0f, 1.0f, -2.0f});
    // Moving and turning the camera brings its whole view transform into the test, not just the
    // perspective division.
    camera.GetTransform().LookAt({0.5f, 0.0f, 6.0f});
    const glm::vec3 right{1.5f, 0.5f, 6.0f};
    AddMesh(Mesh::Sphere(0.3f), Plain(kRed), right);
    const Image frame = Frame();
    const glm::vec3 screen = camera.WorldToScreen(right);
    // The window's centre line is at 540 / 2 = 270. The sphere must be to its right, or the
    // mirrored point checked below would not be a separate place.
    EXPECT_GT(screen.x, 270.0f);
    EXPECT_TRUE(NearPixel(PixelAt(frame, screen), Rgba(kRed)));
    // The mirror image of that point (across the vertical centre line) is sky.
    EXPECT_TRUE(NearPixel(
        PixelAt(frame, static_cast<int>(540 - screen.x), static_cast<int>(screen.y)), SkyPixel()));
}

TEST_F(RenderSceneTest, AOneSidedQuadShowsOnlyFromItsFront) {
    // Quads face -z: seen from -z they show, seen from +z they are culled.
    AddMesh(Mesh::Quad({4.0f, 4.0f}), Plain(kRed), {0.0f, 0.0f, 0.0f});
    SceneObject& eye = test.Create("camera");
    eye.Tag("MainCamera");
    Camera& camera = eye.AddComponent<Camera>();
    struct Case {
        glm::vec3 position;
        glm::ivec4 expected;
    };
    // One camera looks at the origin from either side, so the quad sits at the same screen point
    // both times and only the side seen differs.
    for (const Case& c :
         {Case{{0.0f, 0.0f, -5.0f}, Rgba(kRed)}, Case{{0.0f, 0.0f, 5.0f}, SkyPixel()}}) {
        eye.GetTransform().Position(c.position);
        // The camera is aimed after it has been moved, so the view direction belongs to this
        // case's position.
        eye.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
        const Image frame = Frame();
        EXPECT_TRUE(NearPixel(PixelAt(frame, camera.WorldToScreen({0, 0, 0})), c.expected))
            << "camera at z = " << c.position.z;
    }
}

TEST_F(RenderSceneTest, TheNearerOpaqueObjectHidesTheFartherWhateverTheOrder) {
    Camera& camera = AddCamera();
    const glm::vec4 green{0.0f, 1.0f, 0.0f, 1.0f};
    // The near box is added first, so painting in order of creation without a depth test would let
    // the green one cover it.
    AddMesh(Mesh::Box(), Plain(kRed), {0.0f, 0.0f, 4.0f});
    AddMesh(Mesh::Box({3.0f, 3.0f, 1.0f}), Plain(green), {0.0f, 0.0f, 8.0f});
    const Image frame = Frame();
    EXPECT_TRUE(NearPixel(PixelAt(frame, camera.WorldToScreen({0, 0, 4})), Rgba(kRed)));
    // x = 1.2 is within the green box's half width of 1.5. The line of sight passes x = 0.6 at
    // depth 4, beside the red box, so green shows.
    EXPECT_TRUE(NearPixel(PixelAt(frame, camera.WorldToScreen({1.2f, 0, 8})), Rgba(green)));
}

TEST_F(RenderSceneTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
    Camera& camera = AddCamera();
    MeshRenderer& hidden = AddMesh(Mesh::Box(), Plain(kRed), {0.0f, 0.0f, 5.0f});
    MeshRenderer& off = AddMesh(Mesh::Box(), Plain(kRed), {1.5f, 0.0f, 5.0f});
    // Hiding works at two levels: one object is inactive as a whole, while the other stays active
    // with only its renderer disabled.
    hidden.Object().SetActive(false);
    off.SetEnabled(false);
    Image frame = Frame();
    EXPECT_TRUE(NearPixel(PixelAt(frame, camera.WorldToScreen({0, 0, 5})), SkyPixel()));
    EXPECT_TRUE(NearPixel(PixelAt(frame, camera.WorldToScreen({1.5f, 0, 5})), SkyPixel()));
    // Enabling the renderer again is enough to bring the box back in the next frame; nothing has
    // to be added anew.
    off.SetEnabled(true);
    frame = Frame();
    EXPECT_TRUE(NearPixel(PixelAt(frame, camera.WorldToScreen({1.5f, 0, 5})), Rgba(kRed)));
}

// One lighting setup and the red channel it should give. The intensity is read only when withLight
// is true.
struct LightCase {
    const char* name;
    bool withLight;
    float intensity;
    float expectedRed;  // ambient 0.2 plus the light straight on
};

class LitBoxTest : public RenderTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LitBoxTest, TheFaceTowardsTheCameraIsLitByAmbientAndTheLight) {
    const LightCase& c = GetParam();
    Camera& camera = AddCamera();
    // Ambient and direct light add up before the result is limited to 1: 0.2 + 0.5 = 0.7, while
    // 0.2 + 2.0 = 2.2 shows as full red.
    render_->ambientColor = glm::vec3(0.2f);
    AddMesh(Mesh::Box(), Plain(kRed, ShaderKind::Lit), {0.0f, 0.0f, 5.0f});
    if (c.withLight) {
        auto& light = test.Create("sun").AddComponent<DirectionalLight>();
        light.color = glm::vec3(1.0f);
        light.intensity = c.intensity;  // shines along +z, onto the face the camera sees
    }
    const Image frame = Frame();
    EXPECT_TRUE(NearPixel(PixelAt(frame, camera.WorldToScreen({0, 0, 5})),
                          Rgba({c.expectedRed, 0.0f, 0.0f, 1.0f})));
}

INSTANTIATE_TEST_SUITE_P(Lighting, LitBoxTest,
                         ::testing::Values(LightCase{"AmbientOnly", false, 0.0f, 0.2f},
                                           LightCase{"HalfLight", true, 0.5f, 0.7f},
                                           LightCase{"Overbright", true, 2.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderSceneTest, ALightShiningFromBehindLeavesOnlyTheAmbient) {
    Camera& camera = AddCamera();
    render_->ambientColor = glm::vec3(0.2f);
    AddMesh(Mesh::Box(), Plain(kRed, ShaderKind::Lit), {0.0f, 0.0f, 5.0f});
    SceneObject& sun = test.Create("sun");
    // Half a turn about y makes the light shine along -z, onto the box's far side. The visible
    // face keeps the ambient 0.2, which is 51 of 255.
    sun.GetTransform().Rotation(EulerDegrees(0.0f, 180.0f, 0.0f));
    sun.AddComponent<DirectionalLight>();
    const Image frame = Frame();
    EXPECT_TRUE(
        NearPixel(PixelAt(frame, camera.WorldToScreen({0, 0, 5})), Rgba({0.2f, 0.0f, 0.0f, 1.0f})));
}

TEST_F(RenderSceneTest, TheSkyBlendsFromTopToBottom) {
    AddCamera();
    // The three colours run from top through horizon to bottom: blue, green, red.
    render_->sky = {glm::vec3(0, 0, 1), glm::vec3(0, 1, 0), glm::vec3(1, 0, 0)};
    const Image frame = Frame();
    // Image rows count from the bottom, so y = 959 is the top row. The level camera puts the
    // horizon at half height, where the colour is exact; the edges are only checked for which
    // colour dominates.
    const glm::ivec4 top = PixelAt(frame, 270, 959);
    const glm::ivec4 middle = PixelAt(frame, 270, 480);
    const glm::ivec4 bottom = PixelAt(frame, 270, 0);
    EXPECT_TRUE(NearPixel(middle, {0, 255, 0, 255}));
    EXPECT_GT(top.b, top.r);
    EXPECT_GT(bottom.r, bottom.b);
    EXPECT_GT(top.b, 0);
}

TEST_F(RenderSceneTest, ATransparentMeshBlendsOverTheSkyAndAnOpaqueOneHidesIt) {
    Camera& camera = AddCamera();
    // A sky of one colour makes the blend independent of height: half green over blue gives (0,
    // 0.5, 0.5).
    render_->sky = {glm::vec3(0, 0, 1), glm::vec3(0, 0, 1), glm::vec3(0, 0, 1)};
    auto green = Plain({0.0f, 1.0f, 0.0f, 0.5f});
    green->Transparent(true);
    AddMesh(Mesh::Quad(), green, {-1.0f, 0.0f, 4.0f});
    AddMesh(Mesh::Quad(), Plain(kRed), {1.0f, 0.0f, 4.0f});
    const Image frame = Frame();
    EXPECT_TRUE(NearPixel(PixelAt(frame, camera.WorldToScreen({-1.0f, 0.0f, 4.0f})),
                          Rgba({0.0f, 0.5f, 0.5f, 1.0f})));
    EXPECT_TRUE(NearPixel(PixelAt(frame, camera.WorldToScreen({1.0f, 0.0f, 4.0f})), Rgba(kRed)));
}

// Picks the order in which the two transparent quads are created; the expected picture is the same
// for both.
struct OrderCase {
    const char* name;
    bool nearFirst;  // which of the two is enabled first
};

class TransparentOrderTest : public RenderTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(TransparentOrderTest, TransparentMeshesBlendBackToFrontOverTheOpaqueOnes) {
    Camera& camera = AddCamera();
    auto green = Plain({0.0f, 1.0f, 0.0f, 0.5f});
    auto blue = Plain({0.0f, 0.0f, 1.0f, 0.5f});
    green->Transparent(true);
    blue->Transparent(true);
    // Both quads lie on the camera's axis, so the pixel at the centre passes through both. The
    // wrong order, green first and blue over it, would give (0.25, 0.25, 0.5).
    const glm::vec3 nearAt{0, 0, 3}, farAt{0, 0, 4};
    if (GetParam().nearFirst) {
        AddMesh(Mesh::Quad(), green, nearAt);
        AddMesh(Mesh::Quad(), blue, farAt);
    } else {
        AddMesh(Mesh::Quad(), blue, farAt);
        AddMesh(Mesh::Quad(), green, nearAt);
    }
    // The opaque box is added last and stands farthest away, yet it has to be drawn before the
    // quads so that they have red to blend over.
    AddMesh(Mesh::Box(), Plain(kRed), {0, 0, 6});
    const Image frame = Frame();
    // Red, then blue over it at half, then green over that at half.
    EXPECT_TRUE(NearPixel(PixelAt(frame, camera.WorldToScreen({0, 0, 6})),
                          Rgba({0.25f, 0.5f, 0.25f, 1.0f})));
}

INSTANTIATE_TEST_SUITE_P(Order, TransparentOrderTest,
                         ::testing::Values(OrderCase{"NearEnabledFirst", true},
                                           OrderCase{"FarEnabledFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderSceneTest, AMalformedMeshIsSkippedAndReportedOnce) {
    Camera& camera = AddCamera();
    // The box is copied, so only this mesh gets the bad index. Three indices are added to keep
    // whole triangles, which leaves the out-of-range 9999 as the only defect.
    auto broken = std::make_shared<Mesh>(*Mesh::Box());
    broken->indices.push_back(9999);
    broken->indices.push_back(0);
    broken->indices.push_back(1);
    AddMesh(broken, Plain(kRed), {0, 0, 5});
    AddMesh(Mesh::Box(), Plain(kRed), {1.5f, 0, 5});
    // Two frames are drawn so that the count of one error shows the report is not repeated each
    // frame. The second box proves that the rest of the scene is still drawn.
    Frame();
    const Image frame = Frame();
    EXPECT_TRUE(NearPixel(PixelAt(frame, camera.WorldToScreen({0, 0, 5})), SkyPixel()));
    EXPECT_TRUE(NearPixel(PixelAt(frame, camera.WorldToScreen({1.5f, 0, 5})), Rgba(kRed)));
    EXPECT_EQ(test.log.Count(LogLevel::Error), 1u);
}

TEST_F(RenderSceneTest, WithNoCameraTheFrameIsTheHorizonColour) {
    // A missing camera does not stop the frame: the mesh is left out, the picture is filled with
    // the sky colour, and the log gets an Info entry.
    AddMesh(Mesh::Box(), Plain(kRed), {0, 0, 5});
    const Image frame = Frame();
    EXPECT_TRUE(NearPixel(PixelAt(frame, 270, 480), SkyPixel()));
    EXPECT_TRUE(test.log.Contains(LogLevel::Info, "no camera"));
}

}  // namespace
}  // namespace Engine::RenderTesting
