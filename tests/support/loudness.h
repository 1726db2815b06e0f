#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace TestSupport {

/// Root mean square of samples [begin, end) of `samples`; 0 for an empty stretch.
inline float Rms(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return end > begin ? static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)))
                       : 0.0f;
}

/// Root mean square of all of `samples`.
inline float Rms(const std::vector<float>& samples) {
    return Rms(samples, 0, samples.size());
}

/// The largest magnitude among `samples`.
inline float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float sample : samples)
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

/// Frequency from the rising zero crossings of [begin, end) at `rate` samples a second.
inline float Frequency(const std::vector<float>& samples, std::size_t begin, std::size_t end,
                       int rate) {
    int crossings = 0;
    for (std::size_t i = begin + 1; i < end; ++i) {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
            ++crossings;
    }
    return static_cast<float>(crossings) * static_cast<float>(rate) /
           static_cast<float>(end - begin);
}

}  // namespace TestSupport
