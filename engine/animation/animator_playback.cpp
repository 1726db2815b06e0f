/*
 * Runs one animator's state machine over a shared, read-only controller. Advance moves the clock
 * of the current state, then the fade, then tests the transitions, and gathers notices on the way;
 * CurrentPose samples the result without changing anything. A fade keeps the side being left in
 * fade_ while current_ is already the target. Playing states are held by pointer into the
 * controller, so controller_ has to outlive their use.
 */
#include "engine/animation/animator_playback.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Engine {

// Goes from 0 to 1 over the fade: 0.1 s into a 0.4 s fade gives 0.25. A duration of 0 counts as
// finished, which also avoids the division.
float AnimatorPlayback::Fade::Weight() const {
    if (duration <= 0.0)
        return 1.0f;
    return static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0));
}

AnimatorPlayback::AnimatorPlayback(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    // Each animator changes its own bool values; the controller is const and shared.
    if (controller_)
        bools_ = controller_->Bools();
}

const AnimatorState& AnimatorPlayback::Find(std::string_view state) const {
    if (!controller_)
        throw std::out_of_range("Animator: no controller, so no state '" + std::string(state) +
                                "'");
    return controller_->GetState(state);
}

void AnimatorPlayback::EnsureStarted() {
    if (current_ || !controller_ || !controller_->DefaultState())
        return;
    current_ = StatePlayback(*controller_->DefaultState(), 0.0f);
}

void AnimatorPlayback::Play(std::string_view state, float normalizedTime) {
    const AnimatorState& target = Find(state);
    current_ = StatePlayback(target, normalizedTime);
    fade_.reset();
}

void AnimatorPlayback::CrossFadeSeconds(std::string_view state, double seconds,
                                        float normalizedOffset) {
    // Looked up before EnsureStarted, so an unknown name throws without having started the default
    // state.
    const AnimatorState& target = Find(state);
    EnsureStarted();
    StartFade(target, seconds, normalizedOffset);
}

void AnimatorPlayback::CrossFadeFraction(std::string_view state, float fraction,
                                         float normalizedOffset) {
    const AnimatorState& target = Find(state);
    EnsureStarted();
    // The length is that of one pass at speed 1, so a fraction of 0.25 on a 2 s state fades for
    // 0.5 s whatever the speeds are.
    const float length = current_ ? current_.Length() : target.Length();
    StartFade(target, static_cast<double>(fraction) * length, normalizedOffset);
}

void AnimatorPlayback::StartFade(const AnimatorState& target, double seconds, float offset) {
    // Written as a negation so that a NaN duration also switches at once instead of starting a
    // fade that could never end.
    if (!(seconds > 0.0) || !current_) {
        current_ = StatePlayback(target, offset);
        fade_.reset();
        return;
    }
    Fade fade;
    // Interrupting a fade freezes the blend it had reached, so the pose does not jump.
    if (fade_)
        fade.frozen = CurrentPose();
    else
        fade.from = current_;
    fade.base = ReadBase(fade.from ? fade.from.Sample() : fade.frozen, target);
    fade.duration = seconds;
    // Replaced only here, because the side being left was taken from the old current_ above.
    current_ = StatePlayback(target, offset);
    fade_ = std::move(fade);
}

// Asks for the properties of both sides, since either may animate some that the other lacks. A
// property on both sides is listed twice. Without a reader the base is empty.
AnimationPose AnimatorPlayback::ReadBase(const AnimationPose& from,
                                         const AnimatorState& target) const {
    if (!reader_)
        return {};
    std::vector<TrackKey> keys;
    for (const auto& [key, value] : from)
        keys.push_back(key);
    if (target.clip) {
        for (const auto& track : target.clip->Tracks())
            keys.push_back(track.Key());
    }
    return reader_(keys);
}

void AnimatorPlayback::SetBool(std::string_view name, bool value) {
    auto it = bools_.find(name);
    if (it == bools_.end())
        throw std::out_of_range("Animator: no bool parameter '" + std::string(name) + "'");
    it->second = value;
}

bool AnimatorPlayback::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    if (it == bools_.end())
        throw std::out_of_range("Animator: no bool parameter '" + std::string(name) + "'");
    return it->second;
}

std::vector<AnimatorNotice> AnimatorPlayback::Advance(double seconds, float speed) {
    EnsureStarted();
    std::vector<AnimatorNotice> notices;
    if (!current_)
        return notices;
    // The animator's speed scales state time but not the fade: with 0.1 s, speed 2 and a state
    // speed of 1.5, the clip moves 0.3 s and the fade 0.1 s.
    const double stateSeconds = seconds * speed;
    const AnimatorState& state = *current_.State();
    auto collect = [&notices](const AnimationEvent& event) {
        notices.push_back({AnimatorNotice::Kind::EVENT, event.name});
    };
    if (current_.Advance(stateSeconds * state.speed, collect))
        notices.push_back({AnimatorNotice::Kind::STATE_ENDED, state.name});
    // The fade moves before transitions are tested, so a fade that ends in this step is gone and a
    // new one starts from the plain state, not from a frozen blend. A fade started below begins at
    // 0 and takes no time from this step.
    AdvanceFade(seconds, stateSeconds);
    TakeTransition();
    return notices;
}

void AnimatorPlayback::AdvanceFade(double seconds, double stateSeconds) {
    if (!fade_)
        return;
    if (fade_->from)
        fade_->from.Advance(stateSeconds * fade_->from.State()->speed, nullptr);
    fade_->elapsed += seconds;
    if (fade_->elapsed + kPlaybackTolerance >= fade_->duration)
        fade_.reset();
}

// The first allowed transition in the controller's order wins. Needs a current state, which in
// turn implies a controller.
void AnimatorPlayback::TakeTransition() {
    for (const auto& transition : controller_->Transitions()) {
        if (!Allows(transition))
            continue;
        const double seconds = transition.fixedDuration
                                   ? transition.duration
                                   : static_cast<double>(transition.duration) * current_.Length();
        StartFade(controller_->GetState(transition.to), seconds, transition.offset);
        return;
    }
}

bool AnimatorPlayback::Allows(const AnimatorTransition& transition) const {
    const std::string& name = current_.State()->name;
    // An empty source matches every state except the transition's own target, which keeps such a
    // transition from restarting the state it has just entered.
    if (transition.from.empty() ? transition.to == name : transition.from != name)
        return false;
    for (const auto& condition : transition.conditions) {
        if (GetBool(condition.parameter) != condition.value)
            return false;
    }
    // Normalised time keeps growing over loops, so an exit time of 0.75 stays met in later passes
    // and is not tested afresh in each one.
    return !transition.exitTime ||
           current_.NormalizedTime() + kPlaybackTolerance >= *transition.exitTime;
}

AnimationPose AnimatorPlayback::CurrentPose() const {
    if (!fade_)
        return current_.Sample();
    const AnimationPose from = fade_->from ? fade_->from.Sample() : fade_->frozen;
    return BlendPoses(from, current_.Sample(), fade_->Weight(), fade_->base);
}

AnimatorStateInfo AnimatorPlayback::CurrentStateInfo() const {
    const AnimatorState* state = current_.State();
    // Before anything plays, the default state is reported at time 0 without being started.
    if (!state && controller_)
        state = controller_->DefaultState();
    if (!state)
        return {};
    const float normalized = current_ ? current_.NormalizedTime() : 0.0f;
    return {state->name, normalized, state->Length(), state->speed, state->Loops()};
}

}  // namespace Engine
