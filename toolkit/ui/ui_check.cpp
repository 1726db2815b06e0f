/*
 * Answers static queries about interface elements under the pointer. The plain check asks the
 * interface system directly, while the layered one casts at the mouse position and filters the
 * hits by layer.
 */
#include "toolkit/ui/ui_check.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace Veltro::UI {

bool UICheck::IsMouseOverUI() {
    return Engine::UiSystem::PointerOverInterface();
}

bool UICheck::IsMouseOverUIWithIgnores(int UILayer) {
    Engine::World* world = Engine::World::TryCurrent();
    Engine::UiSystem* ui = world ? world->GetSystem<Engine::UiSystem>() : nullptr;
    const Engine::Input* input = world ? world->GetSystem<Engine::Input>() : nullptr;
    if (!ui || !input)
        return false;
    const std::vector<Engine::Ref<Engine::SceneObject>> hits =
        ui->RaycastAll(input->MousePosition());
    // Hits whose object is gone are skipped, and no hits means false. With UILayer 5, hits on
    // layers 5 and 8 give true because of the second.
    return std::any_of(hits.begin(), hits.end(),
                       [UILayer](const auto& hit) { return hit && hit->Layer() != UILayer; });
}

}  // namespace Veltro::UI
