#include "host/speaker/speaker_filter.h"

#include <cmath>
#include <numbers>

namespace speaker {

namespace {

// A state this small is rounded to zero, so that silence stays exactly zero and never
// decays into slow subnormal numbers.
double flushed(double v) { return std::fabs(v) < 1e-30 ? 0.0 : v; }

}  // namespace

double SpeakerFilter::Biquad::step(double x) {
    const double y = b0 * x + s1;
    s1 = flushed(b1 * x - a1 * y + s2);
    s2 = flushed(b2 * x - a2 * y);
    return y;
}

SpeakerFilter::SpeakerFilter(double sample_rate, double volume) : volume_(volume) {
    const auto biquad = [&](double hz, double q, bool high) {
        const double w = 2 * std::numbers::pi * hz / sample_rate;
        const double alpha = std::sin(w) / (2 * q);
        const double c = std::cos(w);
        const double a0 = 1 + alpha;
        const double b0 = (high ? 1 + c : 1 - c) / 2;
        const double b1 = high ? -(1 + c) : 1 - c;
        return Biquad{b0 / a0, b1 / a0, b0 / a0, -2 * c / a0, (1 - alpha) / a0};
    };
    high_pass_ = biquad(high_pass_hz, std::numbers::sqrt2 / 2, true);
    // A 3rd-order Butterworth low-pass: a first-order section and a biquad with Q = 1.
    low_pass_ = biquad(low_pass_hz, 1.0, false);
    const double k = std::tan(std::numbers::pi * low_pass_hz / sample_rate);
    first_b_ = k / (1 + k);
    first_a_ = (k - 1) / (k + 1);
}

double SpeakerFilter::step(double drive) {
    const double highs_cut = high_pass_.step(drive);
    const double first = flushed(first_b_ * (highs_cut + first_x_) - first_a_ * first_y_);
    first_x_ = highs_cut;
    first_y_ = first;
    return low_pass_.step(first) * volume_;
}

// On a copy, whose state stays in registers: the input could point into this one, so
// every sample would store its state and load it back.
void SpeakerFilter::run(const double* in, float* out, size_t count) {
    SpeakerFilter filter = *this;
    for (size_t i = 0; i < count; ++i) out[i] = float(filter.step(in[i]));
    *this = filter;
}

}  // namespace speaker
