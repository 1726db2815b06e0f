#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "support/test_world.h"

namespace PhysicsTesting {

/// Records the contact events its object receives as "Hook:otherName", and can act on them.
class ContactLog : public Engine::Component {
public:
    using Action = std::function<void(ContactLog&, Engine::Collider&)>;

    std::vector<std::string> events;
    std::vector<Engine::Collision> collisions;
    Action onEntered;

    int Count(const std::string& event) const {
        int count = 0;
        for (const auto& entry : events)
            count += entry == event ? 1 : 0;
        return count;
    }

    void OnTriggerEntered(Engine::Collider& other) override {
        events.push_back("Entered:" + other.Object().Name());
        if (onEntered)
            onEntered(*this, other);
    }
    void OnTriggerLeft(Engine::Collider& other) override {
        events.push_back("Left:" + other.Object().Name());
    }
    void OnCollisionBegan(Engine::Collision& collision) override {
        events.push_back("Began:" + collision.object->Name());
        collisions.push_back(collision);
    }
    void OnCollisionEnded(Engine::Collision& collision) override {
        events.push_back("Ended:" + collision.object->Name());
    }
};

/// A headless world with a PhysicsWorld, a fixed step of `step` seconds and helpers that
/// build bodies and colliders.
class PhysicsScene {
public:
    explicit PhysicsScene(float step = 0.02f) : physics(World().AddSystem<Engine::PhysicsWorld>()) {
        World().Time().FixedDeltaTime(step);
        step_ = step;
    }

    Engine::World& World() { return test.World(); }

    /// Runs `count` frames of exactly one fixed step each.
    void Steps(int count) { test.Step(count, step_); }
    /// Runs frames of one fixed step until `seconds` of simulation have passed.
    void StepFor(float seconds) { Steps(static_cast<int>(seconds / step_ + 0.5f)); }

    Engine::SceneObject& Object(const std::string& name, const glm::vec3& position, int layer = 0) {
        Engine::SceneObject& object = test.Create(name);
        object.GetTransform().Position(position);
        object.Layer(layer);
        return object;
    }
    Engine::Collider& Box(Engine::SceneObject& object, const glm::vec3& size,
                          bool trigger = false) {
        auto& collider = object.AddComponent<Engine::Collider>();
        collider.SetBox(size);
        collider.isTrigger = trigger;
        return collider;
    }
    Engine::Collider& Sphere(Engine::SceneObject& object, float radius, bool trigger = false) {
        auto& collider = object.AddComponent<Engine::Collider>();
        collider.SetSphere(radius);
        collider.isTrigger = trigger;
        return collider;
    }
    Engine::Collider& Capsule(Engine::SceneObject& object, float radius, float height) {
        auto& collider = object.AddComponent<Engine::Collider>();
        collider.SetCapsule(radius, height);
        return collider;
    }
    /// A static box of 20 x 1 x 20 whose top face is at y = 0.
    Engine::SceneObject& Ground(int layer = 0) {
        Engine::SceneObject& ground = Object("Ground", glm::vec3(0.0f, -0.5f, 0.0f), layer);
        Box(ground, glm::vec3(20.0f, 1.0f, 20.0f));
        return ground;
    }
    ContactLog& Log(Engine::SceneObject& object) { return object.AddComponent<ContactLog>(); }

    TestSupport::TestWorld test;
    Engine::PhysicsWorld& physics;

private:
    float step_ = 0.02f;
};

}  // namespace PhysicsTesting
