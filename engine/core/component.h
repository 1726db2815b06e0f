#pragma once

#include <cstdint>

#include "engine/core/ref.h"

namespace Engine {

class Collider;
struct Collision;
class Scene;
class SceneObject;
class Transform;
class World;

/// A behaviour attached to a scene object. The engine calls the hooks below at fixed moments
/// (see engine/README.md for the order); every hook has an empty default. A component is made
/// with AddComponent; its object and world are reachable from OnCreate on, not in its constructor.
class Component : public RefTarget {
public:
    Component() = default;
    virtual ~Component();

    /// Once, when its object is first active in a started scene.
    virtual void OnCreate() {}
    virtual void OnEnabled() {}
    /// Once, before its first OnUpdate (and before its first OnPhysicsStep).
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    /// Every frame after every OnUpdate and the tweens.
    virtual void OnAfterUpdate() {}
    /// Every fixed step, before the physics step.
    virtual void OnPhysicsStep() {}
    virtual void OnTriggerEntered(Collider& other) { (void)other; }
    virtual void OnTriggerLeft(Collider& other) { (void)other; }
    virtual void OnCollisionBegan(Collision& collision) { (void)collision; }
    virtual void OnCollisionEnded(Collision& collision) { (void)collision; }
    virtual void OnDisabled() {}
    /// At the end of the frame of its Destroy (or when its world ends), if OnCreate ran.
    virtual void OnDestroyed() {}
    virtual void OnPauseChanged(bool paused) { (void)paused; }

    /// Editor moments: plain calls made by tests and the debug view, never by the frame.
    virtual void OnEdited() {}
    virtual void OnReset() {}
    virtual void OnDrawGuides() {}

    bool Enabled() const { return enabled_; }
    /// Runs OnEnabled or OnDisabled when the change is real and the object is active.
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// The object it is attached to; throws std::logic_error before AddComponent has attached it.
    SceneObject& Object() const;
    Transform& GetTransform() const;
    Engine::Scene& Scene() const;
    Engine::World& World() const;

private:
    friend class Lifecycle;
    friend class SceneObject;

    SceneObject* object_ = nullptr;
    std::uint64_t sequence_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;  // OnEnabled ran without a matching OnDisabled
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    bool destroyedCalled_ = false;
};

}  // namespace Engine
