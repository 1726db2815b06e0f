#pragma once

#include <optional>

#include "engine/input/key.h"

namespace Engine {

/// Our key for an SDL scancode (a key's place on the keyboard, not its printed letter), or none.
std::optional<Key> KeyFromSdlScancode(int scancode);
/// Our gamepad button for an SDL_GameControllerButton value, or none.
std::optional<GamepadButton> GamepadButtonFromSdl(int button);

}  // namespace Engine
