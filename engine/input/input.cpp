/*
 * Turns device snapshots into per-frame input with press and release edges, and hides presses that
 * something has already consumed. Each frame NextFrame picks a snapshot and BeginFrame compares it
 * with the stored state before replacing it. The getters then combine that state with the consumed
 * flags.
 */
#include "engine/input/input.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/input/input_source.h"

namespace Engine {

namespace {

ButtonState WithEdges(const ButtonState& previous, const ButtonState& next) {
    ButtonState result = next;
    // With only `held` filled in, false then true gives a press, true then true gives no edge, and
    // true then false gives a release.
    result.pressed = next.pressed || (next.held && !previous.held);
    result.released = next.released || (previous.held && !next.held);
    return result;
}

// A consumed press ends with the frame of its release; the next frame reads freely again.
template <std::size_t N>
void ReleaseConsumed(const std::array<ButtonState, N>& buttons, std::array<bool, N>& consumed) {
    for (std::size_t i = 0; i < N; ++i) {
        if (!buttons[i].held)
            consumed[i] = false;
    }
}

template <std::size_t N>
void ApplyEdges(const std::array<ButtonState, N>& previous, std::array<ButtonState, N>& next) {
    for (std::size_t i = 0; i < N; ++i)
        next[i] = WithEdges(previous[i], next[i]);
}

}  // namespace

Input& Input::Of(Engine::World& world) {
    if (Input* input = world.GetSystem<Input>())
        return *input;
    // The world holds systems through unique_ptr, so this reference survives later additions.
    return world.AddSystem<Input>();
}

Input& Input::Current() {
    return Of(Engine::World::Current());
}

void Input::BeginFrame(const InputState& state) {
    // Must run while `state_` is still last frame's: a release in frame 5 stays hidden throughout
    // frame 5, and its flag clears as frame 6 begins.
    ReleaseConsumed(state_.pointer.buttons, consumed_);
    ReleaseConsumed(state_.keys, consumedKeys_);
    ReleaseConsumed(state_.gamepad.buttons, consumedPad_);
    InputState next = state;
    ApplyEdges(state_.pointer.buttons, next.pointer.buttons);
    ApplyEdges(state_.keys, next.keys);
    ApplyEdges(state_.gamepad.buttons, next.gamepad.buttons);
    state_ = std::move(next);
}

void Input::NextFrame() {
    if (queued_) {
        BeginFrame(*queued_);
        // Cleared only after use, since BeginFrame reads the queued state by reference.
        queued_.reset();
    } else if (source_) {
        BeginFrame(source_->Poll());
    } else {
        // Advances a copy, because BeginFrame still needs `state_` as the previous frame.
        InputState carried = state_;
        carried.NextFrame();
        BeginFrame(carried);
    }
}

void Input::ConsumePointer() {
    for (std::size_t i = 0; i < consumed_.size(); ++i) {
        // Held also accepts `pressed`, so a tap that began and ended within this frame is consumed
        // too.
        if (Held(state_.pointer.buttons[i]))
            consumed_[i] = true;
    }
}

bool Input::GetMouseButtonDown(std::size_t button) const {
    return !consumed_.at(button) && Down(state_.pointer.buttons.at(button));
}

bool Input::GetMouseButton(std::size_t button) const {
    return !consumed_.at(button) && Held(state_.pointer.buttons.at(button));
}

bool Input::GetMouseButtonUp(std::size_t button) const {
    return !consumed_.at(button) && Up(state_.pointer.buttons.at(button));
}

const ButtonState& Input::KeyEdge(Key key) const {
    return state_.keys.at(static_cast<std::size_t>(key));
}

const ButtonState& Input::PadEdge(GamepadButton button) const {
    return state_.gamepad.buttons.at(static_cast<std::size_t>(button));
}

}  // namespace Engine
