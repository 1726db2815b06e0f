#include "engine/core/lifecycle.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/scene.h"
#include "engine/core/scratch_list.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace Engine {

namespace {

void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children())
        CollectSubtree(child->Object(), out);
}

// Hooks may reparent children while a walk is under way; the walk goes over a copy of the list.
class ChildrenOf {
public:
    explicit ChildrenOf(SceneObject& object) {
        const std::vector<Transform*>& children = object.GetTransform().Children();
        copy_->assign(children.begin(), children.end());
    }
    auto begin() { return copy_->begin(); }
    auto end() { return copy_->end(); }

private:
    ScratchList<Transform*> copy_;
};

}  // namespace

void Lifecycle::ReportFailure(Component& component, const char* hook, std::string_view what) {
    const std::string name = component.object_ ? component.object_->Name() : "(no object)";
    Log::Error("Exception in " + std::string(hook) + " of a component on \"" + name +
               "\": " + std::string(what));
}

void Lifecycle::Register(Component& component) {
    component.sequence_ = nextSequence_++;
    components_.push_back(&component);
}

bool Lifecycle::ObjectLive(const SceneObject& object) const {
    return !ending_ && !object.destroyPending_ && object.Scene().Started() &&
           object.ActiveInHierarchy();
}

void Lifecycle::Sync(SceneObject& object) {
    if (buildDepth_ > 0) {
        deferredSyncs_.push_back(Ref(object));
        return;
    }
    SyncTree(object);
}

void Lifecycle::Sync(Component& component) {
    if (buildDepth_ > 0) {
        deferredSyncs_.push_back(Ref(*component.object_));
        return;
    }
    SyncOne(component);
}

void Lifecycle::EndBuild() {
    if (--buildDepth_ > 0)
        return;
    const std::vector<Ref<SceneObject>> due = std::exchange(deferredSyncs_, {});
    for (const Ref<SceneObject>& object : due) {
        if (object)
            SyncTree(*object);
    }
}

void Lifecycle::SyncTree(SceneObject& object) {
    // Index loop: a hook may add components to this object, which its own Sync handles.
    for (std::size_t i = 0; i < object.components_.size(); ++i)
        SyncOne(*object.components_[i]);
    UpdateObjectLive(object);
    for (Transform* child : ChildrenOf(object))
        SyncTree(child->Object());
}

void Lifecycle::SyncOne(Component& component) {
    if (component.destroyedCalled_)
        return;
    SceneObject& object = *component.object_;
    if (!component.created_ && ObjectLive(object)) {
        component.created_ = true;
        Invoke(component, "OnCreate", [&] { component.OnCreate(); });
    }
    // Re-read every flag: the creation step may have changed any of them.
    const bool live = component.created_ && component.enabled_ && !component.destroyPending_ &&
                      ObjectLive(object);
    if (live && !component.live_) {
        component.live_ = true;
        Invoke(component, "OnEnabled", [&] { component.OnEnabled(); });
        QueueStart(component);
    } else if (!live && component.live_) {
        component.live_ = false;
        Invoke(component, "OnDisabled", [&] { component.OnDisabled(); });
    }
}

void Lifecycle::UpdateObjectLive(SceneObject& object) {
    const bool live = ObjectLive(object);
    if (live == object.live_)
        return;
    object.live_ = live;
    if (live)
        world_.ForEachSystem("OnObjectActivated",
                             [&](WorldSystem& system) { system.OnObjectActivated(object); });
    else
        world_.ForEachSystem("OnObjectDeactivated",
                             [&](WorldSystem& system) { system.OnObjectDeactivated(object); });
}

void Lifecycle::QueueStart(Component& component) {
    if (component.started_ || component.startQueued_)
        return;
    component.startQueued_ = true;
    pendingStarts_.push_back(&component);
}

void Lifecycle::RunPendingStarts() {
    // OnStart may enable further components; they start in this same call.
    while (!pendingStarts_.empty()) {
        // The queue is copied into a lent list and emptied, both keeping their storage; every
        // component is queued once, so its creation number orders the batch without a stable sort
        // (which would take a buffer from the heap).
        ScratchList<Component*> batch;
        batch->assign(pendingStarts_.begin(), pendingStarts_.end());
        pendingStarts_.clear();
        std::sort(batch->begin(), batch->end(), [](const Component* a, const Component* b) {
            return a->sequence_ < b->sequence_;
        });
        for (Component* component : *batch) {
            component->startQueued_ = false;
            if (component->started_ || !component->live_ || component->destroyPending_ ||
                component->object_->destroyPending_)
                continue;  // queued again when it is next enabled
            component->started_ = true;
            Invoke(*component, "OnStart", [&] { component->OnStart(); });
        }
    }
}

