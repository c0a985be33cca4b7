#pragma once
#include <cstddef>

#include "host/speaker/biquad.h"

// What a PC's small speaker in its case does to the drive: a 57 mm (2.25 in) 8-ohm paper
// cone. The figures are a published datasheet's and a published measurement's:
// - its resonance, 450 Hz (a 57 mm 8-ohm speaker's datasheet, m.buyigui.cn/en/S57F2:
//   Fo 450 Hz +-20%, response from Fo up): below it the cone moves little air, 12 dB an
//   octave, with the mild rise at the resonance that small cones show (Q of 1);
// - its break-up, where the cone stops moving as one piece: a rise of 6 dB over an
//   octave, then the top falls away. A measured 40 mm 8-ohm cone has it at 3.8 kHz and
//   its resonance at 380 Hz (forum.allaboutcircuits.com, "Tiny speaker performance");
//   the modes scale with the cone's size, so a 57 mm one has it at 3.8 kHz x 40 / 57,
//   2.7 kHz; a 2nd-order low-pass an octave above it is the top cut.
// Three biquads, then the volume. The high-pass's double zero at 0 Hz takes out all DC.
namespace speaker {

class SpeakerFilter {
public:
    static constexpr double resonance_hz = 450.0;
    static constexpr double resonance_q = 1.0;
    static constexpr double break_up_hz = 2'700.0;
    static constexpr double break_up_db = 6.0;
    static constexpr double break_up_q = 1.0;
    static constexpr double top_cut_hz = 5'400.0;

    explicit SpeakerFilter(double sample_rate, double volume);
    double step(double drive);
    void run(const double* in, float* out, size_t count);

private:
    Biquad resonance_;
    Biquad break_up_;
    Biquad top_cut_;
    double volume_;
};

}  // namespace speaker
