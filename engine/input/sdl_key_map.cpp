/*
 * Finds the engine's key or gamepad button for an SDL code by scanning small constant tables.
 * Scancodes are tried against the runs first, where the offset into the run carries over to the
 * key, and then against the single pairs; gamepad buttons have a table of pairs alone. A code
 * found in no table gives an empty optional, which the caller has to check for.
 */
#include "engine/input/sdl_key_map.h"

#include <SDL.h>

#include <utility>

namespace Engine {

namespace {

// Runs of consecutive SDL scancodes that map onto consecutive keys of ours.
struct ScancodeRun {
    int first;
    int last;
    Key key;
};

// Each run needs the Key enumerators from its first key on to follow SDL's order without gaps; a
// key inserted among them would shift all that come after it. SDL places 0 after 9, so that digit
// is listed with the singles.
constexpr ScancodeRun kRuns[] = {
    {SDL_SCANCODE_A, SDL_SCANCODE_Z, Key::A},
    {SDL_SCANCODE_1, SDL_SCANCODE_9, Key::Digit1},
    {SDL_SCANCODE_F1, SDL_SCANCODE_F12, Key::F1},
};

// Two scancodes may give the same key, as Return and keypad Enter do, so the table cannot be read
// backwards.
constexpr std::pair<int, Key> kSingles[] = {
    {SDL_SCANCODE_0, Key::Digit0},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_KP_ENTER, Key::Return},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl},
    {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    // Android's back button arrives as the AC Back key.
    {SDL_SCANCODE_AC_BACK, Key::Escape},
};

// SDL buttons left out of this table, such as the guide button, come back as none.
constexpr std::pair<int, GamepadButton> kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::A},
    {SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DPadRight},
};

}  // namespace

std::optional<Key> KeyFromSdlScancode(int scancode) {
    for (const ScancodeRun& run : kRuns) {
        // Both ends belong to the run. SDL_SCANCODE_C is 2 past SDL_SCANCODE_A, so it gives the
        // key 2 after Key::A.
        if (scancode >= run.first && scancode <= run.last)
            return static_cast<Key>(static_cast<int>(run.key) + (scancode - run.first));
    }
    for (const auto& [code, key] : kSingles) {
        if (code == scancode)
            return key;
    }
    return std::nullopt;
}

std::optional<GamepadButton> GamepadButtonFromSdl(int button) {
    for (const auto& [code, ours] : kPadButtons) {
        if (code == button)
            return ours;
    }
    return std::nullopt;
}

}  // namespace Engine
