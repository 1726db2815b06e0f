/*
 * Builds indexed triangle geometry in a mesh the builder holds by reference, and checks generator
 * arguments. Vertex appends to three parallel arrays and returns an index that Triangle later
 * refers to. Face and Lathe both go through these two, so they can be mixed on one mesh: each
 * takes its first index from the current vertex count.
 */
#include "engine/render/mesh_builder.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace Engine {

std::uint32_t MeshBuilder::Vertex(const glm::vec3& position, const glm::vec3& normal,
                                  const glm::vec2& uv) {
    mesh_.positions.push_back(position);
    // Callers may pass a normal of any length except zero, which has no direction to normalise.
    mesh_.normals.push_back(glm::normalize(normal));
    mesh_.uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
}

void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::Face(const glm::vec3& center, const glm::vec3& normal, const glm::vec3& a,
                       const glm::vec3& b) {
    const std::uint32_t first = Vertex(center - a - b, normal, {0.0f, 0.0f});
    Vertex(center + a - b, normal, {1.0f, 0.0f});
    Vertex(center + a + b, normal, {1.0f, 1.0f});
    Vertex(center - a + b, normal, {0.0f, 1.0f});
    // Seen against the normal, the corner order 0, 1, 2 has its cross product along a × b. When
    // that points away from the normal, both triangles swap their last two corners instead.
    if (glm::dot(glm::cross(a, b), normal) > 0.0f) {
        Triangle(first, first + 1, first + 2);
        Triangle(first, first + 2, first + 3);
    } else {
        Triangle(first, first + 2, first + 1);
        Triangle(first, first + 3, first + 2);
    }
}

// Needs at least one segment, because the angle uses j % segments. Each ring holds segments + 1
// vertices: with 4 segments, u runs 0, 0.25, 0.5, 0.75, 1 while the angles are 0, 90, 180, 270 and
// 0 degrees. The doubled column lets the texture end at u = 1.
void MeshBuilder::Lathe(const std::vector<ProfilePoint>& profile, int segments) {
    std::vector<std::uint32_t> rings;
    for (const ProfilePoint& point : profile) {
        rings.push_back(static_cast<std::uint32_t>(mesh_.positions.size()));
        for (int j = 0; j <= segments; ++j) {
            // The seam's last column reuses the first angle exactly, so the shape stays closed.
            const float angle = 2.0f * std::numbers::pi_v<float> *
                                static_cast<float>(j % segments) / static_cast<float>(segments);
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            Vertex({point.r * c, point.y, point.r * s},
                   {point.normal.x * c, point.normal.y, point.normal.x * s},
                   {static_cast<float>(j) / static_cast<float>(segments), point.v});
        }
    }
    for (std::size_t i = 0; i + 1 < profile.size(); ++i)
        LatheBand(rings[i], rings[i + 1], profile[i], profile[i + 1], segments);
}

void MeshBuilder::LatheBand(std::uint32_t lower, std::uint32_t upper, const ProfilePoint& below,
                            const ProfilePoint& above, int segments) {
    for (int j = 0; j < segments; ++j) {
        const auto k = static_cast<std::uint32_t>(j);
        // At radius 0 a ring's vertices share one position, so the triangle with two corners on
        // that ring is skipped and the other closes the tip.
        if (below.r > 0.0f)
            Triangle(lower + k, upper + k, lower + k + 1);
        if (above.r > 0.0f)
            Triangle(upper + k, upper + k + 1, lower + k + 1);
    }
}

void RequirePositive(float value, const char* what) {
    // The negated comparison also rejects NaN, which fails every ordering test.
    if (!(value > 0.0f) || !std::isfinite(value))
        throw std::invalid_argument(std::string("Mesh: ") + what + " must be positive and finite");
}

void RequireSegments(int segments, int least, const char* what) {
    if (segments < least || segments > 1024)
        throw std::invalid_argument(std::string("Mesh: ") + what + " must lie between " +
                                    std::to_string(least) + " and 1024");
}

}  // namespace Engine
