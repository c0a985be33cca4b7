#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/game_tunes.h"
#include "host/headless/headless_host.h"
#include "host/speaker/master_volume.h"
#include "host/speaker/speaker_sound.h"
#include "pc/clock.h"
#include "system/program_globals.h"
#include "system/speaker.h"
#include "system/tune_player.h"
#include "tests/game/screen_text.h"
#include "tests/speaker/title_tunes_heard.h"

// Every tune and effect of the two programs as the speaker plays it, each recorded on a
// fresh machine: the tunes as the programs play them, the effects by the game's own
// routines with the game's figures, for measuring and listening to the loudspeaker's
// voices. Built for the game.
namespace speaker_test {

using Record = SpeakerRecord;

inline Record recorded(headless::HeadlessHost& host) { return {host.port_writes(), host.speaker_changes()}; }

// The opening tune as the entry form's name field plays it, until a key.
inline Record opening_tune() {
    headless::HeadlessHost host(game_test::game_config(pc::standard_profile()));
    host.key_at_time(20'000'000'000, "ESC");
    pc::run_program(game::game_program());
    return recorded(host);
}

// The airport tune at the pace of the airport stop.
inline Record airport_tune() {
    headless::HeadlessHost host;
    game::program_globals().reset_all();
    game::select_tune(game::airport_tune);
    for (int frame = 0; frame < 190; ++frame) game::play_tune_for(50, 400);
    game::speaker_off();
    return recorded(host);
}

// An effect as the game's routines sound it, played `times` over with a pause between.
inline Record effect(int times, const std::function<void()>& once) {
    headless::HeadlessHost host;
    game::program_globals().reset_all();
    for (int i = 0; i < times; ++i) {
        once();
        game::spin_delay(60000);
    }
    return recorded(host);
}

// The points' beeps (award_points): the divisor from 7000 in steps of 100 a point.
inline void points(int count, int amount) {
    for (int i = 1; i <= count; ++i) game::beep(uint16_t(7000 + 100 * amount * i), 1, 5000, 500);
}

struct ProgramSound {
    const char* name;
    Record record;
};

// In this order: the two title tunes, the opening tune, the airport tune, the engine's
// drone, then the beeps.
inline std::vector<ProgramSound> program_sounds() {
    const auto [title_1, title_2] = title_tunes_heard();
    return {
        {"title tune 1", title_1},
        {"title tune 2", title_2},
        {"opening tune", opening_tune()},
        {"airport tune", airport_tune()},
        // A flight frame's divisor from 20000 to 21999, as the flight sets it.
        {"engine drone", effect(1,
                                [] {
                                    for (int frame = 0; frame < 40; ++frame) {
                                        game::set_tone(uint16_t(20000 + frame * 397 % 2000));
                                        game::speaker_on();
                                        game::spin_delay(9000);
                                    }
                                    game::speaker_off();
                                })},
        {"balloon or kite caught", effect(8, [] { points(5, 10); })},
        {"star or snowflake caught", effect(30, [] { points(1, 50); })},
        {"lightning", effect(30, [] { points(1, -50); })},
        // Steps of the tank from full to empty, spread over it.
        {"fuel beeps", effect(40, [step = 0]() mutable {
             game::beep(uint16_t(12000 + 100 * (step++ * 7 % 95)), 1, 5000, 1);
         })},
        {"antenna", effect(12,
                           [] {
                               game::beep(4000, 1, 5000, 5000);
                               points(1, 200);
                               game::beep(10000, 1, 5000, 5000);
                           })},
    };
}

// A record as the loudspeaker plays it in a voice at the first volume step, and half a
// second past its last write.
inline std::vector<float> heard(const Record& record, speaker::Voice voice) {
    const pc::Nanoseconds end = record.writes.back().time + 500'000'000;
    std::vector<float> samples = speaker::render_port_writes(
        record.writes, size_t(double(end) * speaker::SpeakerSound::sample_rate / 1e9), speaker::SpeakerSound::default_volume, voice);
    const double gain = speaker::MasterVolume().gain();
    for (float& s : samples) s = float(s * gain);
    return samples;
}

// A stretch of a rendering in which the speaker sounded one tone: samples [from, to).
struct Note {
    size_t from, to;
    uint16_t divisor;
};

// The record's notes, within a rendering of `sample_count` samples from its start.
inline std::vector<Note> notes(const Record& record, size_t sample_count) {
    const auto sample_at = [](pc::Nanoseconds t) { return size_t(double(t) * speaker::SpeakerSound::sample_rate / 1e9); };
    std::vector<Note> out;
    for (size_t i = 0; i + 1 < record.changes.size(); ++i) {
        const headless::SpeakerChange& c = record.changes[i];
        if (!(c.gate && c.data)) continue;
        const size_t from = sample_at(c.time), to = std::min(sample_at(record.changes[i + 1].time), sample_count);
        if (from < to) out.push_back({from, to, c.divisor});
    }
    return out;
}

// The samples of the stretches in which the speaker sounded, one after another.
inline std::vector<float> sounding(const Record& record, const std::vector<float>& samples) {
    std::vector<float> out;
    for (const Note& note : notes(record, samples.size()))
        out.insert(out.end(), samples.begin() + ptrdiff_t(note.from), samples.begin() + ptrdiff_t(note.to));
    return out;
}

}  // namespace speaker_test
