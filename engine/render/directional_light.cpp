#include "engine/render/directional_light.h"

#include <algorithm>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/core/transform.h"

namespace Engine {

namespace {

std::vector<Ref<DirectionalLight>>& Registry() {
    static std::vector<Ref<DirectionalLight>> lights;
    static const bool registered = [] {
        ProcessState::Register("Engine.DirectionalLight.Active", [] { lights.clear(); });
        return true;
    }();
    (void)registered;
    return lights;
}

}  // namespace

glm::vec3 DirectionalLight::Direction() const {
    return glm::normalize(GetTransform().Forward());
}

Ref<DirectionalLight> DirectionalLight::Main() {
    for (const Ref<DirectionalLight>& light : Registry()) {
        if (light && light->IsActiveAndEnabled())
            return light;
    }
    return {};
}

void DirectionalLight::OnEnabled() {
    Registry().push_back(Ref<DirectionalLight>(*this));
}

void DirectionalLight::OnDisabled() {
    auto& lights = Registry();
    auto it = std::find(lights.begin(), lights.end(), Ref<DirectionalLight>(*this));
    if (it != lights.end())
        lights.erase(it);
}

}  // namespace Engine
