#pragma once

#include <deque>
#include <glm/vec2.hpp>

#include "engine/camera/camera.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/input_state.h"
#include "engine/ui/button.h"
#include "game/grid/grid_spacer.h"

namespace App {

/// A built-in player for runs with no person: it plays through the same input a person gives,
/// tapping the shop's buttons and dragging equal items onto each other on screen.
class Bot : public Engine::Component {
public:
    Engine::Ref<Game::GridSpacer> grid;
    Engine::Ref<Engine::Button> buyFood;
    Engine::Ref<Engine::Button> buyDrink;
    /// Frames to wait between two actions, so that a person could follow.
    int pause = 8;

    void OnUpdate() override;

private:
    struct Step {
        glm::vec2 pixel;
        bool down = false;
        bool up = false;
    };

    bool PlanMerge();
    bool PlanPurchase();
    void Tap(glm::vec2 pixel);
    void Drag(glm::vec2 from, glm::vec2 to);
    glm::vec2 SlotPixel(std::size_t slot) const;

    std::deque<Step> steps_;
    Engine::InputState state_;
    int waiting_ = 0;
    int purchases_ = 0;
};

}  // namespace App
