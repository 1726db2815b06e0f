/*
 * Asks the joystick afresh on every call and keeps no copy.
 */
#include "game/characters/input_drag_direction.h"

#include "engine/input/joystick.h"

namespace Game {

glm::vec2 InputDragDirection::GetDirection() {
    return joystick->Direction();
}

}  // namespace Game
