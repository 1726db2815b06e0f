#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// What an animator reports about its current state. During a cross-fade the current state is
/// the one being faded to.
struct AnimatorStateInfo {
    std::string name;
    /// Passes played: 0.5 halfway through the first, past 1 once a pass has ended.
    float normalizedTime = 0.0f;
    /// Seconds of one pass of the state's clip at speed 1.
    float length = 0.0f;
    /// The state's own speed (the animator's speed multiplies it).
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

}  // namespace Engine
