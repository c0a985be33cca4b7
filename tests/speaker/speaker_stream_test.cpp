#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/speaker/speaker_stream.h"

namespace {

using pc::Nanoseconds;
using speaker::SpeakerSound;
using speaker::SpeakerStream;

constexpr Nanoseconds ms = 1'000'000;
constexpr size_t buffer = 512;

// The machine runs in real time and writes the log; a loudspeaker asks for a buffer of
// samples whenever it has played the last one, its clock running `speed` times as fast
// as the machine's. Returns what it played.
std::vector<float> play(const std::vector<pc::PortWrite>& log, Nanoseconds length, double speed,
                        Nanoseconds pause_from = 0, Nanoseconds pause_to = 0) {
    SpeakerStream stream;
    std::vector<float> played;
    size_t next_write = 0;
    double machine_time = 0;
    while (machine_time < double(length)) {
        machine_time += double(buffer) * 1e9 / SpeakerSound::sample_rate / speed;
        const bool paused = Nanoseconds(machine_time) >= pause_from && Nanoseconds(machine_time) < pause_to;
        stream.pause(paused);
        std::vector<pc::PortWrite> writes;
        while (next_write < log.size() && log[next_write].time <= Nanoseconds(machine_time)) writes.push_back(log[next_write++]);
        stream.add(writes, Nanoseconds(machine_time));
        const size_t at = played.size();
        played.resize(at + buffer);
        stream.fill(played.data() + at, buffer);
    }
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
// the machine's, 5% fast (as SDL's disk driver does) or 5% slow: the stream makes up
// the difference in the silences between them.
TEST(SpeakerStream, BeepsKeepTheirLengthWhateverTheLoudspeakersClock) {
    const auto log = beeps(100 * ms, 5, 120 * ms, 80 * ms);
    const auto offline = loud_stretches(speaker::render_port_writes(log, 48'000 * 2));
    ASSERT_EQ(offline.size(), 5u);
    for (const double speed : {1.0, 1.05, 0.95}) {
        const auto stretches = loud_stretches(play(log, 1400 * ms, speed));
        ASSERT_EQ(stretches.size(), 5u) << speed;
        for (size_t i = 0; i < stretches.size(); ++i) {
            EXPECT_NEAR(double(stretches[i].second), double(offline[i].second), 1) << speed << " beep " << i;
        }
    }
}

// With clocks that agree, the stream plays exactly the offline rendering, a fixed
// distance later.
TEST(SpeakerStream, SameSoundAsTheOfflineRenderingWithClocksThatAgree) {
    const auto log = beeps(100 * ms, 3, 50 * ms, 30 * ms);
    const auto played = play(log, 600 * ms, 1.0);
    const auto offline = speaker::render_port_writes(log, played.size());
    const auto first = [](const std::vector<float>& s) {
        return size_t(std::find_if(s.begin(), s.end(), [](float v) { return v != 0.0f; }) - s.begin());
    };
    const size_t shift = first(played) - first(offline);
    EXPECT_NEAR(double(shift), double(SpeakerStream::target_lag) * SpeakerSound::sample_rate / 1e9, buffer);
    for (size_t i = first(offline); i + shift < played.size(); ++i) ASSERT_EQ(played[i + shift], offline[i]) << i;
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

}  // namespace
