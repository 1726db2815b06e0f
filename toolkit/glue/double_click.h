#pragma once

/// A gap test on the current world's scaled clock (Engine::Time::Elapsed). Note the sense of
/// the answer: true when the gap since the previous test is longer than the interval.
class DoubleClick {
public:
    /// Starts the clock at the current world's time. Throws std::logic_error when no world lives.
    explicit DoubleClick(float interval);

    /// True when more than `t` seconds have passed since the previous test (or construction);
    /// every test restarts the gap.
    bool isDoubleClick();

    /// The time of the previous test.
    float lastClick = 0.0f;
    /// The interval in seconds.
    float t = 0.0f;
};
