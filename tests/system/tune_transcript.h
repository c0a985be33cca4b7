#pragma once
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/speaker/speaker_sound.h"
#include "tests/support/pitch.h"

// Prints a tune as the speaker played it: every note's name, its length in steps,
// when it started and how long it sounded in seconds, its pitch measured on the sound
// the loudspeaker renders, and the time one tune step took from it to the next note,
// which shows where the caller's pace changes.
namespace tune_test {

using pc::Nanoseconds;

inline std::string note_name(uint16_t divisor) {
    static const char* const names[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B"};
    const int nearest = int(std::lround(69 + 12 * std::log2(1'193'182.0 / divisor / 440.0)));
    return names[nearest % 12] + std::to_string(nearest / 12 - 1);
}

// The pitch between two times in seconds.
inline double measured_hz(const std::vector<float>& s, double from, double to) {
    constexpr double rate = speaker::SpeakerSound::sample_rate;
    return test_support::measured_pitch(s.data(), size_t(from * rate), std::min(size_t(to * rate), s.size()), rate);
}

// The sound the loudspeaker makes of the port writes so far.
inline std::vector<float> rendered(headless::HeadlessHost& host) {
    const Nanoseconds length = host.port_writes().back().time + 1'000'000'000;
    const double samples = double(length) / 1e9 * speaker::SpeakerSound::sample_rate;
    return speaker::render_port_writes(host.port_writes(), size_t(samples));
}

// The notes of one pass of the tune, matched in turn to the sounding stretches from
// index `from` on; returns the index of the first stretch after them.
template <typename Tune>
size_t print_tune(const char* title, const Tune& tune, const std::vector<headless::SpeakerChange>& sound,
                  const std::vector<float>& samples, size_t from) {
    std::printf("%s\n note name   length  start s  sounds s  Hz wanted  Hz heard  step ms   step\n", title);
    const uint16_t* length = tune.lengths;
    unsigned step = 2;
    double previous_start = -1;
    unsigned previous_steps = 0;
    size_t i = from;
    for (size_t note = 0; tune.notes[note] != 0; ++note) {
        const bool marked = *length == 0xFFFF;
        if (marked) ++length;
        // The step that finds the closing 0 gates the speaker on and off within
        // microseconds; that is no note.
        size_t end = i;
        for (;; i = end) {
            while (i < sound.size() && !(sound[i].gate && sound[i].data)) ++i;
            end = i + 1;
            while (end < sound.size() && sound[end].gate && sound[end].data) ++end;
            if (end >= sound.size()) return i;
            if (sound[end].time - sound[i].time > 100'000) break;
        }
        const double start = double(sound[i].time) / 1e9;
        const double sounds = double(sound[end].time - sound[i].time) / 1e9;
        const double step_ms = previous_start < 0 ? 0 : (start - previous_start) * 1e3 / previous_steps;
        // The filters' first few milliseconds at either end are left out.
        const double heard = measured_hz(samples, start + 0.003, start + sounds - 0.001);
        std::printf("%c%4zu %-5s %6u  %7.3f  %7.3f  %9.2f  %8.2f   %6.3f  %5u\n", marked ? '*' : ' ', note + 1,
                    note_name(tune.notes[note]).c_str(), unsigned(*length), start, sounds,
                    1'193'182.0 / tune.notes[note], heard, step_ms, step);
        previous_start = start;
        previous_steps = *length + 4u;
        step += *length + 4u;
        ++length;
        i = end;
    }
    return i;
}

}  // namespace tune_test
