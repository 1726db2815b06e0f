/*
 * Implements a scene node whose flag and component changes are recorded here first and then passed
 * to the world's lifecycle, which decides which steps are due. The world is reached through the
 * owning scene.
 */
#include "engine/core/scene_object.h"

#include <stdexcept>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace Engine {

SceneObject::SceneObject(Engine::Scene& scene, std::string name)
    : name_(std::move(name)), scene_(&scene), transform_(*this) {}

SceneObject::~SceneObject() {
    // Components go first, newest first, while the object they point at is still whole.
    while (!components_.empty())
        components_.pop_back();
}

void SceneObject::Layer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::out_of_range("SceneObject: layer " + std::to_string(layer) +
                                " is outside 0..31");
    layer_ = layer;
}

void SceneObject::SetActive(bool active) {
    // Setting the same value again runs no steps.
    if (activeSelf_ == active)
        return;
    // Stored before Sync, which works from the flags. Under an inactive ancestor the object still
    // counts as inactive in the hierarchy.
    activeSelf_ = active;
    World().lifecycle_.Sync(*this);
}

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* at = &transform_; at; at = at->Parent()) {
        if (!at->Object().activeSelf_)
            return false;
    }
    return true;
}

Engine::World& SceneObject::World() const {
    return scene_->World();
}

Component& SceneObject::ComponentAt(std::size_t index) const {
    if (index >= components_.size())
        throw std::out_of_range("SceneObject \"" + name_ + "\": no component at index " +
                                std::to_string(index));
    return *components_[index];
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    // Taken before the move, which empties the pointer.
    Component& added = *component;
    // The back pointer must be set before Register and Sync, since the lifecycle reaches the
    // object's state through it.
    added.object_ = this;
    components_.push_back(std::move(component));
    Lifecycle& lifecycle = World().lifecycle_;
    lifecycle.Register(added);
    lifecycle.Sync(added);
}

}  // namespace Engine
