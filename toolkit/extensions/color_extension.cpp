/*
 * Plain per-channel arithmetic on colours: an unweighted mean turns (0.9, 0.3, 0.3) into grey 0.5,
 * and a clamped blend never overshoots either colour.
 */
#include "toolkit/extensions/color_extension.h"

#include <algorithm>

namespace Veltro::Extensions {

glm::vec4 ColorExtension::Desaturate(const glm::vec4& color) {
    const float grey = (color.r + color.g + color.b) / 3.0f;
    return {grey, grey, grey, color.a};
}

glm::vec4 ColorExtension::Mix(const glm::vec4& color, const glm::vec4& other, float t) {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    return color + (other - color) * clamped;
}

}  // namespace Veltro::Extensions
