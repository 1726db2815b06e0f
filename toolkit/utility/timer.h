#pragma once

#include "engine/core/event.h"

namespace Veltro::Utility {

/// A countdown stepped by its owner: raises Timeout once when the remaining time runs out.
class Timer {
public:
    Engine::Event Timeout;
    /// Remaining seconds; 0 once it has run out.
    float time = 0.0f;

    void Start(float startTime);
    /// Counts `delta` seconds down; a timer that is not running (time not above 0) ignores it.
    void Update(float delta);
};

}  // namespace Veltro::Utility
