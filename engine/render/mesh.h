#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

/// Axis-aligned bounds in a mesh's own space.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
};

/// A named target shape of a mesh: per-vertex offsets added in proportion to a weight (100 is the
/// whole offset). Normal offsets are optional.
struct BlendShape {
    std::string name;
    std::vector<glm::vec3> deltaPositions;
    /// Empty, or one per vertex.
    std::vector<glm::vec3> deltaNormals;
};

/// Triangles on the CPU: one position, normal and uv per vertex, optionally a colour, and three
/// indices per triangle, counter-clockwise seen from the outside. The renderer uploads a mesh
/// the first time it draws it and again after Touch(). Meshes are shared as
/// std::shared_ptr<const Mesh>; every attribute array is separate so that more (blend-shape
/// offsets) can join without changing these.
///
/// The generators centre their shapes on the origin, with y as the axis of round ones.
class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    /// Empty, or one per vertex (multiplied with the material's colour).
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;
    /// Optional target shapes, drawn through a SkinnedMeshRenderer.
    std::vector<BlendShape> blendShapes;

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    int BlendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    /// The index of the first blend shape named `shapeName`, or -1.
    int BlendShapeIndex(std::string_view shapeName) const;
    std::uint64_t Version() const { return version_; }
    /// Tells the renderer to upload the mesh again.
    void Touch() { ++version_; }

    Bounds ComputeBounds() const;
    /// Throws std::invalid_argument when the arrays (blend shapes' included) disagree in length
    /// or an index is out of range. The renderer checks before every upload.
    void Validate() const;

    /// A box of `size` (edge lengths), with flat faces.
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24);
    /// `height` is the whole length, caps included; under 2 * radius it is a sphere.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f,
                                         int segments = 24);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f,
                                          int segments = 24);
    /// Base at -height / 2, apex at +height / 2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    /// In the x-z plane, facing +y.
    static std::shared_ptr<Mesh> Plane(const glm::vec2& size = glm::vec2(10.0f));
    /// In the x-y plane, facing -z (towards a camera looking along +z); one-sided.
    static std::shared_ptr<Mesh> Quad(const glm::vec2& size = glm::vec2(1.0f));
    /// A ring around y: `ringRadius` from the centre to the middle of the tube.
    static std::shared_ptr<Mesh> Torus(float ringRadius = 0.4f, float tubeRadius = 0.15f,
                                       int segments = 32, int tubeSegments = 16);

private:
    std::uint64_t version_ = 0;
};

}  // namespace Engine
