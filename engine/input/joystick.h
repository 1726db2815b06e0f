#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace Engine {

class Input;

/// The model of a floating on-screen joystick: the stick appears where the primary pointer goes
/// down in the lower part of the screen, and the knob follows the pointer, held within `radius`
/// of that centre, until the pointer is released. While the stick is not held the arrow keys,
/// WASD and a gamepad's left stick drive the same direction. A press already held when the
/// joystick is enabled (the interface came up under a waiting finger) starts the stick where the
/// pointer is then, with the knob at rest, so that the finger need not be lifted and put down
/// again; a press the interface took is not the stick's. Drawing belongs to the interface;
/// this holds only what it needs (centre, knob, radius).
///
/// The state is brought up to date once per frame, on the first read or at the latest in
/// OnUpdate, so a reader that runs before the joystick's own update still sees this frame.
class Joystick : public Component {
public:
    /// The size of the screen the pointer positions are measured in, pixels.
    glm::vec2 screenSize{540.0f, 960.0f};
    /// Pixels from the centre to the rim: the knob's greatest distance, a full push.
    float radius = 100.0f;
    /// Fraction of a full push below which the direction is zero; the range above it is
    /// stretched back to 0..1 so that the direction grows smoothly from the edge of the zone.
    float deadZone = 0.1f;
    /// Presses below this fraction of the screen's height (from the bottom) start the stick.
    float lowerFraction = 0.5f;
    /// Whether the keys and the gamepad drive the direction while the stick is released.
    bool keysAndGamepad = true;

    /// Where the stick appeared, pixels (origin bottom left).
    glm::vec2 Centre() const;
    /// The knob, at most `radius` from the centre; the centre itself while released.
    glm::vec2 Knob() const;
    /// True while a press that started the stick is held.
    bool IsHeld() const;
    /// The wanted direction (x right, y up the screen): length at most 1, zero while released or
    /// inside the dead zone.
    glm::vec2 Direction() const;

    void OnUpdate() override { Sync(); }
    void OnEnabled() override { takeHeldPress_ = true; }
    void OnDisabled() override;

private:
    void Sync() const;
    void ReadPointer(const Input& input) const;
    glm::vec2 StickDirection() const;
    glm::vec2 KeyDirection(const Input& input) const;
    glm::vec2 ApplyDeadZone(glm::vec2 raw) const;

    // Mutable: the reads bring the per-frame state up to date.
    mutable std::uint64_t syncedFrame_ = 0;
    mutable bool held_ = false;
    // Until the first read after being enabled: a press held from before may start the stick.
    mutable bool takeHeldPress_ = false;
    mutable glm::vec2 centre_{0.0f};
    mutable glm::vec2 knob_{0.0f};
    mutable glm::vec2 direction_{0.0f};
};

}  // namespace Engine
