/*
 * Gathers lines, spheres and arrows into per-world lists, which a guide pass over a scene empties
 * and fills again. The pass goes depth first through the active objects and isolates each
 * component's failure. ArrowLines is separate from the lists and turns one stored arrow into plain
 * segments.
 */
#include "engine/render/debug_draw.h"

#include <cmath>
#include <exception>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace Engine {

namespace {

// Two unit axes at right angles to `forward` (unit), about which the head strokes turn.
void HeadAxes(const glm::vec3& forward, glm::vec3& side, glm::vec3& lift) {
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Within about 2.6 degrees of vertical the cross product with up would be close to zero and
    // could not be normalised reliably, so the x axis takes over.
    if (std::abs(glm::dot(up, forward)) > 0.999f)
        up = glm::vec3(1.0f, 0.0f, 0.0f);
    side = glm::normalize(glm::cross(up, forward));
    // Already of unit length, since both factors are unit vectors at right angles.
    lift = glm::cross(forward, side);
}

DebugLine Stroke(const glm::vec3& tip, const glm::vec3& back, const glm::vec3& axis, float radians,
                 const DebugArrow& arrow) {
    // The axis is at right angles to the shaft, so the stroke leaves it by exactly the given angle
    // and keeps its length.
    const glm::vec3 turned = glm::angleAxis(radians, axis) * back;
    return DebugLine{tip, tip + turned * arrow.headLength, arrow.color};
}

void ReportGuideFailure(const SceneObject& object, const char* what) {
    Log::Error("OnDrawGuides failed on '" + object.Name() + "': " + what);
}

}  // namespace

DebugDraw& DebugDraw::Of(Engine::World& world) {
    // An existing system is reused, so all callers for a world add to the same lists.
    if (DebugDraw* draw = world.GetSystem<DebugDraw>())
        return *draw;
    return world.AddSystem<DebugDraw>();
}

void DebugDraw::Line(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color) {
    lines_.push_back(DebugLine{from, to, color});
}

void DebugDraw::WireSphere(const glm::vec3& center, float radius, const glm::vec4& color) {
    spheres_.push_back(DebugSphere{center, radius, color, true});
}

void DebugDraw::SolidSphere(const glm::vec3& center, float radius, const glm::vec4& color) {
    spheres_.push_back(DebugSphere{center, radius, color, false});
}

void DebugDraw::Arrow(const glm::vec3& origin, const glm::vec3& direction, const glm::vec4& color,
                      float headLength, float headAngleDegrees) {
    arrows_.push_back(DebugArrow{origin, direction, color, headLength, headAngleDegrees});
}

void DebugDraw::Clear() {
    lines_.clear();
    spheres_.clear();
    arrows_.clear();
}

void DebugDraw::DrawGuides(const Scene& scene) {
    // Primitives added directly since the last pass are dropped too, so anything meant to show
    // beside the guides has to be added afterwards.
    Clear();
    for (const SceneObject* root : scene.Roots())
        DrawGuides(*root);
}

void DebugDraw::DrawGuides(const SceneObject& object) {
    // Returning here leaves out the children as well, so a whole inactive branch is skipped.
    if (!object.ActiveInHierarchy())
        return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (!component.Enabled())
            continue;
        try {
            // Caught for each component, so the loop goes on with the next one; what the guide had
            // added before it threw stays in the lists.
            component.OnDrawGuides();
        } catch (const std::exception& error) {
            ReportGuideFailure(object, error.what());
        } catch (...) {
            ReportGuideFailure(object, "an exception of unknown type");
        }
    }
    // Recursion depth equals the depth of the hierarchy.
    for (const Transform* child : object.GetTransform().Children())
        DrawGuides(child->Object());
}

std::vector<DebugLine> ArrowLines(const DebugArrow& arrow) {
    const glm::vec3 tip = arrow.origin + arrow.direction;
    std::vector<DebugLine> lines{DebugLine{arrow.origin, tip, arrow.color}};
    const float length = glm::length(arrow.direction);
    // Keeps the division below away from zero, and the second test also catches NaN, which the
    // first lets through.
    if (length <= 0.0f || !std::isfinite(length))
        return lines;
    const glm::vec3 forward = arrow.direction / length;
    glm::vec3 side;
    glm::vec3 lift;
    HeadAxes(forward, side, lift);
    const float angle = glm::radians(arrow.headAngleDegrees);
    // The strokes point back along the shaft, opened by the head angle to either side.
    for (const glm::vec3& axis : {lift, side}) {
        // For origin zero, direction (0, 0, 2) and the default head, side is x and lift is y. The
        // first stroke then runs from (0, 0, 2) to about (-0.086, 0, 1.765), and the next mirrors
        // it at x 0.086.
        lines.push_back(Stroke(tip, -forward, axis, angle, arrow));
        lines.push_back(Stroke(tip, -forward, axis, -angle, arrow));
    }
    return lines;
}

}  // namespace Engine
