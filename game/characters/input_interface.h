#pragma once

#include <glm/glm.hpp>

namespace Game {

/// A source of a character's wanted movement, found on the character's own scene object: the
/// player's joystick or an enemy's behaviour.
class InputInterface {
public:
    virtual ~InputInterface() = default;
    /// x is the movement along the world's x axis, y along its z axis; length 0..1.
    virtual glm::vec2 GetDirection() = 0;
};

}  // namespace Game
