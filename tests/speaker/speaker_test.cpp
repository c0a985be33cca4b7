#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/speaker/speaker_sound.h"
#include "host/speaker/speaker_stream.h"
#include "pc/clock.h"
#include "pc/machine_readings.h"
#include "system/program_globals.h"
#include "system/tune_player.h"
#include "tests/support/pitch.h"

namespace {

using pc::TimerChannel2;
using speaker::SpeakerSound;
using pc::Nanoseconds;

constexpr Nanoseconds ms = 1'000'000;
constexpr double rate = SpeakerSound::sample_rate;

// A log of port writes, built as a program makes them.
struct PortLog {
    std::vector<pc::PortWrite> writes;
    PortLog& out(Nanoseconds t, uint16_t port, uint8_t value) {
        writes.push_back({t, port, value, {}});
        return *this;
    }
    PortLog& divisor(Nanoseconds t, uint16_t d) { return out(t, 0x42, uint8_t(d)).out(t, 0x42, uint8_t(d >> 8)); }
    PortLog& on(Nanoseconds t) { return out(t, 0x61, 0x03); }
    PortLog& off(Nanoseconds t) { return out(t, 0x61, 0x00); }
};

std::vector<float> render(const PortLog& log, Nanoseconds length) {
    return speaker::render_port_writes(log.writes, size_t(double(length) * rate / 1e9));
}

size_t sample_at(Nanoseconds t) { return size_t(double(t) * rate / 1e9); }

double peak(const std::vector<float>& s, size_t from, size_t to) {
    double p = 0;
    for (size_t i = from; i < to; ++i) p = std::max(p, double(std::fabs(s[i])));
    return p;
}

double largest_step(const std::vector<float>& s, size_t from, size_t to) {
    double p = 0;
    for (size_t i = from + 1; i < to; ++i) p = std::max(p, double(std::fabs(s[i] - s[i - 1])));
    return p;
}

// The program gates the speaker on before it loads the note, so the first half-cycle
// runs on the count the BIOS left: its beep's 533h, shorter than any note's half-cycle.
TEST(TimerChannel2, FirstNoteOfAFreshMachineHasItsOwnPitchFromTheFirstHalfCycle) {
    headless::HeadlessHost host;
    game::program_globals().reset_all();
    game::play_tune_for(20, 400);
    const uint16_t note = pc::speaker_state().divisor;
    TimerChannel2 timer;
    std::vector<TimerChannel2::Edge> out;
    for (const pc::PortWrite& w : host.port_writes()) timer.write(pc::ns_to_pit_clocks(w.time), w.port, w.value, out);
    timer.run_until(pc::ns_to_pit_clocks(pc::virtual_now()), out);
    ASSERT_GE(out.size(), 4u);
    EXPECT_LE(out[1].clock - out[0].clock, note / 2u);
    for (size_t i = 2; i < out.size(); ++i) {
        const uint64_t half = out[i].clock - out[i - 1].clock;
        EXPECT_TRUE(half == note / 2u || half == (note + 1u) / 2u) << "half-cycle " << i << ": " << half;
    }
}

TEST(SpeakerSound, PitchOfADivisor) {
    for (const uint16_t divisor : {1193, 1191, 2000, 20933}) {
        const auto s = render(PortLog{}.divisor(0, divisor).on(1 * ms), 3000 * ms);
        const double expected = double(pc::pit_clock_hz) / divisor;
        EXPECT_NEAR(test_support::measured_pitch(s.data(), sample_at(200 * ms), s.size(), rate), expected, 0.1) << divisor;
    }
}

// A beep of divisor 2000 from the gate at 50 ms, ended in the middle of a high half: the
// drive steps up at the start and down at the end, each where its write put it, held
// back only by the cone's top cut (a 2nd-order low-pass delays a step by about
// 2 / (2 pi f) s, 2.8 samples at 5.4 kHz). The cone turns each step into a spike that
// rings, so a step is where the sound first crosses half the tone's peak.
TEST(SpeakerSound, OnAndOffTimesFollowTheWrites) {
    const Nanoseconds on = 50 * ms;
    const uint64_t on_clock = pc::ns_to_pit_clocks(on);
    const Nanoseconds off = pc::pit_clocks_to_ns(on_clock + 60 * 2000 + 500) + 1;
    const auto s = render(PortLog{}.divisor(0, 2000).on(on).off(off), 300 * ms);
    const double delay = 2.0 / (2 * M_PI * speaker::pc_voice.top_cut_hz) * rate;
    const double tolerance = 1.0 + delay;

    const double half = peak(s, sample_at(on + 20 * ms), sample_at(off)) / 2;
    size_t first_loud = 0;
    while (std::fabs(s[first_loud]) < half) ++first_loud;
    EXPECT_NEAR(double(first_loud), double(on) * rate / 1e9 + delay, tolerance);

    // The off step is the fall through minus half the peak next to its time, and no rise
    // through half the peak follows where the tone's next cycle would have come.
    const double off_sample = double(off) * rate / 1e9;
    double falling = -1;
    bool rising_after = false;
    for (size_t i = sample_at(off) - 10; i < sample_at(off + 2 * ms); ++i) {
        if (s[i - 1] >= -half && s[i] < -half && falling < 0) falling = double(i - 1) + (s[i - 1] + half) / (s[i - 1] - s[i]);
        if (s[i - 1] < half && s[i] >= half && falling >= 0) rising_after = true;
    }
    EXPECT_NEAR(falling, off_sample + delay, tolerance);
    EXPECT_FALSE(rising_after);
}

// The level of one frequency in a stretch of samples, as the amplitude of its sine: a
// Hann-windowed DFT at exactly that frequency, which leaves the square wave's other
// harmonics out.
double amplitude_at(const std::vector<float>& s, size_t from, size_t to, double hz) {
    double re = 0, im = 0, window_sum = 0;
    for (size_t i = from; i < to; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2 * M_PI * double(i - from) / double(to - from));
        const double phase = 2 * M_PI * hz * double(i) / rate;
        re += w * s[i] * std::cos(phase);
        im += w * s[i] * std::sin(phase);
        window_sum += w;
    }
    return 2 * std::hypot(re, im) / window_sum;
}

