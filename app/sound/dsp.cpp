/*
 * Filters, level tools and a noise source for sound held as float buffers, changed in place. Both
 * filters rest on RunLowPass: the low-pass writes its output back, and the high-pass subtracts
 * that output from the input. The level functions need no sample rate and carry no state from one
 * call to the next.
 */
#include "app/sound/dsp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace App {

namespace {

float Coefficient(int rate, float cutoffHertz) {
    // The share of each new sample that enters the state, between 0 and 1: 1500 Hz at 44100 Hz
    // gives about 0.19.
    return 1.0f -
           std::exp(-2.0f * std::numbers::pi_v<float> * cutoffHertz / static_cast<float>(rate));
}

// With `write` off the samples stay as they are and only the final state matters, which is how
// LowPass warms up.
float RunLowPass(std::vector<float>& samples, std::size_t from, float a, float state, bool write) {
    // state * (1 - a) + a * x keeps one multiply-add on the chain from sample to sample.
    const float keep = 1.0f - a;
    for (std::size_t i = from; i < samples.size(); ++i) {
        state = keep * state + a * samples[i];
        if (write)
            samples[i] = state;
    }
    return state;
}

}  // namespace

float NoiseSource::Next() {
    // A state of 0 would stay 0 through these shifts, which is why the constructor swaps a zero
    // seed for 1.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The divisor is half the largest 32-bit value, so the state maps onto the range -1 to 1.
    return static_cast<float>(state_) / 2147483647.5f - 1.0f;
}

void LowPass(std::vector<float>& samples, int rate, float cutoffHertz, bool circular) {
    const float a = Coefficient(rate, cutoffHertz);
    float state = 0.0f;
    if (circular) {
        // A quarter second is hundreds of the filter's time constants at any cutoff we use.
        const std::size_t warm = std::min(samples.size(), static_cast<std::size_t>(rate / 4));
        // Must run before the writing pass, while the end of the buffer still holds its input.
        state = RunLowPass(samples, samples.size() - warm, a, state, false);
    }
    RunLowPass(samples, 0, a, state, true);
}

void HighPass(std::vector<float>& samples, int rate, float cutoffHertz, bool circular) {
    // LowPass overwrites its argument, so it works on a copy and the input survives for the
    // subtraction.
    std::vector<float> low = samples;
    LowPass(low, rate, cutoffHertz, circular);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] -= low[i];
}

void NormalizePeak(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float sample : samples)
        loudest = std::max(loudest, std::fabs(sample));
    if (loudest <= 0.0f)
        return;
    const float gain = peak / loudest;
    for (float& sample : samples)
        sample *= gain;
}

float Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float sample : samples)
        sum += static_cast<double>(sample) * sample;
    return samples.empty()
               ? 0.0f
               : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

void SoftLimit(std::vector<float>& samples, float knee, float ceiling) {
    // Must be above 0. With knee 0.5 and ceiling 1, a sample of 1 becomes 0.5 + 0.5 * tanh(1),
    // about 0.88; the curve leaves the knee with slope 1, so there is no kink.
    const float room = ceiling - knee;
    for (float& sample : samples) {
        const float size = std::fabs(sample);
        if (size > knee)
            sample = std::copysign(knee + room * std::tanh((size - knee) / room), sample);
    }
}

void MixInto(std::vector<float>& into, const std::vector<float>& from, float gain) {
    // Grows only, and the new samples start at 0, so a longer `from` keeps its tail.
    if (into.size() < from.size())
        into.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i)
        into[i] += from[i] * gain;
}

}  // namespace App
