#pragma once
#include <cstddef>
#include <vector>

// Level measures of 48 kHz mono sound, for the tests and benchmarks that judge how
// loud the speaker is heard.
namespace test_support {

constexpr double measure_rate = 48'000;

// Integrated loudness in LUFS as ITU-R BS.1770 defines it for one channel: K-weighted
// (a shelf of +4 dB above 1.5 kHz, a high-pass at 38 Hz), mean square over blocks of
// 400 ms that overlap by 75%, blocks under -70 LUFS left out, then blocks more than
// 10 LU under the mean of the rest. -inf where no block passes the gates.
double integrated_loudness(const std::vector<float>& samples);

// Root mean square and largest magnitude in dB of full scale; -inf for silence.
double rms_dbfs(const std::vector<float>& samples);
double peak_dbfs(const std::vector<float>& samples);

}  // namespace test_support
