/*
 * Connects a controller's playback to the scene objects it animates. Playback decides on states,
 * fades and the resulting pose, the writer puts that pose on the objects, and ReadScene works the
 * other way, giving playback the current scene values when it asks for them. Calls that switch
 * state write the pose at once, and an update raises its notices after writing.
 */
#include "engine/animation/animator.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace Engine {

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : playback_(std::move(controller)) {
    Attach();
}

void Animator::Controller(std::shared_ptr<const AnimatorController> controller) {
    // Assigning a new playback also discards the reader installed on the old one, so Attach has to
    // follow.
    playback_ = AnimatorPlayback(std::move(controller));
    Attach();
}

void Animator::Attach() {
    // The callback captures this, so it is valid only while the animator stays at its address.
    playback_.Reader([this](const std::vector<TrackKey>& keys) { return ReadScene(keys); });
}

void Animator::Play(std::string_view state, float normalizedTime) {
    playback_.Play(state, normalizedTime);
    // Shows the new state without waiting for the next update, which matters when the call comes
    // after this frame's update.
    ApplyPose();
}

void Animator::CrossFade(std::string_view state, float normalizedDuration,
                         float normalizedTimeOffset) {
    // Here the duration is a fraction of the current state's length: 0.25 on a state of 2 s fades
    // for 0.5 s. CrossFadeInFixedTime passes seconds instead.
    playback_.CrossFadeFraction(state, normalizedDuration, normalizedTimeOffset);
    ApplyPose();
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds,
                                    float normalizedTimeOffset) {
    playback_.CrossFadeSeconds(state, seconds, normalizedTimeOffset);
    ApplyPose();
}

void Animator::SetBool(std::string_view name, bool value) {
    playback_.SetBool(name, value);
}

bool Animator::GetBool(std::string_view name) const {
    return playback_.GetBool(name);
}

void Animator::Speed(float speed) {
    if (!std::isfinite(speed) || speed < 0.0f)
        throw std::invalid_argument("Animator: the speed must be finite and not negative");
    speed_ = speed;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    // Negative indices are refused along with those above 0.
    if (layer != 0)
        throw std::out_of_range("Animator: there is no layer " + std::to_string(layer));
    return playback_.CurrentStateInfo();
}

bool Animator::IsInTransition(int layer) const {
    if (layer != 0)
        throw std::out_of_range("Animator: there is no layer " + std::to_string(layer));
    return playback_.IsInTransition();
}

void Animator::BindProperty(std::string path, std::string name, std::function<void(float)> setter) {
    writer_.BindProperty(std::move(path), std::move(name), std::move(setter));
}

Event& Animator::EventHandlers(std::string_view name) {
    return handlers_.try_emplace(std::string(name)).first->second;
}

void Animator::OnCreate() {
    // Shows the default state's first pose from the first frame on.
    playback_.EnsureStarted();
    ApplyPose();
}

void Animator::OnUpdate() {
    // Frame time and speed are passed separately, not multiplied as in AnimationPlayer, because a
    // fade given in seconds must ignore the speed. The notices are a local list, so a handler may
    // switch states while they are being delivered.
    std::vector<AnimatorNotice> notices = playback_.Advance(World().Time().DeltaTime(), speed_);
    ApplyPose();
    Deliver(notices);
}

void Animator::Deliver(const std::vector<AnimatorNotice>& notices) {
    for (const auto& notice : notices) {
        if (notice.kind == AnimatorNotice::Kind::STATE_ENDED) {
            onStateEnded.Invoke(notice.name);
            continue;
        }
        onEvent.Invoke(notice.name);
        // Looking up with find avoids creating an empty entry for each event without handlers. It
        // happens after onEvent, so a handler registered there for this name is still called.
        if (auto it = handlers_.find(notice.name); it != handlers_.end())
            it->second.Invoke();
    }
}

void Animator::ApplyPose() {
    // Playback keeps its new state even when this returns early; the pose reaches the scene with
    // the next call made while active.
    if (!IsActiveAndEnabled())
        return;
    for (const auto& [key, value] : playback_.CurrentPose())
        writer_.Apply(Object(), key, value);
}

AnimationPose Animator::ReadScene(const std::vector<TrackKey>& keys) {
    AnimationPose pose;
    // An inactive animator reports no values. In a base pose a missing key is allowed: BlendPoses
    // then takes the value of the side that has one.
    if (!IsActiveAndEnabled())
        return pose;
    for (const auto& key : keys) {
        // A custom property is bound through a setter alone and cannot be read back, so it is left
        // out just like a path without a target.
        SceneObject* target =
            key.property == TrackProperty::CUSTOM ? nullptr : writer_.Target(Object(), key.path);
        if (!target)
            continue;
        const Transform& transform = target->GetTransform();
        // CUSTOM keys were skipped above, so the final branch is reached for ACTIVE alone.
        if (key.property == TrackProperty::LOCAL_POSITION)
            pose[key] = transform.LocalPosition();
        else if (key.property == TrackProperty::LOCAL_ROTATION)
            pose[key] = transform.LocalRotation();
        else if (key.property == TrackProperty::LOCAL_SCALE)
            pose[key] = transform.LocalScale();
        else
            pose[key] = target->ActiveSelf();
    }
    return pose;
}

}  // namespace Engine
