#pragma once
#include <cstddef>

// What a small PC speaker in its case does to the drive: it cannot move air below a
// few tens of hertz nor follow the square wave's sharpest edges. A 2nd-order high-pass
// at 40 Hz (the 57 Hz engine drone keeps its fundamental, 1 dB down), a 3rd-order
// low-pass at 4.5 kHz (the square wave loses its harshness), then the volume. The
// high-pass's double zero at 0 Hz already takes out all DC: a DC blocker after it would
// only add a slow tail of its own.
namespace speaker {

class SpeakerFilter {
public:
    static constexpr double high_pass_hz = 40.0;
    static constexpr double low_pass_hz = 4'500.0;

    explicit SpeakerFilter(double sample_rate, double volume);
    double step(double drive);
    void run(const double* in, float* out, size_t count);

private:
    struct Biquad {
        double b0, b1, b2, a1, a2;
        double s1 = 0, s2 = 0;
        double step(double x);
    };
    Biquad high_pass_;
    Biquad low_pass_;
    double first_b_, first_a_;  // the low-pass's first-order section
    double first_x_ = 0, first_y_ = 0;
    double volume_;
};

}  // namespace speaker
