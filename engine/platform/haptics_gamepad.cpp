/*
 * Plays haptic pulses on a game controller through SDL. Vibrate asks Controller for an open,
 * attached device on each pulse, so a controller plugged in or swapped later is picked up without
 * any event handling. GamepadSubsystem has to be alive and running for that lookup to find
 * anything.
 */
#include "engine/platform/haptics_gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/platform/log.h"

namespace Engine {

GamepadSubsystem::GamepadSubsystem() : running_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    if (!running_)
        Log::Warning(std::string("no gamepad rumble: ") + SDL_GetError());
}

GamepadSubsystem::~GamepadSubsystem() {
    if (running_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

GamepadRumbleHaptics::~GamepadRumbleHaptics() {
    // Quitting the subsystem already closes its controllers, so the handle is closed only while it
    // runs.
    if (controller_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        SDL_GameControllerClose(controller_);
}

SDL_GameController* GamepadRumbleHaptics::Controller() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        return nullptr;
    if (controller_ && SDL_GameControllerGetAttached(controller_))
        return controller_;
    if (controller_)
        SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    // An index that fails to open leaves the pointer null, and the search goes on to the next.
    for (int index = 0; index < SDL_NumJoysticks() && !controller_; ++index) {
        if (SDL_IsGameController(index))
            controller_ = SDL_GameControllerOpen(index);
    }
    return controller_;
}

void GamepadRumbleHaptics::Vibrate(const HapticPulse& pulse) {
    SDL_GameController* controller = Controller();
    if (!controller)
        return;
    // Scales 0..1 to SDL's 16-bit range, dropping the fraction: 0.5 gives 32767.
    const auto strength = static_cast<Uint16>(pulse.amplitude * 0xFFFF);
    // Caps an overlong pulse, which would otherwise wrap round to a short one.
    const auto length = static_cast<Uint32>(
        std::min<std::int64_t>(pulse.milliseconds, std::numeric_limits<Uint32>::max()));
    SDL_GameControllerRumble(controller, strength, strength, length);
}

}  // namespace Engine
