#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class Component;
class SceneObject;
class Template;
class Transform;
class World;

/// A named container of scene objects, made by World::CreateScene or by loading a scene of the
/// build list. Objects built before World::StartScene wait; starting runs every creation step
/// before any first-frame step. A scene replaced by a load is left empty and unloaded: the
/// object stays valid (so a held Scene& never dangles) but takes no new objects.
class Scene {
public:
    Scene(Engine::World& world, std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Engine::World& World() const { return world_; }
    bool Started() const { return started_; }
    /// Its index in the world's build list, or -1 for a scene made by World::CreateScene.
    int BuildIndex() const { return buildIndex_; }
    /// True once a scene load has replaced it.
    bool Unloaded() const { return unloaded_; }

    /// A new active object, as the last child of `parent` (which may be in another scene: the
    /// object then belongs to that one) or as the last root. Throws std::logic_error when the
    /// scene has been unloaded.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Builds `source`'s tree at the given world position and rotation (scale as authored),
    /// then runs its creation and enable steps before returning.
    SceneObject& Clone(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                       Transform* parent = nullptr);
    /// Builds `source`'s tree with its authored local pose under `parent`.
    SceneObject& Clone(const Template& source, Transform* parent = nullptr);

    /// Destroys at the end of the frame, with the object's descendants.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    /// The first object named `name`, depth first from the roots in order; nullptr when none.
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    /// The root objects in sibling order.
    std::vector<SceneObject*> Roots() const;
    std::size_t ObjectCount() const { return objects_.size(); }

private:
    friend class Lifecycle;
    friend class Transform;
    friend class World;

    SceneObject& Instantiate(const Template& source, Transform* parent,
                             const std::function<void(Transform&)>& place);
    SceneObject& Build(const Template& source, Transform* parent);
    std::unique_ptr<SceneObject> Release(SceneObject& object);
    void Adopt(std::unique_ptr<SceneObject> object);

    Engine::World& world_;
    std::string name_;
    int buildIndex_;
    bool started_ = false;
    bool unloaded_ = false;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Transform*> roots_;
};

}  // namespace Engine
