#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"

class btCollisionShape;
class btCompoundShape;
class btCollisionObject;
class btRigidBody;
class btDefaultMotionState;

namespace Engine {

class Body;
struct BodyEntry;

/// What a collider's Bullet shape was built from; a change rebuilds the shape.
struct ShapeKey {
    ColliderShape shape = ColliderShape::BOX;
    glm::vec3 size{0.0f};
    float radius = 0.0f;
    float height = 0.0f;
    int axis = 1;
    bool trigger = false;

    bool operator==(const ShapeKey&) const = default;
};

/// Marks which of our entries a Bullet object's user pointer holds.
enum class EntryKind { COLLIDER = 1, BODY = 2 };

/// A collider's side of the simulation. A solid collider with a body is a child of the body's
/// compound shape; a static or trigger collider is a Bullet object of its own.
struct ColliderEntry {
    Collider* collider = nullptr;
    Ref<Collider> ref;
    std::uint64_t serial = 0;
    BodyEntry* body = nullptr;
    bool built = false;
    ShapeKey key;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    int layer = 0;
    Pose pose;  // last world pose pushed (own object) or child pose in the body (compound)
    bool Standalone() const { return !body || key.trigger; }
};

/// A body's side of the simulation: one rigid body whose compound holds its solid colliders.
struct BodyEntry {
    Body* body = nullptr;
    Ref<Body> ref;
    std::uint64_t serial = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<ColliderEntry*> children;  // in compound child order
    bool rebuild = true;
    bool inWorld = false;
    Pose pose;  // last world pose pushed to or read from the simulation
    // The velocity going into the step: the one a collision reports, before the solver acts.
    glm::vec3 velocityBeforeStep{0.0f};

    // Settings applied last; a change re-adds the rigid body.
    float mass = -1.0f;
    bool kinematic = false;
    bool gravity = true;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    glm::bvec3 frozen{false};
    bool awake = false;
    int layer = -1;
};

}  // namespace Engine