// The cone's response through the whole renderer: a square wave from the timer, whose
// fundamental has an amplitude of 2 / pi of the drive's swing of 1, comes out at the
// level of the cone's curve at its frequency. The curve is the magnitude of the three
// biquads, worked out from their design: the resonance at 450 Hz cuts the engine's
// 60 Hz by 35 dB and a low tune note by 9, the break-up lifts the 1 to 3 kHz presence,
// the top falls away above it.
TEST(SpeakerSound, ToneLevelsFollowTheConesCurve) {
    struct Case {
        uint16_t divisor;
        double curve_db;  // at the divisor's own frequency
    };
    for (const Case c : {Case{19886, -34.93}, Case{4773, -9.12}, Case{1193, 1.72}, Case{597, 4.43}, Case{149, -7.80}}) {
        const double hz = double(pc::pit_clock_hz) / c.divisor;
        const auto s = speaker::render_port_writes(PortLog{}.divisor(0, c.divisor).on(1 * ms).writes, size_t(2.5 * rate), 1.0,
                                                   speaker::Voice::pc);
        const double level = 20 * std::log10(amplitude_at(s, sample_at(500 * ms), s.size(), hz) / (2 / M_PI));
        EXPECT_NEAR(level, c.curve_db, 0.1) << hz << " Hz";
    }
}

