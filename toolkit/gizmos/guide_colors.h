#pragma once

#include <glm/glm.hpp>

/// Colours of the editor guides, opaque.
namespace GuideColors {

inline constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kYellow{1.0f, 1.0f, 0.0f, 1.0f};

}  // namespace GuideColors
