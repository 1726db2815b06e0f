/*
 * Hands the object's position and forward vector to the world's debug drawer as one arrow with a
 * fixed head size and angle.
 */
#include "toolkit/gizmos/gizmo_arrows.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/debug_draw.h"

namespace {

constexpr float kHeadLength = 0.25f;
constexpr float kHeadAngleDegrees = 20.0f;

}  // namespace

void GizmoArrows::OnDrawGuides() {
    const Engine::Transform& transform = GetTransform();
    Engine::DebugDraw::Of(World()).Arrow(transform.Position(), transform.Forward(), color,
                                         kHeadLength, kHeadAngleDegrees);
}
