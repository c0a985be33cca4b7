// Every tune and effect of the two programs as the loudspeaker plays it in each voice at
// the first volume step: written to DIRECTORY/NAME_VOICE.wav, 48 kHz mono 16-bit
// (title_tune_1_pc.wav, title_tune_1_soft.wav...), to be listened to, and measured as a
// table of what a listener would hear:
// - the loudness of the stretches in which the speaker sounds (LUFS), and that against
//   the airport tune's in the same voice (LU);
// - the notes' own pitches, the fundamentals the record's divisors set (1193182 / divisor);
// - where the energy lies: the spectral centroid and the shares under 200 Hz, from
//   200 Hz to 2 kHz and over 2 kHz;
// - how much of a note's own pitch is heard: its fundamental's level against its
//   strongest harmonic's in the steady part of each note (dB, the median over the notes
//   long enough to measure), and
//   which harmonic that is (the median).
//
//   voice_sounds DIRECTORY
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "host/speaker/wav_file.h"
#include "pc/host_contract.h"
#include "tests/speaker/program_sounds.h"
#include "tests/support/loudness.h"
#include "tests/support/output_directory.h"
#include "tests/support/sound_bands.h"

namespace {

using test_support::measure_rate;

constexpr double top_harmonic_hz = 20'000;
constexpr double settle_seconds = 0.010;

// The level in dB of full scale of the sine at `hz` in samples [from, to), from a
// Hann-windowed sum at that frequency alone.
double level_at(const std::vector<float>& samples, size_t from, size_t to, double hz) {
    const double length = double(to - from);
    const std::complex<double> turn = std::polar(1.0, -2 * std::numbers::pi * hz / measure_rate);
    std::complex<double> phase = 1, sum = 0;
    for (size_t i = from; i < to; ++i, phase *= turn) {
        const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i - from) / length);
        sum += double(samples[i]) * hann * phase;
    }
    // The window's mean is 1/2: a sine of amplitude A sums to A x length / 4.
    return 20 * std::log10(std::abs(sum) * 4 / length + 1e-30);
}

