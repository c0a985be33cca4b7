#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "tests/support/loudness.h"

namespace {

// Seconds of a sine at a level in dB of full scale, after what is already there.
void add_sine(std::vector<float>& s, double hz, double dbfs, double seconds) {
    const double amplitude = std::pow(10.0, dbfs / 20);
    const size_t from = s.size(), count = size_t(seconds * test_support::measure_rate);
    for (size_t i = 0; i < count; ++i) {
        s.push_back(float(amplitude * std::sin(2 * std::numbers::pi * hz * double(from + i) / test_support::measure_rate)));
    }
}

// A 1 kHz sine in one channel reads 3.01 LU under its level in dBFS; silence is gated
// out; and a passage more than 10 LU under the rest does not count.
TEST(Loudness, IntegratedLoudnessWeighsAndGatesAsTheRecommendationDoes) {
    struct Case {
        const char* what;
        std::vector<float> sound;
        double lufs;
    };
    std::vector<Case> cases;
    cases.push_back({"full-scale 1 kHz", {}, -3.01});
    add_sine(cases.back().sound, 1000, 0, 5);
    cases.push_back({"1 kHz at -20 dBFS", {}, -23.01});
    add_sine(cases.back().sound, 1000, -20, 5);
    cases.push_back({"1 kHz at -20 dBFS, then as long a silence", {}, -23.01});
    add_sine(cases.back().sound, 1000, -20, 10);
    add_sine(cases.back().sound, 1000, -200, 10);
    cases.push_back({"1 kHz at -20 dBFS, then as long at -36 dBFS", {}, -23.01});
    add_sine(cases.back().sound, 1000, -20, 10);
    add_sine(cases.back().sound, 1000, -36, 10);
    for (const Case& c : cases) EXPECT_NEAR(test_support::integrated_loudness(c.sound), c.lufs, 0.1) << c.what;
    EXPECT_EQ(test_support::integrated_loudness(std::vector<float>(48'000 * 2)), -std::numeric_limits<double>::infinity());
}

TEST(Loudness, RmsAndPeakOfASine) {
    std::vector<float> s;
    add_sine(s, 1000, -6, 1);
    EXPECT_NEAR(test_support::peak_dbfs(s), -6.0, 0.01);
    EXPECT_NEAR(test_support::rms_dbfs(s), -6.0 - 3.01, 0.01);
}

}  // namespace
