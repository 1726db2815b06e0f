/*
 * Checks how blend shape weights turn a source mesh into the mesh that is drawn. The fixture gives
 * a renderer a box with two simple shapes whose offsets can be predicted for each vertex. Setting
 * weights and asking for the baked mesh yields moved copies of the vertices, while version numbers
 * show when a bake is new. The last tests cover the generator of swelling shapes, first through a
 * renderer and then with arguments it must refuse.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/render/blend_shape_generators.h"
#include "support/test_world.h"

namespace Engine {
namespace {

// A box whose shape 0 ("damage") moves every vertex by its own index along x, and shape 1
// ("lift") raises every vertex by 1.
std::shared_ptr<Mesh> ShapedBox() {
    std::shared_ptr<Mesh> mesh = Mesh::Box();
    BlendShape damage{"damage", {}, {}};
    BlendShape lift{"lift", {}, {}};
    // Each shape gets exactly one offset per vertex; Validate refuses a mesh whose shape has a
    // different number.
    for (std::size_t i = 0; i < mesh->VertexCount(); ++i) {
        damage.deltaPositions.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
        lift.deltaPositions.emplace_back(0.0f, 1.0f, 0.0f);
    }
    mesh->blendShapes = {damage, lift};
    return mesh;
}

class SkinnedMeshRendererTest : public ::testing::Test {
protected:
    SkinnedMeshRendererTest()
        : mesh(ShapedBox()),
          renderer(test.Create("enemy").AddComponent<SkinnedMeshRenderer>(mesh, nullptr)) {}

    // Members are initialised in this order, and the renderer needs both the world and the mesh.
    // It is only a reference, as the component belongs to an object in the world.
    TestSupport::TestWorld test;
    std::shared_ptr<Mesh> mesh;
    SkinnedMeshRenderer& renderer;
};

TEST_F(SkinnedMeshRendererTest, ShapesAreCountedAndFoundByName) {
    EXPECT_EQ(renderer.BlendShapeCount(), 2);
    EXPECT_EQ(renderer.BlendShapeIndex("lift"), 1);
    // An unknown name gives -1 instead of throwing, and the weight setter refuses -1 as an index.
    EXPECT_EQ(renderer.BlendShapeIndex("missing"), -1);
    EXPECT_EQ(renderer.GetBlendShapeWeight(0), 0.0f);
}

TEST_F(SkinnedMeshRendererTest, WithEveryWeightAtZeroTheMeshItselfIsDrawn) {
    // The same pointer is expected, not an equal copy. Setting a weight and then returning it to
    // zero must lead back to the source mesh too.
    EXPECT_EQ(renderer.DrawnMesh(), mesh);
    renderer.SetBlendShapeWeight(0, 40.0f);
    renderer.SetBlendShapeWeight(0, 0.0f);
    EXPECT_EQ(renderer.DrawnMesh(), mesh);
}

TEST_F(SkinnedMeshRendererTest, TheWeightScalesTheOffsetsAndPassesOneHundred) {
    struct Case {
        float damage;
        float lift;
    };
    // Weights are percentages and are not clamped: 50 moves vertex 3 by 1.5 along x, 120
    // overshoots to 3.6, and a lift of -100 lowers each vertex by 1. Every round must start from
    // the source positions, or the offsets of earlier cases would add up.
    for (const Case c : {Case{100.0f, 0.0f}, Case{50.0f, 100.0f}, Case{120.0f, -100.0f}}) {
        renderer.SetBlendShapeWeight(0, c.damage);
        renderer.SetBlendShapeWeight(1, c.lift);
        const std::shared_ptr<const Mesh> baked = renderer.BakedMesh();
        ASSERT_EQ(baked->VertexCount(), mesh->VertexCount());
        for (std::size_t i = 0; i < mesh->VertexCount(); ++i) {
            const glm::vec3 expected =
                mesh->positions[i] +
                glm::vec3(static_cast<float>(i) * c.damage / 100.0f, c.lift / 100.0f, 0.0f);
            EXPECT_FLOAT_EQ(baked->positions[i].x, expected.x) << "vertex " << i;
            EXPECT_FLOAT_EQ(baked->positions[i].y, expected.y) << "vertex " << i;
            EXPECT_EQ(baked->positions[i].z, expected.z);
        }
        // Shapes move vertices only, so the triangles stay as they were.
        EXPECT_EQ(baked->indices, mesh->indices);
        EXPECT_EQ(renderer.GetBlendShapeWeight(0), c.damage);
    }
}

TEST_F(SkinnedMeshRendererTest, ABadIndexIsAnErrorAndABadNumberReadsAsZero) {
    EXPECT_THROW(renderer.SetBlendShapeWeight(2, 10.0f), std::out_of_range);
    EXPECT_THROW(renderer.SetBlendShapeWeight(-1, 10.0f), std::out_of_range);
    EXPECT_THROW((void)renderer.GetBlendShapeWeight(2), std::out_of_range);
    // NaN and infinity are stored as 0 rather than thrown, which keeps them out of the vertex
    // positions.
    renderer.SetBlendShapeWeight(0, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(renderer.GetBlendShapeWeight(0), 0.0f);
    renderer.SetBlendShapeWeight(0, std::numeric_limits<float>::infinity());
    EXPECT_EQ(renderer.GetBlendShapeWeight(0), 0.0f);
    // Without a mesh there are no shapes, so even index 0 is out of range and there is nothing to
    // draw.
    renderer.Mesh(nullptr);
    EXPECT_EQ(renderer.BlendShapeCount(), 0);
    EXPECT_THROW(renderer.SetBlendShapeWeight(0, 10.0f), std::out_of_range);
    EXPECT_EQ(renderer.DrawnMesh(), nullptr);
}

TEST_F(SkinnedMeshRendererTest, AChangedMeshIsBakedAgainAndUploadedAgain) {
    renderer.SetBlendShapeWeight(1, 100.0f);
    const std::shared_ptr<const Mesh> first = renderer.BakedMesh();
    // The version is kept as a number, so the later comparison holds even if the renderer reuses
    // the same mesh object for its next bake.
    const std::uint64_t version = first->Version();
    EXPECT_EQ(renderer.BakedMesh()->Version(), version);  // nothing changed: no new upload
    mesh->positions[0].z += 5.0f;
    // Vertex data is edited directly, so Touch is what marks the mesh as changed and leads to a
    // new bake.
    mesh->Touch();
    const std::shared_ptr<const Mesh> second = renderer.BakedMesh();
    EXPECT_GT(second->Version(), version);
    // The lift shape changes y alone, so the baked z must equal the edited source z.
    EXPECT_FLOAT_EQ(second->positions[0].z, mesh->positions[0].z);
}

TEST_F(SkinnedMeshRendererTest, AShapeThatDoesNotMatchTheMeshIsLeftToTheRendererToRefuse) {
    // The lift shape is now one offset short. Even at full weight the renderer hands back the
    // source mesh instead of applying it.
    mesh->blendShapes[1].deltaPositions.pop_back();
    EXPECT_THROW(mesh->Validate(), std::invalid_argument);
    renderer.SetBlendShapeWeight(1, 100.0f);
    EXPECT_EQ(renderer.BakedMesh(), mesh);
}

TEST(SwellShapeTest, AFullWeightWidensAndSquashesTheShapeAndKeepsNormalsUnit) {
    TestSupport::TestWorld test;
    std::shared_ptr<Mesh> sphere = Mesh::Sphere(0.5f, 16);
    // The arguments widen by 0.4 and squash by 0.2. A sphere of diameter 1 therefore measures 1 *
    // 1.4 across x and z and 1 * 0.8 along y at full weight.
    sphere->blendShapes.push_back(MakeSwellShape(*sphere, "damage", 0.4f, 0.2f));
    ASSERT_NO_THROW(sphere->Validate());
    EXPECT_EQ(sphere->BlendShapeIndex("damage"), 0);
    auto& renderer = test.Create("enemy").AddComponent<SkinnedMeshRenderer>(sphere, nullptr);
    renderer.SetBlendShapeWeight(0, 100.0f);
    const std::shared_ptr<const Mesh> baked = renderer.BakedMesh();
    const Bounds bounds = baked->ComputeBounds();
    EXPECT_NEAR(bounds.Size().x, 1.4f, 1e-4f);
    EXPECT_NEAR(bounds.Size().z, 1.4f, 1e-4f);
    EXPECT_NEAR(bounds.Size().y, 0.8f, 1e-4f);
    for (const glm::vec3& normal : baked->normals)
        EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
    // The pole's normal still points straight up.
    EXPECT_NEAR(baked->normals.back().y, 1.0f, 1e-4f);
}

TEST(SwellShapeTest, AShapeThatWouldFoldTheMeshIsRefused) {
    const std::shared_ptr<Mesh> box = Mesh::Box();
    // A widening of -1 would scale the width by 1 - 1 = 0, and a squash of 1 would do the same to
    // the height. The zero vector in the last call gives no axis to squash along.
    EXPECT_THROW(MakeSwellShape(*box, "damage", -1.0f, 0.0f), std::invalid_argument);
    EXPECT_THROW(MakeSwellShape(*box, "damage", 0.2f, 1.0f), std::invalid_argument);
    EXPECT_THROW(MakeSwellShape(*box, "damage", 0.2f, 0.1f, glm::vec3(0.0f)),
                 std::invalid_argument);
}

}  // namespace
}  // namespace Engine
