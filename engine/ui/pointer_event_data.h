#pragma once

#include <cstddef>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"

namespace Engine {

class SceneObject;

/// What an interface handler is told about the pointer.
struct PointerEventData {
    /// Pixels, origin at the bottom left.
    glm::vec2 position{0.0f};
    /// Where the current press went down.
    glm::vec2 pressPosition{0.0f};
    std::size_t button = 0;
    /// The topmost element under the pointer (empty when none).
    Ref<SceneObject> pointerCurrentRaycast;
    /// The object that took the current press (empty when none).
    Ref<SceneObject> pointerPress;
};

}  // namespace Engine
