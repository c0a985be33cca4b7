#pragma once
#include <vector>

// The spectrum of 48 kHz mono sound, for the benchmarks that say where a sound's
// energy lies.
namespace test_support {

struct PowerSpectrum {
    // One-sided power of each bin from 0 Hz up, from a Hann-windowed FFT; a full-scale
    // sine's bins add up to 1.
    std::vector<double> power;
    double bin_hz;
};

PowerSpectrum power_spectrum(const std::vector<float>& samples);

// The power of the bins from `from_hz` up to (not with) `to_hz`.
double band_power(const PowerSpectrum& spectrum, double from_hz, double to_hz);

}  // namespace test_support
