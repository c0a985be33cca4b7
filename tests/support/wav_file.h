#pragma once
#include <string>
#include <vector>

// Writes 48 kHz mono sound as a 16-bit WAV file, to be listened to or measured with
// other tools. Returns false where the file cannot be written.
namespace test_support {

bool write_wav(const std::string& path, const std::vector<float>& samples);

}  // namespace test_support
