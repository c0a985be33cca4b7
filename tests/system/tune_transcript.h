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
// when it started and how long it sounded in seconds and in cycles of its pitch, its
// pitch measured on the sound the loudspeaker renders, and the time one tune step took
// from it to the next note, which shows where the caller's pace changes.
namespace tune_test {

using pc::Nanoseconds;

inline std::string note_name(uint16_t divisor) {
    static const char* const names[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B"};
    const int nearest = int(std::lround(69 + 12 * std::log2(double(pc::pit_clock_hz) / divisor / 440.0)));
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

// The cycles of a divisor's pitch that sound in a time.
inline double cycles_in(Nanoseconds sounds, uint16_t divisor) {
    return double(sounds) / 1e9 * double(pc::pit_clock_hz) / divisor;
}

// One note of a pass as the speaker sounded it: from the gate change that started it to
// the one that stopped it.
struct HeardNote {
    size_t note;  // counted from 0
    uint16_t divisor, length;
    bool marked;
    Nanoseconds start, sounds;
    unsigned step;  // the tune step that fetched it, counted from the silent first one as 1

    double cycles() const { return cycles_in(sounds, divisor); }
};

// The notes of one pass of the tune, matched in turn to the sounding stretches from
// index `from` on; `next` becomes the index of the first stretch after them. A pass cut
// short by the end of the record gives the notes heard so far.
template <typename Tune>
std::vector<HeardNote> heard_pass(const Tune& tune, const std::vector<headless::SpeakerChange>& sound, size_t from,
                                  size_t& next) {
    std::vector<HeardNote> heard;
    const uint16_t* length = tune.lengths;
    unsigned step = 2;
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
            if (end >= sound.size()) {
                next = i;
                return heard;
            }
            if (sound[end].time - sound[i].time > 100'000) break;
        }
        heard.push_back({note, tune.notes[note], *length, marked, sound[i].time, sound[end].time - sound[i].time, step});
        step += *length + 4u;
        ++length;
        i = end;
    }
    next = i;
    return heard;
}

// Prints one pass of the tune from stretch `from` on; returns the index of the first
// stretch after it.
template <typename Tune>
size_t print_tune(const char* title, const Tune& tune, const std::vector<headless::SpeakerChange>& sound,
                  const std::vector<float>& samples, size_t from) {
    std::printf("%s\n note name   length  start s  sounds s  cycles  Hz wanted  Hz heard  step ms   step\n", title);
    size_t next = from;
    const std::vector<HeardNote> heard = heard_pass(tune, sound, from, next);
    for (size_t n = 0; n < heard.size(); ++n) {
        const HeardNote& h = heard[n];
        const double start = double(h.start) / 1e9;
        const double sounds = double(h.sounds) / 1e9;
        const double step_ms =
            n == 0 ? 0 : double(h.start - heard[n - 1].start) / 1e6 / (heard[n - 1].length + 4u);
        // The filters' first few milliseconds at either end are left out.
        const double heard_hz = measured_hz(samples, start + 0.003, start + sounds - 0.001);
        std::printf("%c%4zu %-5s %6u  %7.3f  %7.3f  %6.2f  %9.2f  %8.2f   %6.3f  %5u\n", h.marked ? '*' : ' ',
                    h.note + 1, note_name(h.divisor).c_str(), unsigned(h.length), start, sounds, h.cycles(),
                    double(pc::pit_clock_hz) / h.divisor, heard_hz, step_ms, h.step);
    }
    return next;
}

}  // namespace tune_test
