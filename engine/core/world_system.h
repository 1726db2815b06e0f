#pragma once

namespace Engine {

class SceneObject;
class World;

/// A pluggable part of the world's frame (physics, input, audio, rendering). Hooks run in the
/// order systems were added; an exception from one is logged and ends that hook only.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;

    Engine::World& World() const { return *world_; }

    /// First thing in a frame: read input.
    virtual void OnFrameBegin() {}
    /// Each fixed step, before the components' OnPhysicsStep.
    virtual void OnBeforeFixedStep() {}
    /// Each fixed step, after the components' OnPhysicsStep: advance the simulation.
    virtual void OnFixedStep(float seconds) { (void)seconds; }
    /// Each fixed step, after OnFixedStep: deliver what the step found.
    virtual void OnAfterFixedStep() {}
    /// After the components' OnUpdate and the tweens, before their OnAfterUpdate.
    virtual void OnUpdate() {}
    /// Last thing in a frame, after deferred destruction: draw.
    virtual void OnFrameEnd() {}
    /// An object became, or stopped being, active in a started scene.
    virtual void OnObjectActivated(SceneObject& object) { (void)object; }
    virtual void OnObjectDeactivated(SceneObject& object) { (void)object; }
    /// An object is about to be freed (its components' OnDestroyed have run).
    virtual void OnObjectDestroyed(SceneObject& object) { (void)object; }
    virtual void OnPauseChanged(bool paused) { (void)paused; }

private:
    friend class World;
    Engine::World* world_ = nullptr;
};

}  // namespace Engine
