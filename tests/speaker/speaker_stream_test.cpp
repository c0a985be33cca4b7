#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/speaker/speaker_stream.h"
#include "tests/game/screen_text.h"
#include "tests/support/pitch.h"

namespace {

using pc::Nanoseconds;
using speaker::SpeakerSound;
using speaker::SpeakerStream;

constexpr Nanoseconds ms = 1'000'000;
constexpr size_t buffer = 512;

// The machine runs in real time and writes the log; a loudspeaker asks for `burst`
// buffers of `buffer` samples at once whenever it has played the last ones, its clock
// running `speed` times as fast as the machine's (as fast as real time, where the machine
// runs at a slower pace). Returns what it played, and counts the mutes and gives the
// distance the stream kept. With a `run_ahead`, the machine runs that far ahead at each
// turn and hands on its writes up to there, as the window's loop does, and the stream
// keeps the distance `window_lag` instead of the one its buffers ask for.
std::vector<float> play(const std::vector<pc::PortWrite>& log, Nanoseconds length, double speed,
                        Nanoseconds pause_from = 0, Nanoseconds pause_to = 0, size_t burst = 1,
                        uint64_t* mutes = nullptr, size_t buffer = ::buffer, Nanoseconds* target_lag = nullptr,
                        speaker::Pace pace = speaker::real_pace, speaker::Voice voice = SpeakerSound::default_voice,
                        Nanoseconds run_ahead = 0, Nanoseconds window_lag = 0) {
    SpeakerStream stream;
    stream.set_device_buffer(buffer);
    if (window_lag > 0) stream.set_target_lag(window_lag);
    if (target_lag != nullptr) *target_lag = stream.target_lag();
    stream.set_pace(pace, 0);
    stream.set_voice(voice);
    std::vector<float> played;
    size_t next_write = 0;
    double real_time = 0, machine_time = 0;
    while (real_time < double(length)) {
        real_time += double(burst * buffer) * 1e9 / SpeakerSound::sample_rate / speed * double(pace.virtual_part) /
                     double(pace.real_part);
        machine_time = run_ahead == 0 ? real_time : std::max(machine_time, std::ceil(real_time / double(run_ahead)) * double(run_ahead));
        const bool paused = Nanoseconds(machine_time) >= pause_from && Nanoseconds(machine_time) < pause_to;
        stream.pause(paused);
        std::vector<pc::PortWrite> writes;
        while (next_write < log.size() && log[next_write].time <= Nanoseconds(machine_time)) writes.push_back(log[next_write++]);
        const SpeakerStream::Clock::time_point now = SpeakerStream::Clock::time_point{} + std::chrono::nanoseconds(Nanoseconds(real_time));
        if (run_ahead == 0) {
            stream.add(writes, Nanoseconds(machine_time));
        } else {
            stream.add(writes, Nanoseconds(machine_time), Nanoseconds(real_time), now);
        }
        for (size_t b = 0; b < burst; ++b) {
            const size_t at = played.size();
            played.resize(at + buffer);
            stream.fill(played.data() + at, buffer, now);
        }
    }
    if (mutes != nullptr) *mutes = stream.mutes();
    return played;
}

std::vector<pc::PortWrite> beeps(Nanoseconds first, int count, Nanoseconds on, Nanoseconds off) {
    std::vector<pc::PortWrite> log{{0, 0x42, 0xD0, {}}, {0, 0x42, 0x07, {}}};  // divisor 2000
    for (int i = 0; i < count; ++i) {
        const Nanoseconds start = first + Nanoseconds(i) * (on + off);
        log.push_back({start, 0x61, 0x03, {}});
        log.push_back({start + on, 0x61, 0x00, {}});
    }
    return log;
}

// The loud stretches of a recording: (first sample, length in samples).
std::vector<std::pair<size_t, size_t>> loud_stretches(const std::vector<float>& s) {
    std::vector<std::pair<size_t, size_t>> stretches;
    size_t quiet_run = 1000;
    for (size_t i = 0; i < s.size(); ++i) {
        if (std::fabs(s[i]) > 0.1f) {
            if (quiet_run > 200) stretches.push_back({i, 0});
            stretches.back().second = i + 1 - stretches.back().first;
            quiet_run = 0;
        } else {
            ++quiet_run;
        }
    }
    return stretches;
}

// The beeps keep their lengths and spacing whether the loudspeaker's clock runs with
// the machine's, 5% fast (as SDL's disk driver does with buffers of 512 samples) or 5%
// slow: the stream makes up the difference in the silences between them, and in the
// tones plays at most its rate range off the machine's pace.
TEST(SpeakerStream, BeepsKeepTheirLengthWhateverTheLoudspeakersClock) {
    const auto log = beeps(100 * ms, 5, 120 * ms, 80 * ms);
    const auto offline = loud_stretches(speaker::render_port_writes(log, 48'000 * 2));
    ASSERT_EQ(offline.size(), 5u);
    for (const double speed : {1.0, 1.05, 0.95}) {
        const auto stretches = loud_stretches(play(log, 1400 * ms, speed));
        ASSERT_EQ(stretches.size(), 5u) << speed;
        for (size_t i = 0; i < stretches.size(); ++i) {
            const double length = double(offline[i].second);
            const double tolerance = speed == 1.0 ? 1 : 1 + length * SpeakerStream::rate_range;
            EXPECT_NEAR(double(stretches[i].second), length, tolerance) << speed << " beep " << i;
        }
    }
}

// The game's opening tune in the name field, at each pace of a slow motion: the machine
// slowed against a loudspeaker on real time, every note of it lasts its length stretched
// by the pace in samples played and sounds at the pitch it has at the machine's own
// pace; so do the notes' starts. Within a cycle of the note: the timer runs on, so a
// stretched note starts and stops at another point of its cycle.
TEST(SpeakerStream, SlowMotionStretchesEveryNoteAndKeepsItsPitch) {
    headless::HeadlessHost host(game_test::game_config(pc::standard_profile()));
    host.key_at_time(10'000'000'000, "ESC");
    pc::run_program(game::game_program());
    const std::vector<pc::PortWrite>& log = host.port_writes();
    const Nanoseconds length = log.back().time + 500 * ms;
    const std::vector<float> offline = speaker::render_port_writes(log, size_t(length / 1'000'000'000.0 * SpeakerSound::sample_rate));
    const auto notes = loud_stretches(offline);
    ASSERT_GE(notes.size(), 15u);
    const auto pitch = [](const std::vector<float>& s, std::pair<size_t, size_t> note) {
        return test_support::measured_pitch(s.data(), note.first, note.first + note.second, SpeakerSound::sample_rate);
    };
    for (const speaker::Pace pace : {speaker::real_pace, speaker::three_quarter_pace, speaker::half_pace}) {
        const double stretch = double(pace.real_part) / double(pace.virtual_part);
        const std::vector<float> played = play(log, length, 1.0, 0, 0, 1, nullptr, ::buffer, nullptr, pace);
        const auto heard = loud_stretches(played);
        ASSERT_EQ(heard.size(), notes.size()) << stretch;
        for (size_t i = 0; i < notes.size(); ++i) {
            const double hz = pitch(offline, notes[i]), cycle = SpeakerSound::sample_rate / hz;
            EXPECT_NEAR(double(heard[i].second), double(notes[i].second) * stretch, cycle) << stretch << " note " << i;
            EXPECT_NEAR(pitch(played, heard[i]), hz, hz * 0.001) << stretch << " note " << i;
            if (i == 0) continue;
            EXPECT_NEAR(double(heard[i].first - heard[i - 1].first), double(notes[i].first - notes[i - 1].first) * stretch, cycle)
                << stretch << " note " << i;
        }
    }
}

// Where a tone of a frequency starts: the rising zero crossings after which the tone's
// cycle changes between 1000 Hz and 500 Hz, in seconds of the recording's own clock.
std::vector<double> tone_changes(const std::vector<float>& s, double samples_per_second) {
    std::vector<double> changes;
    double previous = -1;
    bool high = false, known = false;
    for (size_t i = 1; i < s.size(); ++i) {
        if (!(s[i - 1] < 0 && s[i] >= 0)) continue;
        const double at = double(i - 1) + s[i - 1] / (s[i - 1] - s[i]);
        if (previous >= 0) {
            const bool now_high = at - previous < 72;  // 48 samples a cycle at 1000 Hz, 96 at 500 Hz
            if (known && now_high != high) changes.push_back(previous / samples_per_second);
            high = now_high;
            known = true;
        }
        previous = at;
    }
    return changes;
}

// A loudspeaker whose clock runs 0.2% fast or slow, asking for its buffers one at a time
// or three at once, plays a tone that changes pitch every quarter of a second for half a
// minute with no silence in it, after a second of silence: the stream follows the clock
// by its pace alone, so the tone never mutes and each change is heard within 3 ms of the
// same distance after the machine made it. One 5% fast, beyond what the pace can follow,
// runs ahead of the machine and plays each change as it comes: a buffer late at most
// (and the half-cycle the new count waits for), and still never a mute.
TEST(SpeakerStream, FollowsALoudspeakerThatRunsFastOrSlowThroughAnUnbrokenTone) {
    std::vector<pc::PortWrite> log{{0, 0x42, 0xA9, {}}, {0, 0x42, 0x04, {}}, {1000 * ms, 0x61, 0x03, {}}};
    for (Nanoseconds t = 1250 * ms; t < 30'000 * ms; t += 250 * ms) {
        const uint16_t divisor = (t / (250 * ms)) % 2 ? 2386 : 1193;  // 500 Hz, then 1000 Hz
        log.push_back({t, 0x42, uint8_t(divisor), {}});
        log.push_back({t, 0x42, uint8_t(divisor >> 8), {}});
    }
    const Nanoseconds length = 30'500 * ms;
    const auto offline = tone_changes(speaker::render_port_writes(log, size_t(48'000 * 30.5)), 48'000);
    ASSERT_EQ(offline.size(), 115u);
    struct Device {
        double speed;
        size_t burst;
        double onsets_within;  // seconds
    };
    const double a_buffer = double(buffer) / 48'000;
    for (const Device device : {Device{1.002, 1, 0.003}, Device{0.998, 1, 0.003}, Device{1.002, 3, 0.003},
                                Device{0.998, 3, 0.003}, Device{1.05, 1, a_buffer + 0.002}}) {
        SCOPED_TRACE(::testing::Message() << "speed " << device.speed << ", bursts of " << device.burst);
        uint64_t mutes = 0;
        const auto played = play(log, length, device.speed, 0, 0, device.burst, &mutes);
        EXPECT_EQ(mutes, 0u);
        // The tone's loudness in every 5 ms from its start to the machine's last change.
        const size_t window = 240;
        const size_t from = size_t(1.1 * 48'000 * device.speed);
        for (size_t at = from; at + window < size_t(29.9 * 48'000 * device.speed); at += window) {
            float loudest = 0;
            for (size_t i = at; i < at + window; ++i) loudest = std::max(loudest, std::fabs(played[i]));
            ASSERT_GT(loudest, 0.1f) << "quiet at " << double(at) / 48'000 << " s";
        }
        // The changes as heard, on the machine's clock.
        const auto heard = tone_changes(played, 48'000 * device.speed);
        ASSERT_EQ(heard.size(), offline.size());
        double least = 1, most = 0;
        for (size_t i = 0; i < heard.size(); ++i) {
            least = std::min(least, heard[i] - offline[i]);
            most = std::max(most, heard[i] - offline[i]);
        }
        EXPECT_LE(most - least, device.onsets_within) << "distance from " << least << " to " << most << " s";
    }
}

// With clocks that agree, the stream plays exactly the offline rendering in the voice
// chosen, a fixed distance later: beeps, the engine's drone with a new divisor every
// frame, and a high beep in the presence; with the page's buffers and the window's, and
// with larger ones, which the distance grows for, and no more than it asks. The same
// where the machine runs 50 ms ahead between its turns and the stream keeps a buffer and
// 5 ms behind it, as in the window: never further behind real time than that.
TEST(SpeakerStream, SameSoundAsTheOfflineRenderingWithClocksThatAgree) {
    std::vector<pc::PortWrite> drone{{0, 0x42, 0x20, {}}, {0, 0x42, 0x4E, {}}, {60 * ms, 0x61, 0x03, {}}};
    for (Nanoseconds t = 100 * ms; t < 500 * ms; t += 55 * ms) {
        const uint16_t divisor = uint16_t(20000 + t / ms * 7 % 2000);
        drone.push_back({t, 0x42, uint8_t(divisor), {}});
        drone.push_back({t, 0x42, uint8_t(divisor >> 8), {}});
    }
    drone.push_back({520 * ms, 0x61, 0x00, {}});
    std::vector<pc::PortWrite> high = beeps(100 * ms, 2, 60 * ms, 40 * ms);
    high[0].value = uint8_t(597), high[1].value = uint8_t(597 >> 8);
    struct Case {
        const char* what;
        std::vector<pc::PortWrite> log;
    };
    for (const Case& c : {Case{"beeps of divisor 2000", beeps(100 * ms, 3, 50 * ms, 30 * ms)},
                          Case{"the engine's drone", drone}, Case{"beeps of divisor 597", high}}) {
        for (const size_t device_buffer : {size_t(512), size_t(1024), size_t(2048)}) {
            for (const bool window : {false, true}) {
                for (const speaker::Voice voice : {speaker::Voice::pc, speaker::Voice::soft}) {
                    SCOPED_TRACE(std::string(c.what) + ", buffers of " + std::to_string(device_buffer) +
                                 (window ? ", the machine running ahead" : "") +
                                 (voice == speaker::Voice::pc ? " in the PC's voice" : " in the soft voice"));
                    const Nanoseconds window_lag = window ? device_buffer * 1'000'000'000ull / SpeakerSound::sample_rate + 5 * ms : 0;
                    Nanoseconds target = 0;
                    const auto played = play(c.log, 600 * ms, 1.0, 0, 0, 1, nullptr, device_buffer, &target, speaker::real_pace,
                                             voice, window ? 50 * ms : 0, window_lag);
                    const auto offline = speaker::render_port_writes(c.log, played.size(), SpeakerSound::default_volume, voice);
                    const auto first = [](const std::vector<float>& s) {
                        return size_t(std::find_if(s.begin(), s.end(), [](float v) { return v != 0.0f; }) - s.begin());
                    };
                    ASSERT_GE(first(played), first(offline));
                    const size_t shift = first(played) - first(offline);
                    const double target_samples = double(target) * SpeakerSound::sample_rate / 1e9;
                    if (window) {
                        // Made when the loudspeaker asks, the distance behind what the
                        // machine shows, however far it ran ahead.
                        EXPECT_LE(double(shift), target_samples + 1);
                    } else {
                        // Each buffer is made as the machine reaches its end, the target distance behind.
                        EXPECT_NEAR(double(shift), target_samples - double(device_buffer), 1);
                    }
                    for (size_t i = first(offline); i + shift < played.size(); ++i) ASSERT_EQ(played[i + shift], offline[i]) << i;
                }
            }
        }
    }
}

// A pause fades a held tone out within a few milliseconds, then plays zeros; after it
// the tone comes back.
TEST(SpeakerStream, PauseFadesOutAndBack) {
    const std::vector<pc::PortWrite> log{{0, 0x42, 0xD0, {}}, {0, 0x42, 0x07, {}}, {50 * ms, 0x61, 0x03, {}}};
    const auto played = play(log, 800 * ms, 1.0, 300 * ms, 500 * ms);
    const auto at = [](Nanoseconds t) { return size_t(double(t) * SpeakerSound::sample_rate / 1e9); };
    const auto loudest = [&](size_t from, size_t to) {
        float p = 0;
        for (size_t i = from; i < to; ++i) p = std::max(p, std::fabs(played[i]));
        return p;
    };
    EXPECT_GT(loudest(at(200 * ms), at(300 * ms)), 0.1f);
    EXPECT_EQ(loudest(at(320 * ms), at(480 * ms)), 0.0f);
    EXPECT_GT(loudest(at(600 * ms), at(800 * ms)), 0.1f);
    // No click: the fade moves no faster than the tone itself.
    float step = 0;
    for (size_t i = at(200 * ms); i < at(700 * ms); ++i) step = std::max(step, std::fabs(played[i] - played[i - 1]));
    float tone_step = 0;
    for (size_t i = at(200 * ms); i < at(300 * ms); ++i) tone_step = std::max(tone_step, std::fabs(played[i] - played[i - 1]));
    EXPECT_LE(step, tone_step * 1.05f);
}

// A machine that stops moving while a tone sounds (stuck in a long computation) does not
// leave the tone hanging: the stream fades it out.
TEST(SpeakerStream, StalledMachineFadesOut) {
    SpeakerStream stream;
    stream.add({{0, 0x42, 0xD0, {}}, {0, 0x42, 0x07, {}}, {40 * ms, 0x61, 0x03, {}}}, 100 * ms);
    std::vector<float> out(buffer);
    for (int i = 0; i < 30; ++i) stream.fill(out.data(), buffer);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
}

// The master gain scales a held tone to the new level within a few milliseconds, with
// no sample step larger than the tone's own.
TEST(SpeakerStream, MasterGainScalesTheSoundWithoutAClick) {
    SpeakerStream stream;
    stream.add({{0, 0x42, 0xD0, {}}, {0, 0x42, 0x07, {}}, {30 * ms, 0x61, 0x03, {}}}, 500 * ms);
    std::vector<float> out(48'000);
    stream.fill(out.data(), 24'000);
    stream.add({}, 1000 * ms);
    stream.set_master_gain(0.5);
    stream.fill(out.data() + 24'000, 24'000);
    const auto loudest = [&](size_t from, size_t to) {
        float p = 0;
        for (size_t i = from; i < to; ++i) p = std::max(p, std::fabs(out[i]));
        return p;
    };
    const float before = loudest(12'000, 24'000);
    EXPECT_NEAR(loudest(25'000, 48'000), before * 0.5f, before * 0.01f);
    const auto largest_step = [&](size_t from, size_t to) {
        float p = 0;
        for (size_t i = from; i < to; ++i) p = std::max(p, std::fabs(out[i] - out[i - 1]));
        return p;
    };
    EXPECT_LE(largest_step(23'000, 25'000), largest_step(12'000, 23'000) * 1.01f);
}

// Fast-forward: the machine runs eight times real time with the sound paused, and a
// short note and then a long tone start meanwhile. Back at real speed, the sound plays
// the long tone within the distance and a fade of the return, and never the note that
// came and went while it was racing.
TEST(SpeakerStream, AfterFastForwardPlaysWhatThePortsLeftPlayingAtOnce) {
    const std::vector<pc::PortWrite> log{
        {0, 0x43, 0xB6, {}},        {0, 0x42, 0xE8, {}},        {0, 0x42, 0x03, {}},  // divisor 1000
        {400 * ms, 0x61, 0x03, {}}, {500 * ms, 0x61, 0x00, {}},                       // the short note
        {900 * ms, 0x43, 0xB6, {}}, {900 * ms, 0x42, 0xD0, {}}, {900 * ms, 0x42, 0x07, {}},  // divisor 2000
        {1000 * ms, 0x61, 0x03, {}},                                                  // the long tone
    };
    SpeakerStream stream;
    stream.set_device_buffer(buffer);
    std::vector<float> played;
    size_t next_write = 0, back_at = 0;
    double machine_time = 0;
    bool racing = false;
    const double buffer_time = double(buffer) * 1e9 / SpeakerSound::sample_rate;
    while (played.size() < size_t(SpeakerSound::sample_rate)) {
        const bool race = machine_time >= double(100 * ms) && machine_time < double(1600 * ms);
        if (race != racing) {
            stream.pause(race);
            if (!race) {
                stream.catch_up();
                back_at = played.size();
            }
            racing = race;
        }
        machine_time += race ? 8 * buffer_time : buffer_time;
        std::vector<pc::PortWrite> writes;
        while (next_write < log.size() && log[next_write].time <= Nanoseconds(machine_time)) writes.push_back(log[next_write++]);
        stream.add(writes, Nanoseconds(machine_time));
        played.resize(played.size() + buffer);
        stream.fill(played.data() + played.size() - buffer, buffer);
    }
    ASSERT_GT(back_at, 0u);
    const auto stretches = loud_stretches(played);
    ASSERT_EQ(stretches.size(), 1u);
    EXPECT_GE(stretches[0].first, back_at);
    EXPECT_LE(stretches[0].first, back_at + size_t(SpeakerSound::sample_rate * 0.04));
    // Its pitch: divisor 2000 is 596.6 Hz, the note's 1193 Hz.
    size_t rising = 0;
    for (size_t i = stretches[0].first + 1; i < played.size(); ++i) rising += played[i - 1] < 0 && played[i] >= 0;
    const double seconds = double(played.size() - stretches[0].first) / SpeakerSound::sample_rate;
    EXPECT_NEAR(double(rising) / seconds, 596.6, 5.0);
}

}  // namespace
