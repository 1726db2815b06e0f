#pragma once

#include <optional>

#include "engine/camera/camera.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/ray_hit.h"

namespace Game {

class SlotItem;

/// Drag and drop for the whole grid: a press on a slot lifts its item, the item follows the
/// pointer at a fixed height, and a release over a slot gives it to that slot (placed, merged or
/// sent home). Works only through the slots' colliders tagged "drag".
class SlotGrabber : public Engine::Component {
public:
    float pickHeight = 0.25f;
    Engine::Ref<SlotItem> selected;
    float selectedY = 0.0f;
    Engine::Ref<Engine::Camera> cam;

    void OnUpdate() override;

private:
    std::optional<Engine::RayHit> CastRay() const;
    void Press();
    void Release();
    void Follow();
};

}  // namespace Game
