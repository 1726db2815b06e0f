#pragma once

#include <glm/vec3.hpp>

/// A shake offset for a position: one impulse that dies away over `length` seconds, or, in
/// continuous mode, a shake without end at a constant `amplitude`. The owner calls Update once
/// per frame and adds the result to the shaken object's position.
class Shaker {
public:
    float speed = 7.0f;
    float length = 0.2f;
    float strength = 0.1f;
    /// Degrees in the x-y plane, 0 along x.
    float angle = 0.0f;
    /// Computed during an impulse; used as set in continuous mode.
    float amplitude = 0.0f;
    bool isContinious = false;
    glm::vec3 offset{0.0f};

    void InitShaker(float _speed, float _length);
    void ApplyImpulse();
    /// Advances by `delta` seconds; the offset to add to the position (zero once an impulse is
    /// over).
    glm::vec3 Update(float delta);

private:
    void AimImpulse();

    glm::vec3 impulse{0.0f};
    float time = 0.0f;
    static constexpr float TAU = 6.2831855f;
};
