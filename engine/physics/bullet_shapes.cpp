/*
 * Turns a ShapeKey into a new Bullet shape that the caller owns, converting full sizes to the
 * measures Bullet expects.
 */
#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet_scene.h"
#include "engine/physics/collider_geometry.h"

namespace Engine {

std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& key) {
    switch (key.shape) {
        case ColliderShape::BOX:
            // Bullet takes half extents: a size of (2, 4, 6) becomes (1, 2, 3).
            return std::make_unique<btBoxShape>(ToBullet(key.size * 0.5f));
        case ColliderShape::SPHERE:
            return std::make_unique<btSphereShape>(key.radius);
        case ColliderShape::CAPSULE: {
            // Bullet's capsule height is the straight part only, between the two caps.
            const float straight = key.height - 2.0f * key.radius;
            if (key.axis == 0)
                return std::make_unique<btCapsuleShapeX>(key.radius, straight);
            if (key.axis == 2)
                return std::make_unique<btCapsuleShapeZ>(key.radius, straight);
            // Axes other than 0 and 2 mean Y. Height 2 with radius 0.5 leaves a straight part of
            // 1.
            return std::make_unique<btCapsuleShape>(key.radius, straight);
        }
    }
    return std::make_unique<btSphereShape>(kMinShapeExtent);
}

}  // namespace Engine
