#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace Engine {

class Scene;
class Template;
class World;

/// A node of the scene graph: a name, a tag, a layer, an active flag, a transform and an ordered
/// list of components. Objects are made by Scene::CreateObject or Scene::Clone and owned by
/// their scene; hold them across frames through Ref<SceneObject>.
class SceneObject : public RefTarget {
public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void Name(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void Tag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    /// Throws std::out_of_range outside 0..31.
    void Layer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    /// Runs the enable or disable steps of this object and its descendants when the change is
    /// real (see engine/README.md for the order).
    void SetActive(bool active);
    /// Active itself and every ancestor active.
    bool ActiveInHierarchy() const;

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Engine::Scene& Scene() const { return *scene_; }
    Engine::World& World() const;
    /// Set by World::KeepAcrossLoads on the root of a tree that survives scene loads.
    bool KeptAcrossLoads() const { return keptAcrossLoads_; }
    /// The template this object's tree was cloned from, on the clone's root; else nullptr.
    const Template* SourceTemplate() const { return source_; }

    /// Adds a component at the end of the list. On a live object its OnCreate and OnEnabled
    /// run before this returns, and its OnStart before its first update.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    /// The first component that is a T (a class or an interface), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get()))
                return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get()))
                found.push_back(typed);
        }
        return found;
    }
    /// Searches this object, then its descendants depth first; inactive objects are skipped
    /// unless `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    /// Searches this object, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    std::size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(std::size_t index) const;

private:
    friend class Lifecycle;
    friend class Scene;
    friend class Transform;
    friend class World;

    SceneObject(Engine::Scene& scene, std::string name);
    void Attach(std::unique_ptr<Component> component);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool live_ = false;  // systems were told it is active
    bool destroyPending_ = false;
    bool keptAcrossLoads_ = false;
    Engine::Scene* scene_;
    const Template* source_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy())
        return nullptr;
    if (T* found = GetComponent<T>())
        return found;
    for (const Transform* child : transform_.Children()) {
        if (T* found = child->Object().GetComponentInChildren<T>(includeInactive))
            return found;
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* at = &transform_; at; at = at->Parent()) {
        const SceneObject& object = at->Object();
        if (!includeInactive && !object.ActiveInHierarchy())
            continue;
        if (T* found = object.GetComponent<T>())
            return found;
    }
    return nullptr;
}

}  // namespace Engine
