#pragma once

#include <cstddef>

namespace Engine {

/// The keyboard keys a game reads. Letters and digits follow the keys' places on a US layout.
enum class Key {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Up, Down, Left, Right,
    Space, Return, Escape, Tab, Backspace, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    // clang-format on
    Count
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

/// Gamepad buttons by their place on the pad (A is the lower face button).
enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    LeftStick,
    RightStick,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

inline constexpr std::size_t kGamepadButtonCount = static_cast<std::size_t>(GamepadButton::Count);

/// Pointer buttons: 0 is the primary (left mouse button or the first touch).
inline constexpr std::size_t kPointerButtonCount = 3;

}  // namespace Engine
