#include "host/speaker/band_limited_steps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace speaker {

namespace {

constexpr int taps = 2 * BandLimitedSteps::half_width;
constexpr double cutoff = 14'000.0 / 48'000.0;  // cycles per sample
constexpr int fine = 8;                         // integration points per phase

using Table = std::vector<std::array<double, taps>>;

// For each phase f (a step at f / phases after sample 0), the band-limited step minus
// the plain step at samples -half_width + 1 .. half_width. The windowed sinc (Blackman)
// is integrated on a fine grid and scaled so that every step ends at exactly 1.
Table make_residue_table() {
    constexpr int W = BandLimitedSteps::half_width;
    constexpr int per_sample = BandLimitedSteps::phases * fine;
    const auto kernel = [](double x) {
        const double window = 0.42 + 0.5 * std::cos(std::numbers::pi * x / W) + 0.08 * std::cos(2 * std::numbers::pi * x / W);
        const double t = 2 * cutoff * x;
        const double sinc = t == 0 ? 1.0 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
        return 2 * cutoff * sinc * window;
    };
    // Integral from -W to each grid point x = -W + i / per_sample (trapezoids).
    const int points = 2 * W * per_sample + 1;
    std::vector<double> integral(size_t(points), 0.0);
    const double h = 1.0 / per_sample;
    for (int i = 1; i < points; ++i) {
        integral[size_t(i)] = integral[size_t(i - 1)] + h * 0.5 * (kernel(-W + (i - 1) * h) + kernel(-W + i * h));
    }
    const double total = integral.back();
    Table table(BandLimitedSteps::phases);
    for (int phase = 0; phase < BandLimitedSteps::phases; ++phase) {
        for (int j = 0; j < taps; ++j) {
            const int d = j - W + 1;  // sample offset from the step's sample
            // x = d - phase / phases, in grid points from -W.
            const int grid = (d + W) * per_sample - phase * fine;
            const double stepped = grid <= 0 ? 0.0 : grid >= points - 1 ? 1.0 : integral[size_t(grid)] / total;
            const bool plain = d > 0 || (d == 0 && phase == 0);
            table[size_t(phase)][size_t(j)] = stepped - (plain ? 1.0 : 0.0);
        }
    }
    return table;
}

const Table& residue_table() {
    static const Table table = make_residue_table();
    return table;
}

}  // namespace

BandLimitedSteps::BandLimitedSteps() { residue_table(); }

void BandLimitedSteps::add_step(uint64_t sample, int phase, double height) {
    if (sample < earliest_step()) {
        sample = earliest_step();
        phase = 0;
    }
    const auto& residue = residue_table()[size_t(phase)];
    const uint64_t first = sample - half_width + 1;
    for (int j = 0; j < taps; ++j) residue_[(first + uint64_t(j)) & (ring_size - 1)] += height * residue[size_t(j)];
    jumps_[(phase == 0 ? sample : sample + 1) & (ring_size - 1)] += height;
    last_touched_ = std::max(last_touched_, first + taps);
}

// The level and the position in locals: `out` could point at them, so every sample
// would store them and load them back.
void BandLimitedSteps::read(double* out, size_t count) {
    double level = level_;
    uint64_t next = next_;
    double* jumps = jumps_.data();
    double* residue = residue_.data();
    for (size_t i = 0; i < count; ++i, ++next) {
        const size_t at = next & (ring_size - 1);
        level += jumps[at];
        out[i] = level + residue[at];
        jumps[at] = 0;
        residue[at] = 0;
    }
    level_ = level;
    next_ = next;
}

}  // namespace speaker
