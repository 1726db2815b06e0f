#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/input/key.h"

namespace Engine {

/// One button over one frame. `pressed` and `released` record every change during the frame, so
/// a press and a release that arrive in the same frame are both kept.
struct ButtonState {
    bool held = false;      ///< down at the end of the frame
    bool pressed = false;   ///< went down at least once during the frame
    bool released = false;  ///< went up at least once during the frame

    /// A press while already held (a key repeat) changes nothing.
    void Press() {
        if (!held)
            pressed = true;
        held = true;
    }
    void Release() {
        if (held)
            released = true;
        held = false;
    }
    /// Keeps `held` and forgets the previous frame's changes.
    void NextFrame() { pressed = released = false; }
};

/// The mouse, or the first finger on a touch screen.
struct PointerState {
    std::array<ButtonState, kPointerButtonCount> buttons{};
    /// Pixels, origin at the bottom left of the window, y up.
    glm::vec2 position{0.0f};
};

/// The first attached gamepad.
struct GamepadState {
    bool connected = false;
    /// Each axis in -1..1; +x right, +y up (away from the player).
    glm::vec2 leftStick{0.0f};
    glm::vec2 rightStick{0.0f};
    std::array<ButtonState, kGamepadButtonCount> buttons{};
};

/// Everything the input devices did during one frame. A source (the SDL event pump, a test, the
/// built-in bot) fills one per frame and hands it to Input.
struct InputState {
    PointerState pointer;
    std::array<ButtonState, kKeyCount> keys{};
    GamepadState gamepad;
    /// The window was asked to close.
    bool quitRequested = false;
    /// During this frame the window lost the focus, was minimised or hidden, or the application
    /// went to the background.
    bool focusLost = false;

    ButtonState& KeyState(Key key) { return keys.at(static_cast<std::size_t>(key)); }
    ButtonState& ButtonOf(GamepadButton button) {
        return gamepad.buttons.at(static_cast<std::size_t>(button));
    }
    /// Keeps what is held and where, and forgets the previous frame's changes (a focus loss too).
    void NextFrame();
};

}  // namespace Engine
