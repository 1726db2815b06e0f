#pragma once

namespace Engine {

/// Easing curves for tweens: each maps progress 0..1 to 0..1 and returns exactly 0 and 1 at the
/// ends (the Back curves overshoot in between).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

/// The eased progress for `t`, which is clamped to 0..1 first.
float EaseValue(Ease ease, float t);

}  // namespace Engine
