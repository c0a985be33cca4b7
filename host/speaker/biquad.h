#pragma once
#include <cmath>

// One second-order section, in the transposed direct form: coefficients normalised so
// that a0 is 1. The speaker's cone is three of them; a loudness measure weights sound
// with two more.
namespace speaker {

struct Biquad {
    double b0, b1, b2, a1, a2;
    double s1 = 0, s2 = 0;

    double step(double x) {
        const double y = b0 * x + s1;
        s1 = flushed(b1 * x - a1 * y + s2);
        s2 = flushed(b2 * x - a2 * y);
        return y;
    }

private:
    // A state this small is rounded to zero, so that silence stays exactly zero and never
    // decays into slow subnormal numbers.
    static double flushed(double v) { return std::fabs(v) < 1e-30 ? 0.0 : v; }
};

}  // namespace speaker
