#pragma once

#include <glm/vec2.hpp>

namespace Engine {

/// An axis-aligned rectangle in window pixels, origin at the bottom left, y up.
struct PixelRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    /// Edges included, so a pointer on the border of two touching rects hits both.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    bool operator==(const PixelRect&) const = default;
};

}  // namespace Engine
