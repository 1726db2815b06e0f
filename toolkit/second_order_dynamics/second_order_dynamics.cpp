#include "toolkit/second_order_dynamics/second_order_dynamics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Veltro::SecondOrderDynamics {

namespace {

// Single precision on purpose: the coefficients must match the float arithmetic bit for bit.
constexpr float kPi = 3.1415927f;
constexpr float kTau = 6.2831855f;

}  // namespace

SecondOrderDynamics::SecondOrderDynamics(float f, float z, float r, glm::vec3 x0) {
    if (!(f > 0.0f) || !std::isfinite(f))
        throw std::invalid_argument("SecondOrderDynamics: the frequency must be positive");
    _w = kTau * f;
    _z = z;
    _d = _w * std::sqrt(std::fabs(z * z - 1.0f));
    k1 = z / (kPi * f);
    k2 = 1.0f / (_w * _w);
    k3 = z * r / _w;
    xp = x0;
    y = x0;
    yd = glm::vec3(0.0f);
}

glm::vec3 SecondOrderDynamics::Update(float T, glm::vec3 x, glm::vec3 xd) {
    if (!(T > 0.0f))
        return y;
    return Integrate(T, x, xd, k1, ClampedK2(T));
}

glm::vec3 SecondOrderDynamics::UpdateDelta(float T, glm::vec3 x, glm::vec3 xd) {
    if (!(T > 0.0f))
        return y;
    if (_w * T < _z)
        return Integrate(T, x, xd, k1, ClampedK2(T));
    const float e = std::exp(-_w * _z * T);
    const float denominator = e * e + 1.0f - 2.0f * e * std::cos(_d * T);
    // Undamped with a step of whole periods: the matched coefficients divide by zero, so the
    // clamped step stands in rather than turning the state into NaN for good.
    if (!(denominator > 0.0f))
        return Integrate(T, x, xd, k1, ClampedK2(T));
    const float t2 = T / denominator;
    return Integrate(T, x, xd, (1.0f - e * e) * t2, t2 * T);
}

float SecondOrderDynamics::ClampedK2(float T) const {
    return std::max({k2, T * T * 0.5f + k1 * T * 0.5f, k1 * T});
}

glm::vec3 SecondOrderDynamics::Integrate(float T, glm::vec3 x, glm::vec3 xd, float k1s, float k2s) {
    y = y + yd * T;
    yd = yd + (x + xd * k3 - y - yd * k1s) * T / k2s;
    return y;
}

}  // namespace Veltro::SecondOrderDynamics
