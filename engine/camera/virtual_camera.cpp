/*
 * Keeps a process-wide list of enabled virtual cameras and picks the live one from it. Enabling a
 * camera or changing its priority stamps it from a shared, rising clock, and Live compares
 * priorities first and stamps second. The choice is made afresh on each call, so there is no
 * stored winner to update.
 */
#include "engine/camera/virtual_camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/core/transform.h"

namespace Engine {

namespace {

// The enabled virtual cameras, and the clock that says which was raised last.
struct Registry {
    std::vector<Ref<VirtualCamera>> enabled;
    std::uint64_t clock = 0;
};

Registry& Cameras() {
    static Registry registry;
    // A static initializer runs once, so the reset is registered a single time, on first use. It
    // assigns to the same object, which keeps returned references valid.
    static const bool registered = [] {
        ProcessState::Register("Engine.VirtualCamera.Enabled", [] { registry = Registry{}; });
        return true;
    }();
    (void)registered;
    return registry;
}

}  // namespace

Ref<VirtualCamera> VirtualCamera::Live() {
    Ref<VirtualCamera> live;
    for (const Ref<VirtualCamera>& camera : Cameras().enabled) {
        if (!camera || !camera->IsActiveAndEnabled())
            continue;
        // Priorities 10, 10 and 5 with stamps 3, 5 and 9 make the second camera live.
        if (!live || camera->Outranks(*live))
            live = camera;
    }
    return live;
}

void VirtualCamera::Priority(int priority) {
    // Setting the same value again must not raise the camera above its equals.
    if (priority == priority_)
        return;
    priority_ = priority;
    Raise();
}

bool VirtualCamera::Outranks(const VirtualCamera& other) const {
    if (priority_ != other.priority_)
        return priority_ > other.priority_;
    return raisedAt_ > other.raisedAt_;
}

glm::vec3 VirtualCamera::ViewPosition() const {
    if (const Transform* target = follow.TryGet())
        return target->Position() + followOffset;
    return GetTransform().Position();
}

glm::quat VirtualCamera::ViewRotation() const {
    return GetTransform().Rotation();
}

void VirtualCamera::OnEnabled() {
    Cameras().enabled.push_back(Ref<VirtualCamera>(*this));
    Raise();
}

void VirtualCamera::OnDisabled() {
    std::erase(Cameras().enabled, Ref<VirtualCamera>(*this));
}

void VirtualCamera::OnAfterUpdate() {
    // Writing the point back leaves the camera at its last followed place once `follow` is
    // cleared.
    if (follow)
        GetTransform().Position(ViewPosition());
}

void VirtualCamera::Raise() {
    raisedAt_ = ++Cameras().clock;
}

}  // namespace Engine
