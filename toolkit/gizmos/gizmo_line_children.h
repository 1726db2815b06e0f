#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "toolkit/gizmos/guide_colors.h"

/// An editor guide: a path through its object's children in sibling order (a patrol route, a
/// spawn ring), optionally closed and with a sphere at every child.
class GizmoLineChildren : public Engine::Component {
public:
    glm::vec4 color = GuideColors::kWhite;
    glm::vec4 childColor = GuideColors::kYellow;
    /// Also joins the last child back to the first.
    bool loop = false;
    bool drawChild = false;
    bool wireframeSphere = false;
    float radius = 0.5f;

    void OnDrawGuides() override;

private:
    void DrawPath() const;
    void DrawChildren() const;
};
