// Measures the tones in a recording of 48 kHz mono float samples, as SDL's disk audio
// driver writes them: for every loud stretch, its start and length in milliseconds, its
// pitch in hertz (test_support::measured_pitch), and its steady peak. A
// stretch runs from the first to the last sample that reaches 80% of the steady tone's
// peak, so that the speaker filter's fading tail after the tone does not count.
//
//   measure_tone FILE
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "tests/support/pitch.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: measure_tone FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<float> s;
    float v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) s.push_back(v);
    constexpr double rate = 48'000;
    // Loud: a thirtieth of a beep's peak at the full drive (0.81 at divisor 2000), under
    // its peak at the quietest step (0.036), far over the silence between tones.
    constexpr float loud = 0.025f;
    size_t i = 0;
    while (i < s.size()) {
        if (std::fabs(s[i]) < loud) {
            ++i;
            continue;
        }
        // A stretch ends after 20 ms without a loud sample.
        const size_t start = i;
        size_t last_loud = i;
        while (i < s.size() && i - last_loud < 960) {
            if (std::fabs(s[i]) >= loud) last_loud = i;
            ++i;
        }
        float steady = 0;
        for (size_t k = start + (last_loud - start) / 4; k < start + 3 * (last_loud - start) / 4; ++k) {
            steady = std::max(steady, std::fabs(s[k]));
        }
        size_t from = start;
        while (std::fabs(s[from]) < 0.8f * steady) ++from;
        size_t to = last_loud;
        while (std::fabs(s[to]) < 0.8f * steady) --to;
        const double pitch = test_support::measured_pitch(s.data(), from, to + 1, rate);
        std::printf("tone %.1f %.1f %.2f %.4f\n", double(from) * 1000 / rate, double(to - from) * 1000 / rate, pitch,
                    steady);
    }
    return 0;
}
