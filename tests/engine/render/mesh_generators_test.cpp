/*
 * Checks the mesh generators by geometry rather than by exact vertex lists. Closed shapes go
 * through one parameterised test that asks for a watertight surface, outward normals, the expected
 * bounds and nearly the ideal volume, so a generator may change its tessellation without breaking
 * it. Flat shapes enclose nothing and are tested for facing and size instead. Further tests cover
 * the consistency checks of Validate, rejected sizes and the version counter.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <stdexcept>
#include <tuple>

#include "support/expect_near.h"

namespace Engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct ClosedShape {
    const char* name;
    // A function rather than a finished mesh, so the shape is built inside the test body and not
    // while the parameters are registered.
    std::function<std::shared_ptr<Mesh>()> make;
    glm::vec3 boundsMin;
    glm::vec3 boundsMax;
    float volume;  // of the ideal shape; the facets come within a few per cent
};

// Positions rounded to a grid, so that vertices split for normals or uvs count as one point.
using Point = std::tuple<long, long, long>;
// One unit is 0.0001, so 0.5 becomes 5000. Integers give exact keys for the map, where raw floats
// differing in the last bit would make separate points.
Point Key(const glm::vec3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Every edge of a closed, consistently wound surface is used once in each direction.
::testing::AssertionResult IsClosed(const Mesh& mesh) {
    std::map<std::pair<Point, Point>, int> directed;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            const Point a = Key(mesh.positions[mesh.indices[t + e]]);
            // The remainder closes the loop: for e = 2 the next corner is 0, giving the edges 0-1,
            // 1-2 and 2-0.
            const Point b = Key(mesh.positions[mesh.indices[t + (e + 1) % 3]]);
            if (a == b)
                return ::testing::AssertionFailure() << "triangle " << t / 3 << " is degenerate";
            ++directed[{a, b}];
        }
    }
    for (const auto& [edge, count] : directed) {
        // A missing reverse means a hole. A count above one means an overlap or two neighbours
        // wound in opposite senses, as both then walk their common edge the same way.
        const auto reverse = directed.find({edge.second, edge.first});
        if (count != 1 || reverse == directed.end() || reverse->second != 1)
            return ::testing::AssertionFailure() << "an edge is open or shared by more than two";
    }
    return ::testing::AssertionSuccess();
}

float SignedVolume(const Mesh& mesh) {
    float volume = 0.0f;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3& a = mesh.positions[mesh.indices[t]];
        const glm::vec3& b = mesh.positions[mesh.indices[t + 1]];
        const glm::vec3& c = mesh.positions[mesh.indices[t + 2]];
        // Each triangle forms a tetrahedron with the origin, and the triple product gives its
        // signed volume. Parts outside the surface cancel when the winding is consistent, and
        // inward winding makes the total negative. For the 1 by 2 by 3 box each of the six sides
        // adds 1, in total 6.
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return volume;
}

// Each vertex normal has unit length and leans the same way as its triangle's outward face.
::testing::AssertionResult NormalsPointOut(const Mesh& mesh) {
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3& a = mesh.positions[mesh.indices[t]];
        // The winding alone sets this vector's direction. Its length is twice the area, which does
        // not matter as only the sign of the dot product is used; a triangle without area gives 0
        // and is reported too.
        const glm::vec3 face = glm::cross(mesh.positions[mesh.indices[t + 1]] - a,
                                          mesh.positions[mesh.indices[t + 2]] - a);
        for (int k = 0; k < 3; ++k) {
            const glm::vec3& n = mesh.normals[mesh.indices[t + k]];
            if (std::abs(glm::length(n) - 1.0f) > 1e-4f)
                return ::testing::AssertionFailure() << "a normal is not of unit length";
            if (glm::dot(n, face) <= 0.0f)
                return ::testing::AssertionFailure() << "triangle " << t / 3 << " faces inwards";
        }
    }
    return ::testing::AssertionSuccess();
}

using TestSupport::ExpectNear;

class ClosedShapeTest : public ::testing::TestWithParam<ClosedShape> {};

TEST_P(ClosedShapeTest, IsClosedOutwardFacingAndOfTheGivenSize) {
    const ClosedShape& shape = GetParam();
    const std::shared_ptr<Mesh> mesh = shape.make();
    // Validate comes first and must pass, since the helpers below index the arrays without bounds
    // checks.
    ASSERT_NO_THROW(mesh->Validate());
    EXPECT_GT(mesh->TriangleCount(), 0u);
    EXPECT_TRUE(IsClosed(*mesh));
    EXPECT_TRUE(NormalsPointOut(*mesh));
    const Bounds bounds = mesh->ComputeBounds();
    ExpectNear(bounds.min, shape.boundsMin, 1e-4f);
    ExpectNear(bounds.max, shape.boundsMax, 1e-4f);
    // Flat facets between points on a curved surface miss a little of the ideal volume, hence the
    // 5 per cent of room.
    EXPECT_NEAR(SignedVolume(*mesh), shape.volume, shape.volume * 0.05f);
}

// The capsule's height includes its caps: 3 minus twice 0.5 leaves a cylinder of length 2, so the
// volume is 1.571 + 0.524 = 2.094. At height 1 no cylinder is left, which must not produce
// degenerate triangles. The torus comes to 2 * pi^2 * 1 * 0.25^2 = 1.234.
INSTANTIATE_TEST_SUITE_P(
    Generators, ClosedShapeTest,
    ::testing::Values(ClosedShape{"Box",
                                  [] {
                                      return Mesh::Box({1.0f, 2.0f, 3.0f});
                                  },
                                  {-0.5f, -1.0f, -1.5f},
                                  {0.5f, 1.0f, 1.5f},
                                  6.0f},
                      ClosedShape{"Sphere",
                                  [] { return Mesh::Sphere(1.0f, 32); },
                                  {-1, -1, -1},
                                  {1, 1, 1},
                                  4.0f / 3.0f * kPi},
                      ClosedShape{"Capsule",
                                  [] { return Mesh::Capsule(0.5f, 3.0f, 32); },
                                  {-0.5f, -1.5f, -0.5f},
                                  {0.5f, 1.5f, 0.5f},
                                  kPi * 0.25f * 2.0f + 4.0f / 3.0f * kPi * 0.125f},
                      ClosedShape{"CapsuleAllCaps",
                                  [] { return Mesh::Capsule(0.5f, 1.0f, 32); },
                                  {-0.5f, -0.5f, -0.5f},
                                  {0.5f, 0.5f, 0.5f},
                                  4.0f / 3.0f * kPi * 0.125f},
                      ClosedShape{"Cylinder",
                                  [] { return Mesh::Cylinder(1.0f, 2.0f, 48); },
                                  {-1, -1, -1},
                                  {1, 1, 1},
                                  2.0f * kPi},
                      ClosedShape{"Cone",
                                  [] { return Mesh::Cone(1.0f, 3.0f, 48); },
                                  {-1.0f, -1.5f, -1.0f},
                                  {1.0f, 1.5f, 1.0f},
                                  kPi},
                      ClosedShape{"Torus",
                                  [] { return Mesh::Torus(1.0f, 0.25f, 48, 24); },
                                  {-1.25f, -0.25f, -1.25f},
                                  {1.25f, 0.25f, 1.25f},
                                  2.0f * kPi* kPi * 1.0f * 0.0625f}),
    [](const auto& info) { return std::string(info.param.name); });

struct FlatShape {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    glm::vec3 normal;
    glm::vec3 size;
};

TEST(FlatShapeTest, PlaneAndQuadAreTwoTrianglesFacingTheirWay) {
    const FlatShape shapes[] = {
        {"Plane", Mesh::Plane({4.0f, 2.0f}), {0, 1, 0}, {4.0f, 0.0f, 2.0f}},
        {"Quad", Mesh::Quad({3.0f, 1.0f}), {0, 0, -1}, {3.0f, 1.0f, 0.0f}},
    };
    for (const FlatShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        EXPECT_EQ(shape.mesh->TriangleCount(), 2u);
        EXPECT_TRUE(NormalsPointOut(*shape.mesh));
        for (const glm::vec3& n : shape.mesh->normals)
            ExpectNear(n, shape.normal, 1e-4f);
        ExpectNear(shape.mesh->ComputeBounds().Size(), shape.size, 1e-4f);
        ExpectNear(shape.mesh->ComputeBounds().Center(), glm::vec3(0.0f), 1e-4f);
    }
}

TEST(MeshTest, ValidateRejectsMismatchedArraysAndStrayIndices) {
    auto lengths = Mesh::Box();
    lengths->uvs.pop_back();
    EXPECT_THROW(lengths->Validate(), std::invalid_argument);
    auto stray = Mesh::Box();
    // One past the last vertex is the smallest index that is out of range.
    stray->indices.back() = static_cast<std::uint32_t>(stray->positions.size());
    EXPECT_THROW(stray->Validate(), std::invalid_argument);
    auto partial = Mesh::Box();
    // Removing one index leaves a count that three does not divide, so the last triangle is
    // incomplete.
    partial->indices.pop_back();
    EXPECT_THROW(partial->Validate(), std::invalid_argument);
    auto colours = Mesh::Box();
    colours->colors.assign(3, glm::vec4(1.0f));
    EXPECT_THROW(colours->Validate(), std::invalid_argument);
}

TEST(MeshTest, GeneratorsRejectSizesThatMakeNoShape) {
    EXPECT_THROW(Mesh::Box({1.0f, 0.0f, 1.0f}), std::invalid_argument);
    EXPECT_THROW(Mesh::Sphere(-1.0f), std::invalid_argument);
    EXPECT_THROW(Mesh::Sphere(1.0f, 2), std::invalid_argument);
    // NaN compares false with every number, so a check for a size <= 0 alone would let it through.
    EXPECT_THROW(Mesh::Cylinder(1.0f, NAN), std::invalid_argument);
    EXPECT_THROW(Mesh::Cone(1.0f, 1.0f, 1 << 20), std::invalid_argument);
    // The tube radius 0.3 exceeds the ring radius 0.2, so the surface would pass through itself at
    // the middle.
    EXPECT_THROW(Mesh::Torus(0.2f, 0.3f), std::invalid_argument);
    EXPECT_THROW(Mesh::Plane({0.0f, 1.0f}), std::invalid_argument);
}

TEST(MeshTest, TouchRaisesTheVersionForReupload) {
    auto mesh = Mesh::Quad();
    const std::uint64_t before = mesh->Version();
    mesh->Touch();
    EXPECT_GT(mesh->Version(), before);
}

}  // namespace
}  // namespace Engine