double median(std::vector<double> values) {
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Heard {
    double lufs;
    double lowest_hz, highest_hz;
    double centroid_hz;
    double low_share, middle_share, high_share;
    double note_ms, note_periods;
    double fundamental_over_harmonic_db, lowest_fundamental_over_harmonic_db, strongest_harmonic;
};

// A note's fundamental against its strongest harmonic (dB) and that harmonic's number,
// in the voice, from the note's pitch held for a third of a second by the game's own
// routines: most beeps last three periods or fewer, too few to part one harmonic from
// the next, and a held tone gives what the voice does to that pitch.
std::pair<double, int> fundamental_over_harmonic(uint16_t divisor, speaker::Voice voice) {
    const speaker_test::Record record = speaker_test::effect(1, [divisor] {
        game::set_tone(divisor);
        game::speaker_on();
        game::spin_delay(60000);
        game::speaker_off();
    });
    const std::vector<float> samples = speaker_test::heard(record, voice);
    const speaker_test::Note note = speaker_test::notes(record, samples.size()).front();
    // Past the loudspeaker's answer to the drive's start, which rings for a few
    // milliseconds.
    const size_t from = note.from + size_t(settle_seconds * measure_rate);
    const double hz = double(pc::pit_clock_hz) / divisor;
    const double fundamental = level_at(samples, from, note.to, hz);
    double strongest = -INFINITY;
    int number = 0;
    for (int n = 2; n * hz < top_harmonic_hz; ++n) {
        const double level = level_at(samples, from, note.to, n * hz);
        if (level > strongest) strongest = level, number = n;
    }
    return {fundamental - strongest, number};
}

Heard measure(const speaker_test::Record& record, speaker::Voice voice) {
    const std::vector<float> samples = speaker_test::heard(record, voice);
    Heard heard{test_support::integrated_loudness(speaker_test::sounding(record, samples)), INFINITY, 0, 0, 0, 0, 0, 0, 0, NAN, NAN, NAN};
    const test_support::PowerSpectrum spectrum = test_support::power_spectrum(samples);
    const double total = test_support::band_power(spectrum, 0, measure_rate);
    double moment = 0;
    for (size_t k = 0; k < spectrum.power.size(); ++k) moment += double(k) * spectrum.bin_hz * spectrum.power[k];
    heard.centroid_hz = moment / total;
    heard.low_share = test_support::band_power(spectrum, 0, 200) / total;
    heard.middle_share = test_support::band_power(spectrum, 200, 2000) / total;
    heard.high_share = test_support::band_power(spectrum, 2000, measure_rate) / total;
    std::map<uint16_t, std::pair<double, int>> held;
    std::vector<double> lengths, periods, differences, harmonics;
    for (const speaker_test::Note& note : speaker_test::notes(record, samples.size())) {
        const double hz = double(pc::pit_clock_hz) / note.divisor;
        heard.lowest_hz = std::min(heard.lowest_hz, hz);
        heard.highest_hz = std::max(heard.highest_hz, hz);
        const double seconds = double(note.to - note.from) / measure_rate;
        lengths.push_back(1e3 * seconds);
        periods.push_back(seconds * hz);
        if (!held.contains(note.divisor)) held[note.divisor] = fundamental_over_harmonic(note.divisor, voice);
        differences.push_back(held[note.divisor].first);
        harmonics.push_back(held[note.divisor].second);
    }
    heard.note_ms = median(lengths);
    heard.note_periods = median(periods);
    heard.fundamental_over_harmonic_db = median(differences);
    heard.lowest_fundamental_over_harmonic_db = *std::min_element(differences.begin(), differences.end());
    heard.strongest_harmonic = median(harmonics);
    return heard;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string directory = test_support::output_directory(argc, argv);
    if (directory.empty()) return 2;
    const std::pair<speaker::Voice, const char*> voices[] = {{speaker::Voice::pc, "pc"}, {speaker::Voice::soft, "soft"}};
    const std::vector<speaker_test::ProgramSound> sounds = speaker_test::program_sounds();
    std::vector<std::vector<Heard>> table(sounds.size());
    int failed = 0;
    for (size_t s = 0; s < sounds.size(); ++s) {
        std::string name = sounds[s].name;
        for (char& c : name) c = c == ' ' ? '_' : c;
        for (const auto& [voice, voice_name] : voices) {
            table[s].push_back(measure(sounds[s].record, voice));
            const std::string path = directory + "/" + name + "_" + voice_name + ".wav";
            if (!speaker::write_wav(path, speaker_test::heard(sounds[s].record, voice))) {
                std::fprintf(stderr, "voice_sounds: cannot write %s\n", path.c_str());
                failed = 1;
            }
        }
    }
    const size_t airport = 3;
    std::printf("%-25s %-5s %6s %6s %13s %6s %7s %8s %5s %5s %5s %7s %6s %4s \n", "", "voice", "LUFS", "vs air", "notes Hz",
                "ms", "periods", "centroid", "<200", "-2k", ">2k", "f0-harm", "lowest", "harm");
    for (size_t s = 0; s < sounds.size(); ++s)
        for (size_t v = 0; v < std::size(voices); ++v) {
            const Heard& h = table[s][v];
            std::printf("%-25s %-5s %6.1f %6.1f %6.0f-%-6.0f %6.0f %7.1f %8.0f %4.0f%% %4.0f%% %4.0f%% %7.1f %6.1f %4.0f\n",
                        sounds[s].name, voices[v].second, h.lufs, h.lufs - table[airport][v].lufs, h.lowest_hz, h.highest_hz,
                        h.note_ms, h.note_periods, h.centroid_hz, 100 * h.low_share, 100 * h.middle_share, 100 * h.high_share,
                        h.fundamental_over_harmonic_db, h.lowest_fundamental_over_harmonic_db, h.strongest_harmonic);
        }
    return failed;
}
