/*
 * Turns a speed, strength and angle into a sine-shaped offset, advanced by Update after
 * ApplyImpulse restarts the clock.
 */
#include "toolkit/motion/shaker.h"

#include <cmath>

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace

void Shaker::InitShaker(float _speed, float _length) {
    speed = _speed;
    length = _length;
}

void Shaker::ApplyImpulse() {
    time = 0.0f;
    AimImpulse();
}

glm::vec3 Shaker::Update(float delta) {
    if (time >= length && !isContinious)
        return offset;
    if (isContinious) {
        AimImpulse();
    } else {
        const float progress = time / length;
        // A quadratic fade: halfway through (progress 0.5) the amplitude is still 0.75.
        amplitude = 1.0f - progress * progress;
    }
    offset = impulse * std::sin(time * TAU * speed) * amplitude;
    time += delta;
    // Zeroed on the step that crosses `length`, because later calls return the stored offset
    // unchanged.
    if (time >= length && !isContinious)
        offset = glm::vec3(0.0f);
    return offset;
}

void Shaker::AimImpulse() {
    // z is left alone: the shake stays in the x-y plane of whatever it moves.
    impulse.x = std::cos(angle * kDegreesToRadians) * strength;
    impulse.y = std::sin(angle * kDegreesToRadians) * strength;
}
