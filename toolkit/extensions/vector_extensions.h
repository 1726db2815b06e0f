#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Veltro::Extensions {

/// Rounding and flattening of vectors.
class VectorExtensions {
public:
    VectorExtensions() = delete;

    /// (x, y) with z dropped and both truncated toward zero: (2.7, -1.5, 9) gives (2, -1).
    static glm::vec2 ToVector2(const glm::vec3& v);
    /// Each component to the nearest whole number, halves to the even one: (0.5, 1.5) gives (0, 2).
    static glm::vec2 Round(const glm::vec2& v);
    static glm::vec3 Round(const glm::vec3& v);
    /// Each component truncated toward zero. Throws std::out_of_range for a component that is
    /// not finite or does not fit in an int.
    static glm::ivec3 ToVector3Int(const glm::vec3& v);
    /// (x, 0, z).
    static glm::vec3 Flat(const glm::vec3& value);
};

}  // namespace Veltro::Extensions
