/*
 * Builds a blend shape by splitting each vertex offset and normal into a part along an axis and a
 * part across it, then scaling the two separately. Results are stored as differences from the
 * mesh, not as finished positions.
 */
#include "engine/render/blend_shape_generators.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

void RequireFoldFree(float swell, float squash, const glm::vec3& axis) {
    // The negated comparison also rejects NaN, for which every ordered comparison is false.
    if (!(glm::length(axis) > 0.0f) || !std::isfinite(glm::length(axis)))
        throw std::invalid_argument("MakeSwellShape: the axis needs a length");
    if (!(swell > -1.0f) || !(squash < 1.0f) || !std::isfinite(swell) || !std::isfinite(squash))
        throw std::invalid_argument("MakeSwellShape: swell must exceed -1 and squash stay under 1");
}

// Splits `v` into its part along the unit `axis` and the rest.
std::pair<glm::vec3, glm::vec3> Split(const glm::vec3& v, const glm::vec3& axis) {
    const glm::vec3 along = axis * glm::dot(v, axis);
    return {along, v - along};
}

}  // namespace

BlendShape MakeSwellShape(const Mesh& mesh, std::string name, float swell, float squash,
                          const glm::vec3& axis) {
    RequireFoldFree(swell, squash, axis);
    const glm::vec3 unit = glm::normalize(axis);
    // The centre of the bounding box, so an uneven spread of vertices does not shift it.
    const glm::vec3 centre = mesh.ComputeBounds().Center();
    BlendShape shape;
    shape.name = std::move(name);
    shape.deltaPositions.reserve(mesh.positions.size());
    for (const glm::vec3& position : mesh.positions) {
        const auto [along, across] = Split(position - centre, unit);
        // With swell 0.3, squash 0.15 and the y axis, an offset of (2, 1, 0) gives (0.6, -0.15,
        // 0).
        shape.deltaPositions.push_back(across * swell - along * squash);
    }
    // Normals follow the inverse transpose of the stretch: divide each part by its scale.
    for (const glm::vec3& normal : mesh.normals) {
        const auto [along, across] = Split(normal, unit);
        // RequireFoldFree has ensured that both divisors are above zero.
        const glm::vec3 bent = along / (1.0f - squash) + across / (1.0f + swell);
        const float length = glm::length(bent);
        // A zero normal has no direction to bend and keeps a zero offset.
        shape.deltaNormals.push_back(length > 0.0f ? bent / length - normal : glm::vec3(0.0f));
    }
    // Normal offsets are kept only when they pair one to one with the positions; a mesh without
    // normals ends up with none.
    if (shape.deltaNormals.size() != shape.deltaPositions.size())
        shape.deltaNormals.clear();
    return shape;
}

}  // namespace Engine
