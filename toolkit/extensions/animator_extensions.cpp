/*
 * Both tests read a snapshot of the current state and compare its normalised time, where 1 means
 * one full pass.
 */
#include "toolkit/extensions/animator_extensions.h"

#include "engine/animation/animator.h"

namespace Veltro::Extensions {

bool AnimatorExtensions::IsPlaying(const Engine::Animator& animator) {
    const Engine::AnimatorStateInfo state = animator.GetCurrentStateInfo(0);
    return state.normalizedTime < state.length;
}

bool AnimatorExtensions::IsPlaying(const Engine::Animator& animator, std::string_view anim,
                                   int layer) {
    const Engine::AnimatorStateInfo state = animator.GetCurrentStateInfo(layer);
    // At 0.9 this is still false, even for the named state.
    return state.normalizedTime >= 1.0f && state.IsName(anim);
}

}  // namespace Veltro::Extensions
