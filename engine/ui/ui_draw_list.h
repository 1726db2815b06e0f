#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/render/image.h"

namespace Engine {

/// One textured, tinted rectangle of the interface, in window pixels with the origin at the
/// bottom left. `image` empty means a plain colour. `uvMin`/`uvMax` select the part of the image
/// (0..1, v up). Quads are drawn in list order, later ones on top, with alpha blending.
struct UiQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    glm::vec4 color{1.0f};
    std::shared_ptr<const Image> image;
    /// Optional clip rectangle in window pixels (min.x, min.y, max.x, max.y); none when zero size.
    glm::vec4 clip{0.0f};
};

/// Everything the interface draws in one frame, built by the interface layer and drawn by the
/// renderer over the 3D view. The interface never touches OpenGL; the renderer knows nothing of
/// the interface's elements.
struct UiDrawList {
    std::vector<UiQuad> quads;
};

}  // namespace Engine
