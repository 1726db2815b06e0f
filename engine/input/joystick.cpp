/*
 * Works out a floating stick's centre, knob and direction from the pointer, falling back to keys
 * and then the gamepad. The public reads all go through Sync, which does the work on the first
 * call in a frame and returns at once afterwards. It reads the pointer first, because whether the
 * stick is held decides which device supplies the direction.
 */
#include "engine/input/joystick.h"

#include <algorithm>
#include <utility>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace Engine {

namespace {

constexpr std::size_t kPrimary = 0;

// Shortens without turning: (3, 4) with a limit of 1 becomes (0.6, 0.8), and shorter vectors pass
// unchanged.
glm::vec2 ClampLength(glm::vec2 v, float maxLength) {
    const float length = glm::length(v);
    return length > maxLength && length > 0.0f ? v * (maxLength / length) : v;
}

// Two keys for the same side count once, and opposite sides cancel to 0.
float Axis(const Input& input, Key positive, Key positiveArrow, Key negative, Key negativeArrow) {
    float axis = 0.0f;
    if (input.GetKey(positive) || input.GetKey(positiveArrow))
        axis += 1.0f;
    if (input.GetKey(negative) || input.GetKey(negativeArrow))
        axis -= 1.0f;
    return axis;
}

}  // namespace

glm::vec2 Joystick::Centre() const {
    Sync();
    return centre_;
}

glm::vec2 Joystick::Knob() const {
    Sync();
    return knob_;
}

bool Joystick::IsHeld() const {
    Sync();
    return held_;
}

glm::vec2 Joystick::Direction() const {
    Sync();
    return direction_;
}

// The centre stays where it was. Reads later in this frame see the released state even if Sync has
// already run.
void Joystick::OnDisabled() {
    held_ = false;
    knob_ = centre_;
    direction_ = glm::vec2(0.0f);
}

void Joystick::Sync() const {
    const std::uint64_t frame = World().Time().FrameCount();
    if (frame == syncedFrame_)
        return;
    syncedFrame_ = frame;
    if (!IsActiveAndEnabled()) {
        held_ = false;
        knob_ = centre_;
        direction_ = glm::vec2(0.0f);
        return;
    }
    const Input& input = Input::Of(World());
    ReadPointer(input);
    if (held_) {
        direction_ = StickDirection();
    } else if (keysAndGamepad) {
        direction_ = KeyDirection(input);
    } else {
        direction_ = glm::vec2(0.0f);
    }
}

void Joystick::ReadPointer(const Input& input) const {
    const glm::vec2 pointer = input.MousePosition();
    const bool heldAtEnd = input.RawMouseButton(kPrimary).held;
    // The release is handled before the press, so letting go and pressing again within one frame
    // restarts the stick at the new place. The raw `held` test also ends the stick when a consumed
    // press hides the release edge.
    if (held_ && (input.GetMouseButtonUp(kPrimary) || !heldAtEnd)) {
        held_ = false;
        knob_ = centre_;
    }
    // A tap that goes down and up within one frame never shows a stick.
    const bool inLowerPart = pointer.y < lowerFraction * screenSize.y;
    // The exchange comes first so that the flag is spent on this read even when no button is down.
    // A consumed press reads as not held and cannot start the stick.
    const bool waiting = std::exchange(takeHeldPress_, false) && input.GetMouseButton(kPrimary);
    const bool pressed = input.GetMouseButtonDown(kPrimary) || waiting;
    if (!held_ && pressed && heldAtEnd && inLowerPart) {
        held_ = true;
        centre_ = pointer;
    }
    if (held_)
        knob_ = centre_ + ClampLength(pointer - centre_, std::max(radius, 0.0f));
}

glm::vec2 Joystick::StickDirection() const {
    if (radius <= 0.0f)
        return glm::vec2(0.0f);
    return ApplyDeadZone((knob_ - centre_) / radius);
}

glm::vec2 Joystick::KeyDirection(const Input& input) const {
    const glm::vec2 keys(Axis(input, Key::D, Key::Right, Key::A, Key::Left),
                         Axis(input, Key::W, Key::Up, Key::S, Key::Down));
    // Keys win over the gamepad; a diagonal (1, 1) is cut to about (0.71, 0.71) so that it is no
    // faster than a straight push.
    if (keys != glm::vec2(0.0f))
        return ClampLength(keys, 1.0f);
    if (!input.GamepadConnected())
        return glm::vec2(0.0f);
    return ApplyDeadZone(ClampLength(input.GamepadLeftStick(), 1.0f));
}

glm::vec2 Joystick::ApplyDeadZone(glm::vec2 raw) const {
    const float length = std::min(glm::length(raw), 1.0f);
    const float zone = std::clamp(deadZone, 0.0f, 1.0f);
    // The zero test matters when the zone is 0, where the division by the length below would
    // otherwise be by zero.
    if (length <= 0.0f || length < zone)
        return glm::vec2(0.0f);
    // With a zone of 1 only a full push gets here, and the stretch below would divide by zero.
    if (zone >= 1.0f)
        return raw / length;
    // With a zone of 0.1, a push of 0.55 gives 0.45 / 0.9 = 0.5, and a full push stays 1.
    const float stretched = (length - zone) / (1.0f - zone);
    return raw * (stretched / glm::length(raw));
}

}  // namespace Engine
