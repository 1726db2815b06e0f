#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/pose_watch.h"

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

/// A collider's own fields, as last synced; a change sends it down the full sync.
struct ColliderFields {
    ColliderShape shape = ColliderShape::BOX;
    glm::vec3 size{0.0f};
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
    float height = 0.0f;
    int axis = 1;
    bool trigger = false;

    bool operator==(const ColliderFields&) const = default;
};

/// Marks which of our entries a Bullet object's user pointer holds.
enum class EntryKind { COLLIDER = 1, BODY = 2 };

/// A collider's side of the simulation. A solid collider with a body is a child of the body's
/// compound shape (or the body's own shape, when it is the only one); a static or trigger
/// collider is a Bullet object of its own.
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
    // What the last full sync saw: while all of it holds, the entry is up to date.
    PoseWatch watch;
    ColliderFields fields;
    bool Standalone() const { return !body || key.trigger; }
};

/// What the step's contact tracking keeps of a touching pair: plain pointers, valid because a
/// collider that leaves is forgotten by the tracker first; handles are made only for changes.
using TouchRecord = BasicContactRecord<const ColliderEntry*>;

/// A body's side of the simulation: one rigid body whose compound holds its solid colliders.
/// A body with one solid collider that sits at its origin, or one that never turns, skips the
/// compound: the rigid body takes the collider's shape and stands where the shape's centre is,
/// `offset` from the body's pose. The compound still holds the child, for the inertia.
struct BodyEntry {
    Body* body = nullptr;
    Ref<Body> ref;
    std::uint64_t serial = 0;
    std::unique_ptr<btCompoundShape> compound;
    // Only kinematic bodies use it: Bullet reads their target pose from it.
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<ColliderEntry*> children;  // in compound child order
    bool rebuild = true;
    bool inWorld = false;
    bool direct = false;
    bool shifted = false;  // direct, with an offset other than identity
    btTransform offset = btTransform::getIdentity();
    btTransform offsetInverse = btTransform::getIdentity();
    // Whether the rigid body has been put where the Transform is since it was (re)built.
    bool placed = false;
    Pose pose;  // the body's pose as the simulation holds it, as last pushed or read
    btTransform simTransform = btTransform::getIdentity();  // the rigid body's, then
    PoseWatch watch;  // the Transform's chain as of that moment
    // The velocity going into the step: the one a collision reports, before the solver acts.
    glm::vec3 velocityBeforeStep{0.0f};

    // Settings applied last; a change re-adds the rigid body.
    float mass = -1.0f;
    bool kinematic = false;
    bool gravity = true;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    glm::bvec3 frozen{false};
    glm::bvec3 frozenPosition{false};
    bool awake = false;
    int layer = -1;
};

}  // namespace Engine
