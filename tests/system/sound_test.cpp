#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/game_tunes.h"
#include "host/headless/headless_host.h"
#include "pc/clock.h"
#include "pc/cost_table.h"
#include "pc/machine_readings.h"
#include "pc/ports.h"
#include "system/program_globals.h"
#include "system/speaker.h"
#include "system/tune_player.h"
#include "tests/system/tune_table.h"

namespace {

using pc::Nanoseconds;

bool sounding(const pc::SpeakerState& s) { return s.gate && s.data; }

// What one piece of sound work did on a fresh machine.
struct Recording {
    Nanoseconds start = 0;
    Nanoseconds elapsed = 0;
    std::vector<headless::SpeakerChange> changes;
    std::vector<pc::PortWrite> writes;
};

// The records from the work on, without the BIOS's setting of the timer at power-on.
Recording record(uint16_t sound_bits, const std::function<void()>& work) {
    headless::HeadlessHost host;
    game::program_globals().reset_all();
    game::sound_bits = sound_bits;
    const size_t changes_before = host.speaker_changes().size();
    const size_t writes_before = host.port_writes().size();
    const Nanoseconds start = pc::virtual_now();
    work();
    return {start, pc::virtual_now() - start,
            {host.speaker_changes().begin() + ptrdiff_t(changes_before), host.speaker_changes().end()},
            {host.port_writes().begin() + ptrdiff_t(writes_before), host.port_writes().end()}};
}

// The lengths of the stretches in which the speaker sounded, in nanoseconds.
std::vector<Nanoseconds> sounding_stretches(const std::vector<headless::SpeakerChange>& changes) {
    std::vector<Nanoseconds> stretches;
    Nanoseconds since = 0;
    bool on = false;
    for (const auto& change : changes) {
        const bool now_on = change.gate && change.data;
        if (now_on && !on) since = change.time;
        if (!now_on && on) stretches.push_back(change.time - since);
        on = now_on;
    }
    return stretches;
}

// The lengths of the silences after each sounding stretch, the last one up to the end.
std::vector<Nanoseconds> silent_stretches(const std::vector<headless::SpeakerChange>& changes, Nanoseconds end) {
    std::vector<Nanoseconds> silences;
    Nanoseconds since = 0;
    bool on = false;
    bool after_sound = false;
    for (const auto& change : changes) {
        const bool now_on = change.gate && change.data;
        if (now_on && !on && after_sound) silences.push_back(change.time - since);
        if (!now_on && on) since = change.time, after_sound = true;
        on = now_on;
    }
    if (after_sound && !on) silences.push_back(end - since);
    return silences;
}

size_t writes_to(const std::vector<pc::PortWrite>& writes, uint16_t port) {
    return size_t(std::count_if(writes.begin(), writes.end(), [port](const pc::PortWrite& w) { return w.port == port; }));
}

TEST(Beep, PlaysTheDivisorForTheCyclesAskedAndEndsSilent) {
    struct Case {
        uint16_t divisor, count, on_time, off_time;
    };
    for (const Case c : {Case{1193, 3, 500, 300}, Case{4000, 1, 0, 0}, Case{0x1234, 7, 65535, 1}}) {
        SCOPED_TRACE(c.divisor);
        const Recording r = record(3, [&] { game::beep(c.divisor, c.count, c.on_time, c.off_time); });
        const std::vector<Nanoseconds> stretches = sounding_stretches(r.changes);
        ASSERT_EQ(stretches.size(), c.count);
        // Each on time is the delay plus the port accesses of turning the speaker off,
        // and the BIOS's work on every tick that falls inside it.
        const pc::CostProfile& cost = pc::cost_profile();
        const Nanoseconds on_ns = Nanoseconds(c.on_time) * cost.delay_loop_pass;
        const Nanoseconds ticks = on_ns / pc::pit_clocks_to_ns(pc::pit_clocks_per_tick) + 1;
        for (Nanoseconds stretch : stretches) {
            EXPECT_GE(stretch, on_ns);
            EXPECT_LE(stretch, on_ns + 2 * cost.port_access + ticks * cost.timer_interrupt);
        }
        // Each silence, until the next cycle's speaker_on, or to the end of the beep.
        const Nanoseconds off_ns = Nanoseconds(c.off_time) * cost.delay_loop_pass;
        const Nanoseconds off_ticks = off_ns / pc::pit_clocks_to_ns(pc::pit_clocks_per_tick) + 1;
        for (Nanoseconds silence : silent_stretches(r.changes, r.start + r.elapsed)) {
            EXPECT_GE(silence, off_ns);
            EXPECT_LE(silence, off_ns + 2 * cost.port_access + off_ticks * cost.timer_interrupt);
        }
        for (const auto& change : r.changes) EXPECT_EQ(change.divisor, c.divisor);
        EXPECT_EQ(writes_to(r.writes, pc::port_pit_channel2), 2u);
        EXPECT_FALSE(sounding(r.writes.back().speaker));
    }
}

TEST(Beep, CountZeroOnlyLoadsTheDivisor) {
    const Recording r = record(3, [] { game::beep(2000, 0, 1000, 1000); });
    ASSERT_EQ(r.writes.size(), 2u);
    EXPECT_EQ(r.writes[0].port, pc::port_pit_channel2);
    EXPECT_EQ(r.writes[0].value, 2000 & 0xFF);
    EXPECT_EQ(r.writes[1].port, pc::port_pit_channel2);
    EXPECT_EQ(r.writes[1].value, 2000 >> 8);
    EXPECT_EQ(r.writes[1].speaker.divisor, 2000);
    EXPECT_FALSE(sounding(r.writes[1].speaker));
}

TEST(SoundSwitch, OffGatesNothingOnAndKeepsEveryTiming) {
    const std::map<std::string, std::function<void()>> works{
        {"beep", [] { game::beep(1500, 20, 800, 800); }},
        {"play_tune_for", [] { game::play_tune_for(500, 400); }},
        {"tune_step", [] {
             for (int i = 0; i < 300; ++i) game::tune_step();
         }},
    };
    for (const auto& [name, work] : works) {
        SCOPED_TRACE(name);
        const Recording on = record(3, work);
        const Recording off = record(0, work);
        EXPECT_FALSE(sounding_stretches(on.changes).empty());
        for (const auto& write : off.writes) {
            if (write.port == pc::port_system_control) {
                EXPECT_EQ(write.value & 3, 0);
            }
        }
        EXPECT_EQ(off.elapsed, on.elapsed);
    }
}

TEST(Speaker, OnAddsTheSoundBitsAndOffClearsBothKeepingTheOtherBits) {
    struct Case {
        uint16_t sound_bits;
        uint8_t before;
        void (*routine)();
        uint8_t after;
    };
    const Case cases[] = {
        {3, 0xF0, game::speaker_on, 0xF3},  {0, 0xF0, game::speaker_on, 0xF0},
        {3, 0xF3, game::speaker_off, 0xF0}, {0, 0x4B, game::speaker_off, 0x48},
    };
    for (const Case& c : cases) {
        headless::HeadlessHost host;
        game::sound_bits = c.sound_bits;
        pc::out_port(pc::port_system_control, c.before);
        c.routine();
        EXPECT_EQ(pc::in_port(pc::port_system_control), c.after) << int(c.before) << " with sound " << c.sound_bits;
    }
}

TEST(SetTone, LoadsLowThenHighByteAndNeverTouchesTheModeRegister) {
    const Recording r = record(3, [] { game::set_tone(0xABCD); });
    ASSERT_EQ(r.writes.size(), 2u);
    EXPECT_EQ(r.writes[0].port, pc::port_pit_channel2);
    EXPECT_EQ(r.writes[0].value, 0xCD);
    EXPECT_EQ(r.writes[1].port, pc::port_pit_channel2);
    EXPECT_EQ(r.writes[1].value, 0xAB);
    EXPECT_EQ(r.writes[1].speaker.divisor, 0xABCD);
}

TEST(Delays, RunTheirCountOfLoopPasses) {
    struct Case {
        const char* name;
        std::function<void()> delay;
        Nanoseconds passes;
    };
    const Case cases[] = {
        {"spin_delay 0", [] { game::spin_delay(0); }, 0},
        {"spin_delay 65535", [] { game::spin_delay(65535); }, 65535},
        {"long_delay 0", [] { game::long_delay(0); }, 0},
        {"long_delay 3", [] { game::long_delay(3); }, 180000},
    };
    for (const Case& c : cases) {
        headless::HeadlessHost host;
        // With the tick held off, the delay's own passes are all the time there is.
        pc::disable_interrupts();
        const Nanoseconds start = pc::virtual_now();
        c.delay();
        EXPECT_EQ(pc::virtual_now() - start, c.passes * pc::cost_profile().delay_loop_pass) << c.name;
        pc::enable_interrupts();
    }
}

// One character per tune step, from the speaker as the step left it: the note's
// letter while it sounds, '.' while silent.
std::string play_steps(int steps, const std::map<uint16_t, char>& letters) {
    std::string heard;
    for (int i = 0; i < steps; ++i) {
        game::tune_step();
        const pc::SpeakerState s = pc::speaker_state();
        heard += sounding(s) ? letters.at(s.divisor) : '.';
    }
    return heard;
}

TEST(TunePlayer, NotesSoundLengthLessOneStepsThenFiveSilentOnesAndTheTuneLoops) {
    static constexpr std::array<uint16_t, 4> notes{1000, 2000, 3000, 0};
    static constexpr std::array<uint16_t, 3> lengths{4, 2, 3};
    std::string heard;
    const Recording r = record(3, [&] {
        game::select_tune({notes.data(), lengths.data()});
        heard = play_steps(32, {{1000, 'a'}, {2000, 'b'}, {3000, 'c'}});
    });
    // The selecting step is silent; after the last note's silence comes the end
    // marker's silent step, then the first note again.
    EXPECT_EQ(heard, ".aaa.....b.....cc......aaa.....b");
    EXPECT_EQ(writes_to(r.writes, pc::port_pit_control), 0u);
}

TEST(TunePlayer, TheFirstStepAfterSelectingIsSilentAndTheSecondStartsTheTune) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        uint16_t first_divisor;
    };
    const Case cases[] = {
        {"opening tune at start", [] {}, 4553},
        {"airport tune selected mid-note", [] {
             for (int i = 0; i < 30; ++i) game::tune_step();
             game::select_tune(game::airport_tune);
         }, 4056},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::HeadlessHost host;
        game::program_globals().reset_all();
        c.setup();
        game::tune_step();
        EXPECT_FALSE(sounding(pc::speaker_state()));
        game::tune_step();
        EXPECT_TRUE(sounding(pc::speaker_state()));
        EXPECT_EQ(pc::speaker_state().divisor, c.first_divisor);
    }
}

tune_test::Pass play_once(const game::Tune& tune) {
    game::program_globals().reset_all();
    game::select_tune(tune);
    game::tune_step();
    tune_test::Pass pass;
    do {
        game::tune_step();
        ++pass.steps;
    } while (game::tune_note != 0);
    return pass;
}

TEST(Tunes, KeepTheCountsRangesLengthsAndFirstNotesTheyMust) {
    const tune_test::TuneTable tables[] = {
        {"opening", game::opening_tune.notes, game::opening_tune.lengths, [] { return play_once(game::opening_tune); },
         79, 79, 4057, 9619, {37, 75, 114}, {{4553, 75}, {4829, 75}, {5209, 37}, {4829, 37}, {5209, 37}}, 0, {}},
        {"airport", game::airport_tune.notes, game::airport_tune.lengths, [] { return play_once(game::airport_tune); },
         44, 44, 1809, 4056, {100, 200, 300, 500}, {{4056, 100}, {3042, 200}, {2414, 200}}, 0, {}},
    };
    for (const tune_test::TuneTable& table : tables) {
        headless::HeadlessHost host;
        tune_test::expect_tune_keeps(table);
    }
}

}  // namespace
