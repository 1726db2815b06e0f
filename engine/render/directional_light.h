#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {

/// Light from far away, shining along its transform's forward (+z). The renderer uses the
/// first one enabled; with none, only the ambient colour lights the scene.
class DirectionalLight : public Component {
public:
    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;

    /// The direction the light travels, unit length.
    glm::vec3 Direction() const;

    /// The enabled light on an active object that was enabled first, else an empty Ref.
    static Ref<DirectionalLight> Main();

    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Engine
