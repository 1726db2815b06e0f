/*
 * Computes eased tween progress with one formula per curve. EaseValue clamps the input and answers
 * both ends itself, so the formulas need not be exact there. The in-out curves join two halves at
 * 0.5.
 */
#include "engine/core/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

// Sets the overshoot: OutBack peaks near 1.1 at about t = 0.58, and InBack mirrors it with a dip
// to about -0.1.
constexpr float kBack = 1.70158f;
// InOutBack halves the height of each part; the larger constant keeps its overshoot near 0.1 too.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kPi = std::numbers::pi_v<float>;

// The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 0.875.
float InOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
}

float InOutCubic(float t) {
    return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
}

float OutBack(float t) {
    const float u = t - 1.0f;
    return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}

float InOutBack(float t) {
    if (t < 0.5f)
        return (std::pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f;
    // Runs from -1 to 0 over the second half; at -1 the result is 0.5, meeting the first half.
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
}

float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return InOutQuad(t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return InOutCubic(t);
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return OutBack(t);
        case Ease::InOutBack:
            return InOutBack(t);
    }
    // Reached when the value matches no enumerator; progress then stays linear.
    return t;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Float rounding in the formulas must not stop a tween short of its ends.
    if (t == 0.0f)
        return 0.0f;
    if (t == 1.0f)
        return 1.0f;
    return Curve(ease, t);
}

}  // namespace Engine
