#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "toolkit/gizmos/guide_colors.h"

/// An editor guide: a sphere at its object's position.
class GizmoSphere : public Engine::Component {
public:
    float radius = 0.5f;
    glm::vec4 color = GuideColors::kWhite;
    bool drawWireframe = true;

    void OnDrawGuides() override;
};
