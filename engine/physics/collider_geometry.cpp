/*
 * Turns a collider's fields and its Transform chain into what a simulation shape needs: dimensions
 * in world units, a world pose, and a pose relative to a body. Dimensions pass through Extent, so
 * bad scene data still gives a positive, finite size.
 */
#include "engine/physics/collider_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace Engine {
namespace {

float Extent(float value) {
    const float magnitude = std::fabs(value);
    // The finite test comes first because NaN would not compare sensibly in std::max. A size of -2
    // becomes 2, while 0, NaN and infinity become kMinShapeExtent.
    return std::isfinite(magnitude) ? std::max(magnitude, kMinShapeExtent) : kMinShapeExtent;
}

float MaxOf(const glm::vec3& v) {
    return std::max({v.x, v.y, v.z});
}

}  // namespace

ColliderFields FieldsOf(const Collider& collider) {
    return ColliderFields{collider.shape,  collider.size, collider.centre,   collider.radius,
                          collider.height, collider.axis, collider.isTrigger};
}

ShapeKey ShapeKeyOf(const Collider& collider) {
    const glm::vec3 scale = glm::abs(collider.GetTransform().LossyScale());
    ShapeKey key;
    key.shape = collider.shape;
    key.trigger = collider.isTrigger;
    // The axis indexes a glm vector below, so it must stay within 0..2; an axis of 7 acts as 2.
    key.axis = std::clamp(collider.axis, 0, 2);
    switch (collider.shape) {
        case ColliderShape::BOX:
            key.size =
                glm::vec3(Extent(collider.size.x * scale.x), Extent(collider.size.y * scale.y),
                          Extent(collider.size.z * scale.z));
            break;
        case ColliderShape::SPHERE:
            // A sphere cannot stretch, so the largest scale wins: radius 0.5 under scale (1, 3, 2)
            // gives 1.5.
            key.radius = Extent(collider.radius * MaxOf(scale));
            break;
        case ColliderShape::CAPSULE: {
            glm::vec3 radial = scale;
            // Zeroing the component along the axis leaves only the two cross axes to choose the
            // radius.
            radial[key.axis] = 0.0f;
            key.radius = Extent(collider.radius * MaxOf(radial));
            // The height includes both caps and so cannot fall below two radii. Radius 0.5 and
            // height 2 along y under scale (3, 1, 1) give radius 1.5 and height 3.
            key.height = std::max(Extent(collider.height * scale[key.axis]), 2.0f * key.radius);
            break;
        }
    }
    return key;
}

Pose WorldShapePose(const Collider& collider) {
    const Transform& transform = collider.GetTransform();
    const glm::quat rotation = transform.Rotation();
    const glm::vec3 offset = rotation * (collider.centre * transform.LossyScale());
    return Pose{transform.Position() + offset, rotation};
}

Pose PoseInBody(const Collider& collider, const Transform& bodyFrame) {
    glm::vec3 position = collider.centre;
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    const Transform* at = &collider.GetTransform();
    // Each pass carries the pose from one object's frame into its parent's: scale, then rotate,
    // then translate. When the collider sits on the body's own object no pass runs, and the pose
    // is just its centre, unrotated.
    for (; at && at != &bodyFrame; at = at->Parent()) {
        position = at->LocalPosition() + at->LocalRotation() * (at->LocalScale() * position);
        rotation = at->LocalRotation() * rotation;
    }
    // The loop stops before the body's own transform. Its scale is applied here, while its
    // position and rotation stay out because the result is relative to them.
    position *= bodyFrame.LossyScale();
    return Pose{position, glm::normalize(rotation)};
}

}  // namespace Engine
