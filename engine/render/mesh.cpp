/*
 * Generates the stock shapes, and measures and checks meshes. Flat shapes are put together from
 * MeshBuilder faces; round ones are outlined as a profile of radius, height, normal and v, which
 * Lathe turns around the y axis. The profiles all run the same way round the outline: up the
 * outside, and inwards over the top. Each generator checks its arguments before it creates the
 * mesh.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/render/mesh_builder.h"

namespace Engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

std::shared_ptr<Mesh> Named(const char* name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    return mesh;
}

// A quarter circle of `rings` steps from angle `from` to `to` (radians from the horizontal)
// around a centre at height `centerY`.
void AppendArc(std::vector<ProfilePoint>& profile, float radius, float centerY, float from,
               float to, int rings, float vFrom, float vTo) {
    // Both ends are included, so this adds rings + 1 points: two rings from -90 to 90 degrees give
    // points at -90, 0 and 90.
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        const float angle = from + (to - from) * t;
        const glm::vec2 normal(std::cos(angle), std::sin(angle));
        // At the poles the radius is set to exactly 0, because kPi / 2 is rounded and its cosine
        // comes out slightly off zero.
        const float r = i == 0 && from <= -kPi / 2    ? 0.0f
                        : i == rings && to >= kPi / 2 ? 0.0f
                                                      : radius * normal.x;
        profile.push_back({r, centerY + radius * normal.y, normal, vFrom + (vTo - vFrom) * t});
    }
}

// A flat disc cap at height `y`: from the axis to the rim for the bottom, back for the top.
std::vector<ProfilePoint> Cap(float radius, float y, bool top) {
    const glm::vec2 normal(0.0f, top ? 1.0f : -1.0f);
    std::vector<ProfilePoint> cap{{0.0f, y, normal, 0.0f}, {radius, y, normal, 1.0f}};
    // Swapping whole points reverses the direction for the top cap, while v stays 0 at the axis
    // and 1 at the rim.
    if (top)
        std::swap(cap[0], cap[1]);
    return cap;
}

}  // namespace

// An empty mesh gives a zero box at the origin. Otherwise the box grows from the first vertex, so
// the origin is not included by accident. Blend shape offsets are not counted.
Bounds Mesh::ComputeBounds() const {
    if (positions.empty())
        return {};
    Bounds bounds{positions.front(), positions.front()};
    for (const glm::vec3& p : positions) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

int Mesh::BlendShapeIndex(std::string_view shapeName) const {
    for (std::size_t i = 0; i < blendShapes.size(); ++i) {
        if (blendShapes[i].name == shapeName)
            return static_cast<int>(i);
    }
    return -1;
}

// An empty mesh passes, since all its counts are zero, but a single whole triangle of indices in
// it would throw.
void Mesh::Validate() const {
    const std::size_t count = positions.size();
    if (normals.size() != count || uvs.size() != count ||
        (!colors.empty() && colors.size() != count))
        throw std::invalid_argument("Mesh '" + name +
                                    "': normals, uvs and colours must match the positions");
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("Mesh '" + name + "': the indices are not whole triangles");
    for (const BlendShape& shape : blendShapes) {
        if (shape.deltaPositions.size() != count ||
            (!shape.deltaNormals.empty() && shape.deltaNormals.size() != count))
            throw std::invalid_argument("Mesh '" + name + "': blend shape '" + shape.name +
                                        "' does not match the positions");
    }
    for (std::uint32_t index : indices) {
        // Indices count from 0, so with 4 vertices 3 is the last valid one and 4 already throws.
        if (index >= count)
            throw std::invalid_argument("Mesh '" + name + "': index " + std::to_string(index) +
                                        " is past the last vertex");
    }
}

std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size) {
    RequirePositive(glm::min(size.x, glm::min(size.y, size.z)), "a box's size");
    auto mesh = Named("Box");
    MeshBuilder build(*mesh);
    const glm::vec3 h = size * 0.5f;
    // Half-edge vectors, used both to place a face's centre and to span it. For size (2, 4, 6) the
    // +x face is centred at x = 1 and reaches 3 along z and 2 along y to either side.
    const glm::vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
    build.Face(x, {1, 0, 0}, -z, y);
    build.Face(-x, {-1, 0, 0}, z, y);
    build.Face(y, {0, 1, 0}, x, -z);
    build.Face(-y, {0, -1, 0}, x, z);
    build.Face(z, {0, 0, 1}, x, y);
    build.Face(-z, {0, 0, -1}, -x, y);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments) {
    RequirePositive(radius, "a sphere's radius");
    RequireSegments(segments, 3, "a sphere's segments");
    auto mesh = Named("Sphere");
    std::vector<ProfilePoint> profile;
    // An even number of rings puts one on the equator, where the sphere is widest.
    const int rings = std::max(2, (segments + 3) / 4 * 2);
    // The ring count is a quarter of the segments, rounded up, then doubled: 24 segments give 12
    // rings of 15 degrees, matching the steps around the axis, and 3 segments give 2.
    AppendArc(profile, radius, 0.0f, -kPi / 2, kPi / 2, rings, 0.0f, 1.0f);
    MeshBuilder(*mesh).Lathe(profile, segments);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
    RequirePositive(radius, "a capsule's radius");
    RequirePositive(height, "a capsule's height");
    RequireSegments(segments, 3, "a capsule's segments");
    // Half the length of the straight part: radius 0.5 and height 2 give 0.5. The clamp stops the
    // caps from passing through each other when the height is under the diameter; the result is
    // then 2 * radius tall, not `height`.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    auto mesh = Named("Capsule");
    std::vector<ProfilePoint> profile;
    const int rings = segments / 4 + 1;
    // The arcs take v from 0 to 0.4 and from 0.6 to 1. The straight wall needs no points of its
    // own: it is the band between the last point of this arc and the first of the next, both with
    // horizontal normals.
    AppendArc(profile, radius, -half, -kPi / 2, 0.0f, rings, 0.0f, 0.4f);
    AppendArc(profile, radius, half, 0.0f, kPi / 2, rings, 0.6f, 1.0f);
    // With no straight part the two equators coincide: drop one, or its band has no area.
    if (half == 0.0f)
        profile.erase(profile.begin() + rings + 1);
    // The lower arc fills entries 0 to rings, which makes entry rings + 1 the upper equator. With
    // 24 segments, rings is 7 and that is entry 8 of 0 to 15.
    MeshBuilder(*mesh).Lathe(profile, segments);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    RequirePositive(radius, "a cylinder's radius");
    RequirePositive(height, "a cylinder's height");
    RequireSegments(segments, 3, "a cylinder's segments");
    auto mesh = Named("Cylinder");
    MeshBuilder build(*mesh);
    const float h = height * 0.5f;
    // Caps and wall are turned separately so that each has its own rim points and normals; one
    // joined profile would blend the shading across the sharp edges.
    build.Lathe(Cap(radius, -h, false), segments);
    build.Lathe({{radius, -h, {1, 0}, 0.0f}, {radius, h, {1, 0}, 1.0f}}, segments);
    build.Lathe(Cap(radius, h, true), segments);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
    RequirePositive(radius, "a cone's radius");
    RequirePositive(height, "a cone's height");
    RequireSegments(segments, 3, "a cone's segments");
    auto mesh = Named("Cone");
    MeshBuilder build(*mesh);
    const float h = height * 0.5f;
    // In radius and height the side runs along (-radius, height), and (height, radius) is
    // perpendicular to it, pointing outwards and up. Radius 0.5 and height 1 give about (0.89,
    // 0.45).
    const glm::vec2 slant = glm::normalize(glm::vec2(height, radius));
    build.Lathe(Cap(radius, -h, false), segments);
    build.Lathe({{radius, -h, slant, 0.0f}, {0.0f, h, slant, 1.0f}}, segments);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Plane(const glm::vec2& size) {
    RequirePositive(glm::min(size.x, size.y), "a plane's size");
    auto mesh = Named("Plane");
    MeshBuilder(*mesh).Face({0, 0, 0}, {0, 1, 0}, {size.x * 0.5f, 0, 0}, {0, 0, size.y * 0.5f});
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad(const glm::vec2& size) {
    RequirePositive(glm::min(size.x, size.y), "a quad's size");
    auto mesh = Named("Quad");
    MeshBuilder(*mesh).Face({0, 0, 0}, {0, 0, -1}, {size.x * 0.5f, 0, 0}, {0, size.y * 0.5f, 0});
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Torus(float ringRadius, float tubeRadius, int segments,
                                  int tubeSegments) {
    RequirePositive(tubeRadius, "a torus's tube radius");
    // Written as a negated comparison so that NaN fails too. With equal radii the hole would
    // shrink to a point on the axis, and with a smaller ring the profile would cross it.
    if (!(ringRadius > tubeRadius) || !std::isfinite(ringRadius))
        throw std::invalid_argument("Mesh: a torus's ring radius must exceed its tube radius");
    RequireSegments(segments, 3, "a torus's segments");
    RequireSegments(tubeSegments, 3, "a torus's tube segments");
    auto mesh = Named("Torus");
    std::vector<ProfilePoint> profile;
    // The closing point repeats the first: the modulo brings its angle back to exactly 0, so the
    // tube meets without a rounding gap. It is still a point of its own because v is 1 there and 0
    // at the start.
    for (int i = 0; i <= tubeSegments; ++i) {
        const float angle =
            2.0f * kPi * static_cast<float>(i % tubeSegments) / static_cast<float>(tubeSegments);
        const glm::vec2 normal(std::cos(angle), std::sin(angle));
        profile.push_back({ringRadius + tubeRadius * normal.x, tubeRadius * normal.y, normal,
                           static_cast<float>(i) / static_cast<float>(tubeSegments)});
    }
    MeshBuilder(*mesh).Lathe(profile, segments);
    return mesh;
}

}  // namespace Engine
