#pragma once
#include <cstddef>

#include "host/speaker/biquad.h"

// What the loudspeaker does to the drive, in one of two voices. Each is three biquads
// (a low cut, a lift of the presence, a top cut) and a gain, then the volume; the low
// cut's double zero at 0 Hz takes out all DC.
namespace speaker {

enum class Voice { pc, soft };

struct VoiceShape {
    double low_cut_hz, low_cut_q;
    double presence_hz, presence_db, presence_q;
    double top_cut_hz;
    // On the volume: the game's tunes come out as loud in every voice.
    double gain;
};

// A PC's small speaker in its case: a 57 mm (2.25 in) 8-ohm paper cone. The figures are
// a published datasheet's and a published measurement's:
// - its resonance, 450 Hz (a 57 mm 8-ohm speaker's datasheet, m.buyigui.cn/en/S57F2:
//   Fo 450 Hz +-20%, response from Fo up): below it the cone moves little air, 12 dB an
//   octave, with the mild rise at the resonance that small cones show (Q of 1);
// - its break-up, where the cone stops moving as one piece: a rise of 6 dB over an
//   octave, then the top falls away. A measured 40 mm 8-ohm cone has it at 3.8 kHz and
//   its resonance at 380 Hz (forum.allaboutcircuits.com, "Tiny speaker performance");
//   the modes scale with the cone's size, so a 57 mm one has it at 3.8 kHz x 40 / 57,
//   2.7 kHz; a 2nd-order low-pass an octave above it is the top cut.
inline constexpr VoiceShape pc_voice{450.0, 1.0, 2'700.0, 6.0, 1.0, 5'400.0, 1.0};

// A softer voice for tablets and headphones: the low cut at 150 Hz without a rise
// (Q of 0.71), so the intro's low tunes (B2 to D4) and the low beeps (44 to 150 Hz)
// are heard nearly as well as the airport tune, and the engine's 60 Hz drone stays
// well under the music; half the presence lift and a top cut at 5 kHz, so the square
// wave's harmonics are milder in an ear. Its gain of 0.9 dB gives the airport tune the
// cone's loudness.
inline constexpr VoiceShape soft_voice{150.0, 0.7071, 2'700.0, 3.0, 1.0, 5'000.0, 1.106};

const VoiceShape& shape_of(Voice voice);

class SpeakerFilter {
public:
    explicit SpeakerFilter(double sample_rate, double volume, const VoiceShape& shape = pc_voice);
    double step(double drive);
    void run(const double* in, float* out, size_t count);

private:
    Biquad low_cut_;
    Biquad presence_;
    Biquad top_cut_;
    double volume_;
};

}  // namespace speaker
