#include "tests/support/sound_bands.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <utility>

#include "tests/support/loudness.h"

namespace test_support {

PowerSpectrum power_spectrum(const std::vector<float>& samples) {
    size_t n = 1;
    while (n < samples.size()) n *= 2;
    std::vector<std::complex<double>> x(n);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(samples.size()));
        x[i] = samples[i] * hann;
    }
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len *= 2) {
        const std::complex<double> w = std::polar(1.0, -2 * std::numbers::pi / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                const std::complex<double> u = x[i + k], v = x[i + k + len / 2] * wk;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
            }
        }
    }
    // Parseval: the window's mean square (3/8) and the one-sided spectrum's factor 2;
    // a full-scale sine has a mean square of 1/2.
    const double scale = 2.0 / (double(samples.size()) * double(n) * 0.375) / 0.5;
    PowerSpectrum spectrum{std::vector<double>(n / 2), measure_rate / double(n)};
    for (size_t k = 1; k < n / 2; ++k) spectrum.power[k] = std::norm(x[k]) * scale;
    return spectrum;
}

double band_power(const PowerSpectrum& spectrum, double from_hz, double to_hz) {
    double power = 0;
    for (size_t k = 0; k < spectrum.power.size(); ++k) {
        const double hz = double(k) * spectrum.bin_hz;
        if (hz >= from_hz && hz < to_hz) power += spectrum.power[k];
    }
    return power;
}

}  // namespace test_support
