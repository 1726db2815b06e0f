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

/// Keeps SDL's game controller subsystem running for GamepadRumbleHaptics while it lives; where
/// it cannot start (no such device support), a warning says so and rumbling does nothing.
class GamepadSubsystem {
public:
    GamepadSubsystem();
    ~GamepadSubsystem();
    GamepadSubsystem(const GamepadSubsystem&) = delete;
    GamepadSubsystem& operator=(const GamepadSubsystem&) = delete;

    bool Running() const { return running_; }

private:
    bool running_;
};

}  // namespace Engine
