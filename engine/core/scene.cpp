/*
 * Owns scene objects in a flat list, while the hierarchy runs through the root list and the
 * transforms' child lists. Every new object passes through CreateObject, which stores it, attaches
 * it and hands it to the lifecycle. Cloning wraps that path in a build bracket so that steps wait
 * for the finished tree. Release and Adopt hand ownership of a single object from one scene to
 * another.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/core/world.h"

namespace Engine {

namespace {

// Tests an object before its children and finishes its subtree before the next sibling. Active
// flags are not consulted, so inactive objects are found too.
template <class Match>
SceneObject* FindDepthFirst(const std::vector<Transform*>& level, const Match& match) {
    for (Transform* transform : level) {
        if (match(transform->Object()))
            return &transform->Object();
        if (SceneObject* found = FindDepthFirst(transform->Children(), match))
            return found;
    }
    return nullptr;
}

void ApplyPose(Transform& transform, const Pose& pose) {
    transform.LocalPosition(pose.position);
    transform.LocalRotation(pose.rotation);
    transform.LocalScale(pose.scale);
}

}  // namespace

Scene::Scene(Engine::World& world, std::string name, int buildIndex)
    : world_(world), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    // The parent's scene takes over before the unloaded check, so the check applies to the scene
    // that would really own the object.
    if (parent && &parent->Object().Scene() != this)
        return parent->Object().Scene().CreateObject(std::move(name), parent);
    if (unloaded_)
        throw std::logic_error("Scene \"" + name_ + "\" has been unloaded; \"" + name +
                               "\" cannot be made in it");
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject& object = *owned;
    // The scene must own the object before Sync, which may run steps that look it up or count it.
    // The list holds pointers, so the reference survives later growth.
    objects_.push_back(std::move(owned));
    object.transform_.Attach(parent);
    world_.lifecycle_.Sync(object);
    return object;
}

SceneObject& Scene::Clone(const Template& source, const glm::vec3& position,
                          const glm::quat& rotation, Transform* parent) {
    // Runs after Build has applied the authored pose, so world position and rotation override it
    // while the authored scale stays.
    return Instantiate(source, parent, [&](Transform& transform) {
        transform.Position(position);
        transform.Rotation(rotation);
    });
}

SceneObject& Scene::Clone(const Template& source, Transform* parent) {
    return Instantiate(source, parent, [](Transform&) {});
}

SceneObject& Scene::Instantiate(const Template& source, Transform* parent,
                                const std::function<void(Transform&)>& place) {
    Lifecycle& lifecycle = world_.lifecycle_;
    // Builds nest: a Clone called from inside a builder only raises the depth, and its steps wait
    // for the outermost EndBuild.
    lifecycle.BeginBuild();
    SceneObject* root = nullptr;
    try {
        root = &Build(source, parent);
        place(root->transform_);
    } catch (...) {
        // The depth must drop on failure as well, or the steps of later objects would stay
        // deferred.
        lifecycle.EndBuild();
        throw;
    }
    // The creation and enable steps of the whole tree run here, before Clone returns.
    lifecycle.EndBuild();
    return *root;
}

SceneObject& Scene::Build(const Template& source, Transform* parent) {
    // The build bracket defers the Sync inside CreateObject, so the flag, pose and components
    // below are in place before a step can see the object.
    SceneObject& root = CreateObject(source.Name(), parent);
    root.source_ = &source;
    // Written directly because SetActive would ask for another Sync.
    root.activeSelf_ = source.RootActive();
    ApplyPose(root.transform_, source.RootPose());
    try {
        source.Build(root);
    } catch (...) {
        // A half-built clone must never run a step: it is destroyed unseen.
        world_.lifecycle_.MarkForDestroy(root);
        throw;
    }
    return root;
}

void Scene::Destroy(SceneObject& object) {
    world_.Destroy(object);
}

void Scene::Destroy(Component& component) {
    world_.Destroy(component);
}

SceneObject* Scene::Find(std::string_view name) const {
    return FindDepthFirst(roots_, [&](const SceneObject& object) { return object.Name() == name; });
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    return FindDepthFirst(roots_, [&](const SceneObject& object) { return object.Tag() == tag; });
}

std::vector<SceneObject*> Scene::Roots() const {
    // A fresh list, so the caller can reparent or create roots while walking it.
    std::vector<SceneObject*> roots;
    roots.reserve(roots_.size());
    for (Transform* root : roots_)
        roots.push_back(&root->Object());
    return roots;
}

// The object must belong to this scene, as the search result is used unchecked. Only this one
// object moves: its descendants and the root list are left to the caller.
std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const auto& owned) { return owned.get() == &object; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

}  // namespace Engine