void Lifecycle::BroadcastPause(bool paused) {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *components_[i];
        if (component.live_ && !component.destroyPending_)
            Invoke(component, "OnPauseChanged", [&] { component.OnPauseChanged(paused); });
    }
}

void Lifecycle::MarkForDestroy(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    for (SceneObject* member : subtree) {
        if (member->destroyPending_)
            continue;
        member->destroyPending_ = true;
        objectsToDestroy_.push_back(Ref(*member));
    }
}

void Lifecycle::MarkForDestroy(Component& component) {
    if (component.destroyPending_)
        return;
    component.destroyPending_ = true;
    componentsToDestroy_.push_back(Ref(component));
}

void Lifecycle::DestroyPending() {
    // OnDestroyed may destroy more; those go in the same frame.
    while (!objectsToDestroy_.empty() || !componentsToDestroy_.empty()) {
        const auto objects = std::exchange(objectsToDestroy_, {});
        const auto components = std::exchange(componentsToDestroy_, {});
        for (const Ref<SceneObject>& object : objects) {
            if (object)
                DestroyNow(*object);
        }
        for (const Ref<Component>& component : components) {
            if (component)
                DestroyNow(*component);
        }
    }
}

void Lifecycle::DestroyNow(SceneObject& root) {
    MarkForDestroy(root);  // children added since the Destroy call go too
    SyncTree(root);
    CallDestroyed(root);
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    for (SceneObject* object : subtree)
        world_.ForEachSystem("OnObjectDestroyed",
                             [&](WorldSystem& system) { system.OnObjectDestroyed(*object); });
    Free(root);
}

void Lifecycle::CallDestroyed(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (!component.created_ || component.destroyedCalled_)
            continue;
        component.destroyedCalled_ = true;
        Invoke(component, "OnDestroyed", [&] { component.OnDestroyed(); });
    }
    for (Transform* child : ChildrenOf(object))
        CallDestroyed(child->Object());
}

void Lifecycle::Free(SceneObject& root) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    std::unordered_set<const Component*> dying;
    for (SceneObject* object : subtree) {
        for (const auto& component : object->components_) {
            dying.insert(component.get());
            component->MarkGone();
        }
        object->MarkGone();
    }
    Forget(dying);
    root.transform_.Detach();
    // Move the owners out first: destructors of components may still call into the scene.
    Scene& scene = root.Scene();
    std::vector<std::unique_ptr<SceneObject>> freed;
    freed.reserve(subtree.size());
    for (SceneObject* object : subtree)
        freed.push_back(scene.Release(*object));
}

void Lifecycle::DestroyNow(Component& component) {
    SyncOne(component);
    if (component.created_ && !component.destroyedCalled_) {
        component.destroyedCalled_ = true;
        Invoke(component, "OnDestroyed", [&] { component.OnDestroyed(); });
    }
    component.MarkGone();
    Forget({&component});
    auto& owned = component.object_->components_;
    auto it = std::find_if(owned.begin(), owned.end(),
                           [&](const auto& entry) { return entry.get() == &component; });
    std::unique_ptr<Component> freed = std::move(*it);
    owned.erase(it);
}

void Lifecycle::Forget(const std::unordered_set<const Component*>& dying) {
    auto isDying = [&](const Component* component) { return dying.contains(component); };
    std::erase_if(components_, isDying);
    std::erase_if(pendingStarts_, isDying);
}

void Lifecycle::Unload(Scene& scene, Scene& keep) {
    for (SceneObject* root : scene.Roots()) {
        if (root->KeptAcrossLoads() && !root->destroyPending_)
            MoveRoot(*root, keep);
    }
    // From here on nothing new is made in the scene and nothing of it wakes up again.
    scene.unloaded_ = true;
    scene.started_ = false;
    for (SceneObject* root : scene.Roots())
        MarkForDestroy(*root);
    DestroyPending();
    // Only a hook that moved objects in from elsewhere can leave any; they go without steps.
    for (SceneObject* root : scene.Roots())
        Free(*root);
}

void Lifecycle::MoveRoot(SceneObject& root, Scene& to) {
    Transform& transform = root.transform_;
    Scene& from = root.Scene();
    transform.Detach();
    transform.MoveToScene(from, to);
    transform.Attach(nullptr);
}

void Lifecycle::DestroyAll() {
    ending_ = true;
    // Objects made by OnDestroyed get no steps (ending_), so a second pass ends it.
    for (int pass = 0; pass < 4; ++pass) {
        bool any = false;
        for (const auto& scene : world_.scenes_) {
            for (SceneObject* root : scene->Roots()) {
                MarkForDestroy(*root);
                any = true;
            }
        }
        if (!any)
            return;
        DestroyPending();
    }
    // Whatever is still made during teardown is freed without steps; its Refs still turn false.
    for (const auto& scene : world_.scenes_) {
        for (SceneObject* root : scene->Roots())
            Free(*root);
    }
}

}  // namespace Engine
