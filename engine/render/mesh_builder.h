#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace Engine {

/// One point of a profile revolved around y: its distance from the axis, height, outward normal
/// in the (distance, height) plane and the texture's v there.
struct ProfilePoint {
    float r;
    float y;
    glm::vec2 normal;
    float v;
};

/// Appends vertices and triangles to a mesh for the generators.
class MeshBuilder {
public:
    explicit MeshBuilder(Mesh& mesh) : mesh_(mesh) {}

    std::uint32_t Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// A flat rectangle around `center`: `a` and `b` are half edges along the texture's u and v.
    /// Wound so that it faces `normal`.
    void Face(const glm::vec3& center, const glm::vec3& normal, const glm::vec3& a,
              const glm::vec3& b);
    /// Revolves a profile, walked with the outside on its right in the (r, y) plane (from the
    /// bottom of the axis up to its top), into rings of `segments` quads. Points on the axis make
    /// triangles, never slivers of zero area.
    void Lathe(const std::vector<ProfilePoint>& profile, int segments);

private:
    void LatheBand(std::uint32_t lower, std::uint32_t upper, const ProfilePoint& below,
                   const ProfilePoint& above, int segments);

    Mesh& mesh_;
};

/// Throws std::invalid_argument unless `value` is positive and finite.
void RequirePositive(float value, const char* what);
/// Throws std::invalid_argument for fewer than `least` segments or absurdly many.
void RequireSegments(int segments, int least, const char* what);

}  // namespace Engine
