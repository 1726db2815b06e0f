#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ref.h"

namespace Engine {

class Scene;
class SceneObject;

/// The place of a scene object: its parent, its ordered children and its pose relative to the
/// parent. World space is right-handed with y up; an object's forward is its +z, right +x, up +y.
/// A transform lives and dies with its object, so a Ref<Transform> is valid exactly as long.
class Transform : public RefTarget {
public:
    explicit Transform(SceneObject& owner);

    SceneObject& Object() const { return owner_; }

    Transform* Parent() const { return parent_; }
    /// Moves this object under `parent` (nullptr: a root of the parent-less scene it is in), as
    /// the last child. With `keepWorldPose` the world position, rotation and (as far as a scale
    /// can) scale stay; otherwise the local pose stays. Moving under a parent in another scene
    /// moves the whole subtree into that scene. Throws std::invalid_argument for a cycle.
    void SetParent(Transform* parent, bool keepWorldPose = true);

    const std::vector<Transform*>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    /// Throws std::out_of_range for a bad index.
    Transform& Child(std::size_t index) const;
    /// The first descendant (depth first, in sibling order) named `name`; a path "a/b/c" walks
    /// direct children instead. nullptr when none.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;

    /// Position among its siblings (or among its scene's roots).
    std::size_t SiblingIndex() const;
    /// Clamped to the last position.
    void SiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SiblingIndex(0); }
    void SetAsLastSibling();

    const glm::vec3& LocalPosition() const { return localPosition_; }
    void LocalPosition(const glm::vec3& position) {
        localPosition_ = position;
        ++version_;
    }
    const glm::quat& LocalRotation() const { return localRotation_; }
    void LocalRotation(const glm::quat& rotation) {
        localRotation_ = glm::normalize(rotation);
        ++version_;
    }
    const glm::vec3& LocalScale() const { return localScale_; }
    void LocalScale(const glm::vec3& scale) {
        localScale_ = scale;
        ++version_;
    }

    /// Changes on every write of the local pose and every change of parent, and is never the
    /// same for two transforms of one process: while the versions along a parent chain stay as
    /// they were, the world pose and matrix that follow from that chain are as they were.
    std::uint64_t Version() const { return version_; }

    /// World position.
    glm::vec3 Position() const;
    void Position(const glm::vec3& position);
    /// World rotation.
    glm::quat Rotation() const;
    void Rotation(const glm::quat& rotation);
    /// The world scale, ignoring any shear from rotated non-uniform parents.
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
    /// Turns forward (+z) towards `target`, keeping `up` as close to up as it can.
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

private:
    friend class Lifecycle;
    friend class Scene;
    std::vector<Transform*>& Siblings() const;
    void Attach(Transform* parent);
    void Detach();
    void MoveToScene(Scene& from, Scene& to);
    glm::mat4 LocalMatrix() const;

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint64_t version_;
};

/// A rotation from Euler angles in degrees (applied z, then x, then y).
glm::quat EulerDegrees(float x, float y, float z);

}  // namespace Engine
