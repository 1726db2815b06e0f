#pragma once

#include "engine/platform/haptics.h"

struct _SDL_GameController;

namespace Engine {

/// Rumbles the first attached game controller through SDL; with none attached, or with SDL's
/// controller subsystem not running, a pulse does nothing.
class GamepadRumbleHaptics : public HapticsBackend {
public:
    GamepadRumbleHaptics() = default;
    ~GamepadRumbleHaptics() override;
    GamepadRumbleHaptics(const GamepadRumbleHaptics&) = delete;
    GamepadRumbleHaptics& operator=(const GamepadRumbleHaptics&) = delete;

    void Vibrate(const HapticPulse& pulse) override;
    bool HasAmplitudeControl() const override { return true; }

private:
    /// The controller kept open for rumbling; reopened when it has been unplugged.
    _SDL_GameController* Controller();

    _SDL_GameController* controller_ = nullptr;
};

}  // namespace Engine
