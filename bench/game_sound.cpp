// How loud a whole level 3 game sounds at the first volume, as the headless host renders
// it: the engine's drone and the tunes' notes (RMS over the stretches of each, sorted by
// the divisor the game set), their difference, the tunes' integrated loudness, the
// loudest sample, the spectrum of one second of flight in octave bands, and what
// rendering the game's sound costs (as the audio thread renders it, sample by sample
// through the timer's model and the cone).
//
//   game_sound [FILE.wav]     also writes the recording, 48 kHz mono 16-bit
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "host/speaker/wav_file.h"
#include "tests/game/game_sound.h"
#include "tests/support/loudness.h"
#include "tests/support/sound_bands.h"

namespace {

using test_support::measure_rate;

// Power in each octave band around the centres, in dB of full scale (a full-scale sine
// is 0 dB).
std::vector<double> octave_bands(const std::vector<float>& samples, const std::vector<double>& centres) {
    const test_support::PowerSpectrum spectrum = test_support::power_spectrum(samples);
    std::vector<double> bands;
    for (const double centre : centres)
        bands.push_back(10 * std::log10(test_support::band_power(spectrum, centre / std::numbers::sqrt2, centre * std::numbers::sqrt2) + 1e-30));
    return bands;
}

}  // namespace

int main(int argc, char** argv) {
    using game_test::SoundKind;
    const game_test::GameSound sound = game_test::level3_game_sound();
    const std::vector<float> drone = sound.of_kind(SoundKind::drone);
    const std::vector<float> tunes = sound.of_kind(SoundKind::tune);
    const double drone_rms = test_support::rms_dbfs(drone), tune_rms = test_support::rms_dbfs(tunes);
    std::printf("a level 3 game: %.1f s, drone %.1f s, tunes %.1f s\n", sound.seconds(), drone.size() / measure_rate,
                tunes.size() / measure_rate);
    std::printf("drone RMS %.1f dBFS, tunes RMS %.1f dBFS, tunes over drone %.1f dB\n", drone_rms, tune_rms,
                tune_rms - drone_rms);
    std::printf("tunes' loudness %.1f LUFS, whole game %.1f LUFS, peak %.1f dBFS\n",
                test_support::integrated_loudness(tunes), test_support::integrated_loudness(sound.samples),
                test_support::peak_dbfs(sound.samples));
    // One second of flight: the middle of the longest unbroken drone.
    size_t run_start = 0, best_start = 0, best_end = 0;
    bool in_run = false;
    for (size_t i = 0; i + 1 < sound.changes.size(); ++i) {
        const headless::SpeakerChange& c = sound.changes[i];
        const bool drone = c.gate && c.data && game_test::kind_of(c.divisor) == SoundKind::drone;
        if (drone && !in_run) run_start = game_test::GameSound::sample_at(c.time);
        in_run = drone;
        const size_t end = game_test::GameSound::sample_at(sound.changes[i + 1].time);
        if (drone && end - run_start > best_end - best_start) best_start = run_start, best_end = end;
    }
    const size_t flight = (best_start + best_end) / 2 - size_t(measure_rate / 2);
    const std::vector<float> second(sound.samples.begin() + ptrdiff_t(flight),
                                    sound.samples.begin() + ptrdiff_t(flight + size_t(measure_rate)));
    const std::vector<double> centres{63, 125, 250, 500, 1000, 2000, 4000, 8000};
    const std::vector<double> bands = octave_bands(second, centres);
    std::printf("a second of flight from %.2f s, octave bands in dBFS:", double(flight) / measure_rate);
    for (size_t i = 0; i < centres.size(); ++i) std::printf(" %g Hz %.1f", centres[i], bands[i]);
    std::printf("\n");
    constexpr int rounds = 20;
    const auto begin = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) speaker::render_port_writes(sound.writes, sound.samples.size());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / rounds;
    std::printf("rendering the game's sound: %.1f ms, %.1f ns a sample, %.0f times real time\n", seconds * 1e3,
                seconds * 1e9 / double(sound.samples.size()), sound.seconds() / seconds);
    if (argc > 1 && !speaker::write_wav(argv[1], sound.samples)) {
        std::fprintf(stderr, "game_sound: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
