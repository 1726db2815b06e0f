#pragma once

#include <glm/vec3.hpp>

namespace Engine {

/// The background: `top` straight up, `horizon` level with the ground, `bottom` straight down,
/// blended by how far a view direction points up or down.
struct SkyGradient {
    glm::vec3 top{0.36f, 0.62f, 0.92f};
    glm::vec3 horizon{0.78f, 0.88f, 0.96f};
    glm::vec3 bottom{0.55f, 0.55f, 0.58f};
};

}  // namespace Engine
