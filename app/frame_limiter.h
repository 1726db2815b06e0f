#pragma once

namespace App {

/// The refresh rate assumed where the display does not report one.
inline constexpr int kFallbackRefreshRate = 60;

/// The shortest time between two drawn frames for a display of `refreshRate` Hz (0 or less:
/// unknown, taken as kFallbackRefreshRate).
double FrameInterval(int refreshRate);

/// Keeps frames at least one interval apart on average where nothing else paces them (no vsync).
/// Time is passed in, in seconds of any steady clock, so that a test can run it on its own clock.
class FrameLimiter {
public:
    /// An interval of 0 or less lets every frame start at once.
    explicit FrameLimiter(double interval) : interval_(interval) {}

    /// How long to wait at `now` before the next frame starts. Frames are scheduled one interval
    /// after the previous one's start, so short waits and late wake-ups even out; a frame that
    /// comes later than its slot starts the schedule again from its own start rather than
    /// letting the next frames run fast to catch up.
    double WaitBefore(double now);

    double Interval() const { return interval_; }

private:
    double interval_;
    double next_ = 0.0;
    bool started_ = false;
};

}  // namespace App
