/*
 * Renders a red box with a swell blend shape and checks that the weight changes the pixels drawn,
 * not just stored state. Two points are projected through the camera once, then sampled in a frame
 * for each weight: at 100 the side point turns from sky to red and the top point from red to sky.
 */
#include <gtest/gtest.h>

#include "engine/render/blend_shape_generators.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "render_fixture.h"

namespace Engine::RenderTesting {
namespace {

using BlendShapeDrawTest = RenderTest;

TEST_F(BlendShapeDrawTest, AFullWeightMovesTheDrawnSilhouette) {
    Camera& camera = AddCamera();
    const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
    std::shared_ptr<Mesh> box = Mesh::Box();
    box->blendShapes.push_back(MakeSwellShape(*box, "damage", 1.0f, 0.5f));
    SceneObject& object = test.Create("enemy");
    object.GetTransform().Position({0.0f, 0.0f, 5.0f});
    auto& renderer = object.AddComponent<SkinnedMeshRenderer>(box, Plain(red));
    // Past the plain box's side but within the swollen one's; above the squashed top.
    const glm::vec3 side = camera.WorldToScreen({0.8f, 0.0f, 4.5f});
    const glm::vec3 top = camera.WorldToScreen({0.0f, 0.4f, 4.5f});
    struct Case {
        float weight;
        glm::ivec4 side;
        glm::ivec4 top;
    };
    // Going back to weight 0 in the last case shows that no offsets are left over from the frame
    // before.
    for (const Case c : {Case{0.0f, SkyPixel(), Rgba(red)}, Case{100.0f, Rgba(red), SkyPixel()},
                         Case{0.0f, SkyPixel(), Rgba(red)}}) {
        renderer.SetBlendShapeWeight(0, c.weight);
        const Image frame = Frame();
        EXPECT_TRUE(NearPixel(PixelAt(frame, side), c.side)) << "weight " << c.weight;
        EXPECT_TRUE(NearPixel(PixelAt(frame, top), c.top)) << "weight " << c.weight;
    }
}

}  // namespace
}  // namespace Engine::RenderTesting
