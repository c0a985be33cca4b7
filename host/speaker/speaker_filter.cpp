#include "host/speaker/speaker_filter.h"

#include <cmath>
#include <numbers>

namespace speaker {

const VoiceShape& shape_of(Voice voice) { return voice == Voice::soft ? soft_voice : pc_voice; }

// The biquads of the audio cookbook (R. Bristow-Johnson), by the bilinear transform
// with the centre frequency kept where it is.
SpeakerFilter::SpeakerFilter(double sample_rate, double volume, const VoiceShape& shape) : volume_(volume * shape.gain) {
    struct Shape {
        double w, alpha, c;
        Shape(double sample_rate, double hz, double q)
            : w(2 * std::numbers::pi * hz / sample_rate), alpha(std::sin(w) / (2 * q)), c(std::cos(w)) {}
    };
    const auto normalised = [](double b0, double b1, double b2, double a0, double a1, double a2) {
        return Biquad{b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
    };
    const Shape r(sample_rate, shape.low_cut_hz, shape.low_cut_q);
    low_cut_ = normalised((1 + r.c) / 2, -(1 + r.c), (1 + r.c) / 2, 1 + r.alpha, -2 * r.c, 1 - r.alpha);
    const Shape b(sample_rate, shape.presence_hz, shape.presence_q);
    const double a = std::pow(10.0, shape.presence_db / 40);
    presence_ = normalised(1 + b.alpha * a, -2 * b.c, 1 - b.alpha * a, 1 + b.alpha / a, -2 * b.c, 1 - b.alpha / a);
    const Shape t(sample_rate, shape.top_cut_hz, std::numbers::sqrt2 / 2);
    top_cut_ = normalised((1 - t.c) / 2, 1 - t.c, (1 - t.c) / 2, 1 + t.alpha, -2 * t.c, 1 - t.alpha);
}

double SpeakerFilter::step(double drive) { return top_cut_.step(presence_.step(low_cut_.step(drive))) * volume_; }

// On a copy, whose state stays in registers: the input could point into this one, so
// every sample would store its state and load it back.
void SpeakerFilter::run(const double* in, float* out, size_t count) {
    SpeakerFilter filter = *this;
    for (size_t i = 0; i < count; ++i) out[i] = float(filter.step(in[i]));
    *this = filter;
}

}  // namespace speaker
