/*
 * Switching the enabled flag drives the lifecycle hooks, while the transform, scene and world are
 * reached through the owning object, so those getters throw until one is attached.
 */
#include "engine/core/component.h"

#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // Sync reads the new flag and dereferences object_, so the flag is stored first and an
    // unattached component skips the call.
    if (object_)
        World().lifecycle_.Sync(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_ && object_->ActiveInHierarchy();
}

SceneObject& Component::Object() const {
    if (!object_)
        throw std::logic_error(
            "Component: not attached to an object yet (use OnCreate, not the constructor)");
    return *object_;
}

Transform& Component::GetTransform() const {
    return Object().GetTransform();
}

Engine::Scene& Component::Scene() const {
    return Object().Scene();
}

Engine::World& Component::World() const {
    return Object().World();
}

}  // namespace Engine
