#include "tests/support/loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/speaker/biquad.h"

namespace test_support {

namespace {

// The K-weighting's two sections with the coefficients the recommendation gives for
// 48 kHz.
std::vector<double> k_weighted(const std::vector<float>& samples) {
    speaker::Biquad shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585};
    speaker::Biquad high_pass{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
    std::vector<double> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) out[i] = high_pass.step(shelf.step(samples[i]));
    return out;
}

double to_lufs(double mean_square) { return -0.691 + 10 * std::log10(mean_square); }

double decibels(double amplitude) {
    return amplitude > 0 ? 20 * std::log10(amplitude) : -std::numeric_limits<double>::infinity();
}

}  // namespace

double integrated_loudness(const std::vector<float>& samples) {
    const std::vector<double> weighted = k_weighted(samples);
    const size_t block = size_t(0.4 * measure_rate), hop = block / 4;
    std::vector<double> blocks;
    for (size_t start = 0; start + block <= weighted.size(); start += hop) {
        double sum = 0;
        for (size_t i = start; i < start + block; ++i) sum += weighted[i] * weighted[i];
        const double mean_square = sum / double(block);
        if (mean_square > 0 && to_lufs(mean_square) > -70) blocks.push_back(mean_square);
    }
    const auto mean_above = [&](double gate) {
        double sum = 0;
        size_t count = 0;
        for (const double b : blocks) {
            if (to_lufs(b) > gate) sum += b, ++count;
        }
        return count == 0 ? 0.0 : sum / double(count);
    };
    const double ungated = mean_above(-70);
    if (ungated == 0) return -std::numeric_limits<double>::infinity();
    return to_lufs(mean_above(to_lufs(ungated) - 10));
}

double rms_dbfs(const std::vector<float>& samples) {
    double sum = 0;
    for (const float s : samples) sum += double(s) * s;
    return samples.empty() ? decibels(0) : decibels(std::sqrt(sum / double(samples.size())));
}

double peak_dbfs(const std::vector<float>& samples) {
    float peak = 0;
    for (const float s : samples) peak = std::max(peak, std::fabs(s));
    return decibels(peak);
}

}  // namespace test_support
