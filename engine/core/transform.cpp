/*
 * Keeps the scene tree and derives world poses from it. A transform stores its pose relative to
 * its parent, and world values are worked out anew on each call by walking up the parent chain, so
 * a moved parent needs no update of its children. A link has two sides, `parent_` and an entry in
 * the list Siblings() picks, and Attach and Detach change both together. SetParent builds on them:
 * detach, change scene if needed, attach, restore the world pose, then tell the lifecycle.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Engine {

namespace {

// An axis scaled by zero cannot be divided out, so the value passes through: 6 by 2 gives 3, 6 by
// 0 gives 6.
float SafeRatio(float value, float by) {
    return by == 0.0f ? value : value / by;
}

// Each transform counts its changes in the low half of its version from a start of its own in
// the high half, so that a transform made where a destroyed one lay never repeats its versions
// (within 2^32 changes of one transform and 2^32 transforms of one process).
std::uint64_t FirstVersion() {
    // Relaxed order is enough because only the uniqueness of each start matters: the first
    // transform gets 0, the second 2^32.
    static std::atomic<std::uint64_t> next{0};
    return next.fetch_add(std::uint64_t{1} << 32, std::memory_order_relaxed);
}

}  // namespace

Transform::Transform(SceneObject& owner)
    : RefTarget(owner.SharedRefState()), owner_(owner), version_(FirstVersion()) {}

// The list that holds this transform. The answer depends on `parent_` and, for a root, on the
// owner's scene, so callers must ask before changing either.
std::vector<Transform*>& Transform::Siblings() const {
    return parent_ ? parent_->children_ : owner_.Scene().roots_;
}

void Transform::Attach(Transform* parent) {
    parent_ = parent;
    ++version_;
    Siblings().push_back(this);
}

// The erase comes first: with `parent_` already cleared, Siblings() would pick the scene's roots
// and the old parent would keep a pointer to this child.
void Transform::Detach() {
    std::erase(Siblings(), this);
    parent_ = nullptr;
    ++version_;
}

// Hands over the objects of the subtree, parent before children; the links inside the subtree stay
// untouched.
void Transform::MoveToScene(Scene& from, Scene& to) {
    to.Adopt(from.Release(owner_));
    for (Transform* child : children_)
        child->MoveToScene(from, to);
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    // Naming the current parent again changes nothing, not even the sibling order or the version.
    if (parent == parent_)
        return;
    // Checked before any change, so a refused move leaves the tree as it was.
    if (parent && (parent == this || parent->IsChildOf(*this)))
        throw std::invalid_argument("Transform: \"" + owner_.Name() +
                                    "\" cannot become a child of itself or its descendant");
    // Read while still attached, since these follow from the old parent chain.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();
    // Must precede the scene move, because a root's sibling list is found through the scene it is
    // in.
    Detach();
    Scene& from = owner_.Scene();
    Scene& to = parent ? parent->owner_.Scene() : from;
    if (&to != &from)
        MoveToScene(from, to);
    Attach(parent);
    if (keepWorldPose) {
        Position(position);
        Rotation(rotation);
        // Divides the parent's scale out per axis: world scale 6 under a parent of 2 becomes local
        // scale 3.
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        LocalScale({SafeRatio(scale.x, parentScale.x), SafeRatio(scale.y, parentScale.y),
                    SafeRatio(scale.z, parentScale.z)});
    }
    // Comes last, so the lifecycle sees the object with its final parent, scene and pose.
    owner_.World().lifecycle_.Sync(owner_);
}

Transform& Transform::Child(std::size_t index) const {
    if (index >= children_.size())
        throw std::out_of_range("Transform \"" + owner_.Name() + "\": no child at index " +
                                std::to_string(index));
    return *children_[index];
}

Transform* Transform::Find(std::string_view name) const {
    const std::size_t slash = name.find('/');
    if (slash != std::string_view::npos) {
        for (Transform* child : children_) {
            if (child->owner_.Name() == name.substr(0, slash))
                return child->Find(name.substr(slash + 1));
        }
        return nullptr;
    }
    for (Transform* child : children_) {
        if (child->owner_.Name() == name)
            return child;
        if (Transform* found = child->Find(name))
            return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = parent_; at; at = at->parent_) {
        if (at == &ancestor)
            return true;
    }
    return false;
}

std::size_t Transform::SiblingIndex() const {
    const auto& siblings = Siblings();
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) -
                                    siblings.begin());
}

void Transform::SiblingIndex(std::size_t index) {
    auto& siblings = Siblings();
    std::erase(siblings, this);
    // Clamped after the erase, when the list is one shorter: of three siblings, index 3 becomes 2,
    // the last place. SetAsLastSibling relies on this. The version stays, as order does not affect
    // the pose.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() {
    SiblingIndex(Siblings().size());
}

glm::mat4 Transform::LocalMatrix() const {
    const glm::mat4 translated = glm::translate(glm::mat4(1.0f), localPosition_);
    // glm::scale multiplies on the right, so a point is scaled first, then rotated, then
    // translated.
    return glm::scale(translated * glm::mat4_cast(localRotation_), localScale_);
}

glm::mat4 Transform::LocalToWorld() const {
    return parent_ ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::Position(const glm::vec3& position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    ++version_;
}

glm::quat Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::Rotation(const glm::quat& rotation) {
    // Takes the parent's turn off on the left: under a parent turned 90 degrees about y, a world
    // turn of 120 about y is stored as 30. Normalizing keeps rounding from building up over
    // repeated writes.
    const glm::quat local = parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation;
    localRotation_ = glm::normalize(local);
    ++version_;
}

glm::vec3 Transform::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    // Undoes the rotation alone, so the length of the vector is kept whatever the scales are.
    return glm::inverse(Rotation()) * world;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 direction = target - Position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (glm::dot(direction, direction) < 1e-12f)
        return;
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 right = glm::cross(up, forward);
    if (glm::dot(right, right) < 1e-12f)  // looking along `up`: any right will do
        right = glm::cross(glm::abs(forward.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0),
                           forward);
    right = glm::normalize(right);
    // The columns are where x, y and z end up. Forward cross right gives up (z cross x is y),
    // already of unit length because the two are perpendicular unit vectors.
    Rotation(glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward)));
}

glm::quat EulerDegrees(float x, float y, float z) {
    return glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
}

}  // namespace Engine
