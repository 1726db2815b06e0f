/*
 * Draws a line between each pair of neighbouring children and, when drawChild is set, a sphere at
 * each child in a second pass. The child list is read again on each call, so a reordered child
 * shows at the next draw.
 */
#include "toolkit/gizmos/gizmo_line_children.h"

#include <cstddef>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/debug_draw.h"

void GizmoLineChildren::OnDrawGuides() {
    DrawPath();
    if (drawChild)
        DrawChildren();
}

void GizmoLineChildren::DrawPath() const {
    Engine::DebugDraw& draw = Engine::DebugDraw::Of(World());
    const std::vector<Engine::Transform*>& children = GetTransform().Children();
    // Adding 1 to i avoids size() - 1, which would wrap to a huge unsigned value with no children.
    for (std::size_t i = 0; i + 1 < children.size(); ++i)
        draw.Line(children[i]->Position(), children[i + 1]->Position(), color);
    // A single child has nothing to close the loop with.
    if (loop && children.size() > 1)
        draw.Line(children.back()->Position(), children.front()->Position(), color);
}

void GizmoLineChildren::DrawChildren() const {
    Engine::DebugDraw& draw = Engine::DebugDraw::Of(World());
    for (const Engine::Transform* child : GetTransform().Children()) {
        if (wireframeSphere)
            draw.WireSphere(child->Position(), radius, childColor);
        else
            draw.SolidSphere(child->Position(), radius, childColor);
    }
}
