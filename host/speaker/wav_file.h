#pragma once
#include <string>
#include <vector>

// The speaker's samples as a WAV file: mono, 16 bits, at the speaker's sample rate.
namespace speaker {

bool write_wav(const std::string& path, const std::vector<float>& samples);

}  // namespace speaker
