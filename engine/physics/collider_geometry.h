#pragma once

#include "engine/physics/bullet_convert.h"
#include "engine/physics/bullet_entries.h"

namespace Engine {

class Collider;
class Transform;

/// The smallest extent a shape is given, so that a zero, negative or non-finite size taken from
/// scene data still makes a valid shape.
inline constexpr float kMinShapeExtent = 1e-4f;

/// The fields of the collider that its shape and pose are made from.
ColliderFields FieldsOf(const Collider& collider);
/// The collider's shape in world units: its dimensions times its object's world scale.
ShapeKey ShapeKeyOf(const Collider& collider);
/// The world pose of the collider's shape centre.
Pose WorldShapePose(const Collider& collider);
/// The shape centre's pose in the frame of `bodyFrame` (an ancestor, or the collider's own
/// object), taken from local poses only, so that it stays exactly the same while they do.
Pose PoseInBody(const Collider& collider, const Transform& bodyFrame);

}  // namespace Engine