TEST(SpeakerSound, NoDirectCurrentAfterABeep) {
    struct Case {
        const char* what;
        PortLog log;
    };
    for (const Case& c : {
             Case{"off while high", PortLog{}.divisor(0, 2000).on(10 * ms).off(110 * ms + 417'000)},
             Case{"off while low", PortLog{}.divisor(0, 2000).on(10 * ms).off(110 * ms + 1'250'000)},
             Case{"data bit left on", PortLog{}.divisor(0, 2000).on(10 * ms).out(110 * ms, 0x61, 0x02)},
         }) {
        const auto s = render(c.log, 400 * ms);
        double sum = 0;
        const size_t from = sample_at(210 * ms);
        for (size_t i = from; i < s.size(); ++i) sum += s[i];
        // The high-pass leaves nothing 100 ms on; a slow DC blocker would leave a tail
        // of some 1e-4 there.
        EXPECT_LT(std::fabs(sum / double(s.size() - from)), 1e-6) << c.what;
        EXPECT_LT(peak(s, from, s.size()), 1e-5) << c.what;
    }
}

TEST(SpeakerSound, SilenceIsExactlyZero) {
    const auto s = render(PortLog{}.divisor(0, 2000).out(5 * ms, 0x61, 0x01), 100 * ms);
    EXPECT_EQ(peak(s, 0, s.size()), 0.0);
}

// The start and the end of a tone are steps of the same height as the tone's own, so
// they may differ from its largest sample jump only by how the cone's ringing from the
// previous edge falls: the cone rings on after each edge, and an end between two edges
// lands on the slope of that ringing, up to 15% more here, where a click, a step of
// twice the height, is about twice as large.
TEST(SpeakerSound, NoLouderStepAtOnAndOffThanInTheTone) {
    for (const uint16_t divisor : {1193, 2000, 20933}) {
        const Nanoseconds on = 100 * ms, off = 600 * ms + 123'456;
        const auto s = render(PortLog{}.divisor(0, divisor).on(on).off(off), 800 * ms);
        const double in_tone = largest_step(s, sample_at(on + 100 * ms), sample_at(off - 10 * ms));
        EXPECT_LE(largest_step(s, sample_at(on) - 100, sample_at(on) + 200), in_tone * 1.3) << divisor;
        EXPECT_LE(largest_step(s, sample_at(off) - 100, s.size()), in_tone * 1.3) << divisor;
    }
}

TEST(SpeakerSound, SameLogSameSamplesWhateverTheChunks) {
    PortLog log;
    log.divisor(0, 1193).on(3 * ms).divisor(40 * ms, 4057).out(80 * ms, 0x61, 0x01).on(95 * ms).off(130 * ms);
    const auto whole = render(log, 200 * ms);
    EXPECT_EQ(render(log, 200 * ms), whole);
    SpeakerSound sound;
    for (const auto& w : log.writes) sound.port_write(w.time, w.port, w.value);
    std::vector<float> pieces(whole.size());
    size_t done = 0;
    for (size_t n = 1; done < pieces.size(); n = n * 3 % 1031 + 1) {
        const size_t take = std::min(n, pieces.size() - done);
        sound.render(pieces.data() + done, take);
        done += take;
    }
    EXPECT_EQ(pieces, whole);
}

// A divisor change, or a silence of bit 1 alone, keeps the wave's phase: once the
// filter has settled, the sound is the same as a wave that started on the timer's edge.
TEST(SpeakerSound, PhaseCarriesOnAcrossAChangeAndASilence) {
    // Divisor 2000 from clock 0 toggles every 1000 clocks. At 100 ms (clock 119318) the
    // low half that began at 119000 is running; a new divisor takes over at 120000.
    const Nanoseconds at_120000 = pc::pit_clocks_to_ns(120000) + 1;
    struct Case {
        const char* what;
        PortLog log, reference;
    };
    for (const Case& c : {
             Case{"divisor change", PortLog{}.divisor(0, 2000).on(0).divisor(100 * ms, 1000),
                  PortLog{}.divisor(0, 1000).on(at_120000)},
             Case{"bit 1 silence", PortLog{}.divisor(0, 2000).on(0).out(100 * ms, 0x61, 0x01).on(150 * ms),
                  PortLog{}.divisor(0, 2000).on(0)},
         }) {
        const auto s = render(c.log, 400 * ms);
        const auto reference = render(c.reference, 400 * ms);
        double difference = 0;
        for (size_t i = sample_at(300 * ms); i < s.size(); ++i) {
            difference = std::max(difference, double(std::fabs(s[i] - reference[i])));
        }
        EXPECT_LT(difference, 1e-3) << c.what;
    }
}

// A change of voice in the middle of a tone goes on at once with exactly what the new
// voice makes from the start, with no step larger than the tone's own in either voice:
// both voices run all the time, so neither starts from rest.
TEST(SpeakerSound, AChangeOfVoiceGoesOnAsThatVoiceWithoutAJump) {
    const PortLog log = PortLog{}.divisor(0, 2000).on(1 * ms);
    const size_t change = sample_at(200 * ms);
    for (const auto& [from, to] : {std::pair{speaker::Voice::pc, speaker::Voice::soft}, std::pair{speaker::Voice::soft, speaker::Voice::pc}}) {
        SpeakerSound sound(SpeakerSound::default_volume, from);
        for (const auto& w : log.writes) sound.port_write(w.time, w.port, w.value);
        std::vector<float> s(sample_at(500 * ms));
        sound.render(s.data(), change);
        sound.set_voice(to);
        sound.render(s.data() + change, s.size() - change);
        const auto in_voice = [&](speaker::Voice voice) {
            return speaker::render_port_writes(log.writes, s.size(), SpeakerSound::default_volume, voice);
        };
        const auto before = in_voice(from), after = in_voice(to);
        const double in_tone = std::max(largest_step(before, sample_at(100 * ms), change), largest_step(after, sample_at(100 * ms), change));
        EXPECT_LE(largest_step(s, change - 1, change + 1), in_tone);
        EXPECT_TRUE(std::equal(s.begin(), s.begin() + ptrdiff_t(change), before.begin()));
        EXPECT_TRUE(std::equal(s.begin() + ptrdiff_t(change), s.end(), after.begin() + ptrdiff_t(change)));
    }
}

}  // namespace
