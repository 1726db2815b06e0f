#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "toolkit/gizmos/guide_colors.h"

/// An editor guide: an arrow one unit along its object's forward direction.
class GizmoArrows : public Engine::Component {
public:
    glm::vec4 color = GuideColors::kRed;

    void OnDrawGuides() override;
};
