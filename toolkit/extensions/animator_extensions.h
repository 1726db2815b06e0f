#pragma once

#include <string_view>

namespace Engine {
class Animator;
}  // namespace Engine

namespace Veltro::Extensions {

/// Two tests on an animator's current state.
class AnimatorExtensions {
public:
    AnimatorExtensions() = delete;

    /// True while layer 0's state has a normalised time below its length in seconds. The two
    /// are compared as they are, so a state longer than one second reads as playing past its
    /// first pass.
    static bool IsPlaying(const Engine::Animator& animator);
    /// True when the current state of `layer` is `anim` and has played at least one pass.
    /// Throws std::out_of_range for a layer the animator does not have.
    static bool IsPlaying(const Engine::Animator& animator, std::string_view anim, int layer);
};

}  // namespace Veltro::Extensions
