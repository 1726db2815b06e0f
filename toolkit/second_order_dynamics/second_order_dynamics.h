#pragma once

#include <glm/vec3.hpp>

namespace Veltro::SecondOrderDynamics {

/// A value that follows a moving input like a spring: `f` sets how fast it answers (hertz), `z`
/// how it settles (0 rings for ever, 1 is critically damped, above 1 creeps) and `r` how it
/// starts (0 eases in, 1 follows at once, above 1 overshoots, below 0 anticipates). The owner
/// steps it once per frame with Update or UpdateDelta.
class SecondOrderDynamics {
public:
    /// Starts at rest at `x0`. Throws std::invalid_argument unless `f` is positive and finite,
    /// since every coefficient divides by it.
    SecondOrderDynamics(float f, float z, float r, glm::vec3 x0);

    /// One semi-implicit Euler step of `T` seconds towards `x` moving at `xd`; the inertia is
    /// clamped so that large steps stay stable. Returns the new output. A step of zero or less
    /// seconds changes nothing.
    glm::vec3 Update(float T, glm::vec3 x, glm::vec3 xd);
    /// The same step, but with the coefficients matched to the poles when `T` is large against
    /// the frequency, which keeps the motion accurate at low frame rates.
    glm::vec3 UpdateDelta(float T, glm::vec3 x, glm::vec3 xd);

    glm::vec3 xp;
    glm::vec3 y;
    glm::vec3 yd;
    float k1;
    float k2;
    float k3;
    float _w;
    float _z;
    float _d;

private:
    float ClampedK2(float T) const;
    glm::vec3 Integrate(float T, glm::vec3 x, glm::vec3 xd, float k1s, float k2s);
};

}  // namespace Veltro::SecondOrderDynamics
