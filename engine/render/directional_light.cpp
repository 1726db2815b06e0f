/*
 * Keeps the enabled directional lights in one set shared by the whole process: OnEnabled adds,
 * OnDisabled removes, and Main scans the set in its order.
 */
#include "engine/render/directional_light.h"

#include "engine/core/active_set.h"
#include "engine/core/transform.h"

namespace Engine {

namespace {

ActiveSet<DirectionalLight>& ActiveLights() {
    static ActiveSet<DirectionalLight> lights("Engine.DirectionalLight.Active");
    return lights;
}

}  // namespace

glm::vec3 DirectionalLight::Direction() const {
    return glm::normalize(GetTransform().Forward());
}

Ref<DirectionalLight> DirectionalLight::Main() {
    for (const Ref<DirectionalLight>& light : ActiveLights().Members()) {
        // Empty or inactive members are skipped; if none qualifies, the result is an empty Ref.
        if (light && light->IsActiveAndEnabled())
            return light;
    }
    return {};
}

void DirectionalLight::OnEnabled() {
    ActiveLights().Add(*this);
}

void DirectionalLight::OnDisabled() {
    ActiveLights().Remove(*this);
}

}  // namespace Engine
