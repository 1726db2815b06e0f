#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/characters/input_interface.h"

namespace Engine {
class Joystick;
}

namespace Game {

/// The player's input: the on-screen joystick's direction, unchanged.
class InputDragDirection : public Engine::Component, public InputInterface {
public:
    /// The interface's joystick; none reads as the platform's missing-reference error.
    Engine::Ref<Engine::Joystick> joystick;

    glm::vec2 GetDirection() override;
};

}  // namespace Game
