#pragma once

#include "engine/input/input_state.h"

namespace Engine {

/// Where a frame's input comes from: the SDL event pump, or a scripted player.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Gathers everything that happened since the previous call.
    virtual InputState Poll() = 0;
};

}  // namespace Engine
