#pragma once

#include <glm/vec4.hpp>

namespace Veltro::Extensions {

/// Greying and mixing of colours (r, g, b, a).
class ColorExtension {
public:
    ColorExtension() = delete;

    /// The grey of the channels' mean, keeping alpha.
    static glm::vec4 Desaturate(const glm::vec4& color);
    /// From `color` at t = 0 to `other` at t = 1, alpha included; t is clamped to [0, 1].
    static glm::vec4 Mix(const glm::vec4& color, const glm::vec4& other, float t);
};

}  // namespace Veltro::Extensions
