#include "tests/support/pitch.h"

#include <algorithm>
#include <cmath>

namespace test_support {

double measured_pitch(const float* s, size_t from, size_t to, double rate) {
    float peak = 0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(s[i]));
    const float level = peak / 2;
    double first = -1, last = -1;
    int cycles = 0;
    bool armed = false;
    for (size_t i = from + 1; i < to; ++i) {
        if (s[i] < -level) armed = true;
        if (armed && s[i - 1] < level && s[i] >= level) {
            const double at = double(i - 1) + (level - s[i - 1]) / (s[i] - s[i - 1]);
            if (first < 0) {
                first = at;
            } else {
                ++cycles;
            }
            last = at;
            armed = false;
        }
    }
    return cycles == 0 ? 0.0 : cycles * rate / (last - first);
}

}  // namespace test_support
