/*
 * Clears the per-frame marks in place; held buttons, positions, stick values and `quitRequested`
 * carry over into the next frame.
 */
#include "engine/input/input_state.h"

namespace Engine {

void InputState::NextFrame() {
    focusLost = false;
    for (ButtonState& button : pointer.buttons)
        button.NextFrame();
    for (ButtonState& key : keys)
        key.NextFrame();
    for (ButtonState& button : gamepad.buttons)
        button.NextFrame();
}

}  // namespace Engine
