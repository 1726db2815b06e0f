/*
 * Keeps the gamepad part of the input state in step with SDL's controller events. One pad is read
 * at a time: the first to be opened, or the first to send an axis or button event while none is
 * held, claims the slot, and other pads are ignored until it is removed. Axis values are scaled to
 * floats, and button codes pass through the key map, before they reach the state.
 */
#include <SDL.h>

#include "engine/input/sdl_input_source.h"
#include "engine/input/sdl_key_map.h"

namespace Engine {

namespace {

// Sint16 reaches -32768, one step further than 32767, so the lowest value divides to about
// -1.00003 and is raised to -1.
float StickAxis(Sint16 value) {
    const float axis = static_cast<float>(value) / 32767.0f;
    return axis < -1.0f ? -1.0f : axis;
}

}  // namespace

void SdlInputSource::TranslateGamepad(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index; in the removed, axis and button events it is an
            // instance id, so the two must not be compared.
            AttachGamepad(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            DetachGamepad(event.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (FromActiveGamepad(event.caxis.which))
                ApplyAxis(event.caxis.axis, StickAxis(event.caxis.value));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (FromActiveGamepad(event.cbutton.which))
                ApplyButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
    }
}

void SdlInputSource::ApplyAxis(int axis, float value) {
    GamepadState& pad = state_.gamepad;
    // SDL's stick y grows towards the player; ours grows away from them.
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            pad.leftStick.x = value;
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            pad.leftStick.y = -value;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            pad.rightStick.x = value;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            pad.rightStick.y = -value;
            break;
        default:
            break;
    }
}

void SdlInputSource::ApplyButton(int button, bool down) {
    std::optional<GamepadButton> ours = GamepadButtonFromSdl(button);
    if (!ours)
        return;
    if (down)
        state_.ButtonOf(*ours).Press();
    else
        state_.ButtonOf(*ours).Release();
}

void SdlInputSource::AttachGamepad(int deviceIndex) {
    if (gamepad_)
        return;
    // Opening fails when SDL's controller subsystem is not running; the pad is then read by its
    // events alone once they arrive.
    controller_ = SDL_GameControllerOpen(deviceIndex);
    if (controller_)
        gamepad_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
    state_.gamepad.connected = controller_ != nullptr;
}

void SdlInputSource::DetachGamepad(std::int32_t instance) {
    if (!gamepad_ || *gamepad_ != instance)
        return;
    if (controller_)
        SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    gamepad_.reset();
    // Held buttons and stick positions carry over from frame to frame, so they would stay stuck
    // after the pad is gone unless they are let go here.
    GamepadState& pad = state_.gamepad;
    for (ButtonState& button : pad.buttons)
        button.Release();
    pad.leftStick = pad.rightStick = glm::vec2(0.0f);
    pad.connected = false;
}

bool SdlInputSource::FromActiveGamepad(std::int32_t instance) {
    // Claims the slot for a pad that was not opened; controller_ stays null then, which is why
    // DetachGamepad checks it before closing.
    if (!gamepad_) {
        gamepad_ = instance;
        state_.gamepad.connected = true;
    }
    return *gamepad_ == instance;
}

}  // namespace Engine
