/*
 * Draws one sphere at the object's position through the world's debug drawer, in wireframe or
 * solid as drawWireframe says.
 */
#include "toolkit/gizmos/gizmo_sphere.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/debug_draw.h"

void GizmoSphere::OnDrawGuides() {
    Engine::DebugDraw& draw = Engine::DebugDraw::Of(World());
    const glm::vec3 center = GetTransform().Position();
    if (drawWireframe)
        draw.WireSphere(center, radius, color);
    else
        draw.SolidSphere(center, radius, color);
}
