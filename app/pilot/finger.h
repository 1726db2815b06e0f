#pragma once

#include <deque>

#include <glm/vec2.hpp>

#include "engine/input/input_state.h"

namespace App {

/// One finger on the touch screen, played a frame at a time into a pointer: taps and drags are
/// queued as steps, a held press (the joystick's) is moved directly.
class Finger {
public:
    /// Down and up on `pixel` in two frames.
    void Tap(glm::vec2 pixel);
    /// Down on `from`, `frames` frames of sliding, up on `to`.
    void Drag(glm::vec2 from, glm::vec2 to, int frames);
    /// Steps are queued.
    bool Busy() const { return !steps_.empty(); }
    /// Forgets the queued steps (a press they made stays held until Lift).
    void Clear() { steps_.clear(); }

    /// Puts the finger down on `pixel` at once, to hold it there.
    void Press(Engine::InputState& state, glm::vec2 pixel);
    /// Slides a held finger.
    void MoveTo(Engine::InputState& state, glm::vec2 pixel);
    /// Lifts the finger when it is down.
    void Lift(Engine::InputState& state);
    bool Down() const { return down_; }

    /// Plays the next queued step into `state`; nothing when none is queued.
    void Play(Engine::InputState& state);

private:
    struct Step {
        glm::vec2 pixel;
        bool down = false;
        bool up = false;
    };

    std::deque<Step> steps_;
    bool down_ = false;
};

}  // namespace App
