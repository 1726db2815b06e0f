#pragma once

#include <cstdint>

#include "engine/core/component.h"

/// Lets bound events wired in a scene (buttons, animation events) ask for a pulse of any length.
class HapticPulses : public Engine::Component {
public:
    /// One vibration of `ms` milliseconds through Veltro::Utility::Vibrator.
    void Pulse(std::int32_t ms);
};
