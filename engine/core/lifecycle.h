#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace Engine {

class World;

/// The world's bookkeeping of component moments: which creation, enable and disable steps are
/// due, which first-frame steps wait, and what is to be destroyed at the end of the frame.
/// Engine-internal: game code uses SceneObject, Component, Scene and World.
class Lifecycle {
public:
    explicit Lifecycle(World& world) : world_(world) {}
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    void Register(Component& component);
    /// Brings the object and its descendants in line with their flags: runs due creation,
    /// enable and disable steps, the object's own components first, then children depth first.
    void Sync(SceneObject& object);
    void Sync(Component& component);

    /// While building (a Clone), steps wait until the outermost build ends.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    void MarkForDestroy(SceneObject& object);
    void MarkForDestroy(Component& component);
    void RunPendingStarts();
    void DestroyPending();
    /// Empties `scene` for a scene load: roots kept across loads move to `keep` as they are,
    /// every other object runs its disable and destroy steps and is freed. The scene then takes
    /// no new objects.
    void Unload(Scene& scene, Scene& keep);
    /// Destroys every object of every scene; no creation step runs afterwards.
    void DestroyAll();
    void BroadcastPause(bool paused);

    /// Calls `call` on every started, enabled component of an active object, in creation order.
    /// Components added meanwhile wait for the next moment.
    template <class F>
    void ForEachRunning(const char* hook, F&& call) {
        const std::size_t count = components_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component& component = *components_[i];
            if (Running(component))
                Invoke(component, hook, [&] { call(component); });
        }
    }

    /// Runs one hook; an exception is logged with the object's name and ends that hook only.
    template <class F>
    static void Invoke(Component& component, const char* hook, F&& call) {
        try {
            call();
        } catch (const std::exception& error) {
            ReportFailure(component, hook, error.what());
        } catch (...) {
            ReportFailure(component, hook, "an exception of unknown type");
        }
    }

    std::size_t ComponentCount() const { return components_.size(); }

private:
    static void ReportFailure(Component& component, const char* hook, std::string_view what);
    static bool Running(const Component& component) {
        return component.started_ && component.live_ && !component.destroyPending_ &&
               !component.object_->destroyPending_;
    }
    bool ObjectLive(const SceneObject& object) const;
    void SyncTree(SceneObject& object);
    void SyncOne(Component& component);
    void UpdateObjectLive(SceneObject& object);
    void QueueStart(Component& component);
    void DestroyNow(SceneObject& root);
    void DestroyNow(Component& component);
    void CallDestroyed(SceneObject& object);
    void Free(SceneObject& root);
    static void MoveRoot(SceneObject& root, Scene& to);
    void Forget(const std::unordered_set<const Component*>& dying);

    World& world_;
    std::vector<Component*> components_;  // creation order
    std::vector<Component*> pendingStarts_;
    std::vector<Ref<SceneObject>> deferredSyncs_;
    std::vector<Ref<SceneObject>> objectsToDestroy_;
    std::vector<Ref<Component>> componentsToDestroy_;
    std::uint64_t nextSequence_ = 1;
    int buildDepth_ = 0;
    bool ending_ = false;
};

}  // namespace Engine
