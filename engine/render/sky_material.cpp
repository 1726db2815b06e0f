/*
 * Starts from the fallback gradient and overwrites the colours the material has, with the horizon
 * last because its mean needs the final top and bottom.
 */
#include "engine/render/sky_material.h"

#include "engine/render/material.h"

namespace Engine {

SkyGradient SkyFromMaterial(const SkyGradient& fallback, const Material* material) {
    if (material == nullptr)
        return fallback;
    SkyGradient sky = fallback;
    if (material->HasColor("_Top"))
        sky.top = glm::vec3(material->GetColor("_Top"));
    if (material->HasColor("_Bottom"))
        sky.bottom = glm::vec3(material->GetColor("_Bottom"));
    // With only one of "_Top" and "_Bottom", the fallback's horizon stays.
    if (material->HasColor("_Horizon"))
        sky.horizon = glm::vec3(material->GetColor("_Horizon"));
    else if (material->HasColor("_Top") && material->HasColor("_Bottom"))
        sky.horizon = (sky.top + sky.bottom) * 0.5f;
    return sky;
}

}  // namespace Engine
