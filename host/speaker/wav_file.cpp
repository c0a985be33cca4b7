/*
 * Writes the samples as a WAV file in one pass, header first, with the sizes worked out from the
 * sample count.
 */
#include "host/speaker/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "host/speaker/speaker_sound.h"

namespace speaker {

bool write_wav(const std::string& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto rate = uint32_t(SpeakerSound::sample_rate);
    const auto bytes = uint32_t(samples.size() * 2);
    // The 36 is the header after this size field: 4 + 24 + 8 bytes.
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1);
    u32(rate), u32(rate * 2), u16(2), u16(16), out.write("data", 4), u32(bytes);
    // Clamped first, so a peak of 1.6 becomes 32767 instead of wrapping round.
    for (const float s : samples) u16(uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
    return bool(out.flush());
}

}  // namespace speaker
