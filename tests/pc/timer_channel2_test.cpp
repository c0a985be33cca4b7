#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "pc/timer_channel2.h"

// Timer channel 2's edges in whole PIT clocks, fed with writes to 42h, 43h and 61h.
namespace {

TEST(TimerChannel2, SquareWaveInWholeClocks) {
    struct Case {
        uint32_t divisor;
        std::vector<uint64_t> edges;  // after the gate and data rise together at clock 100
        uint64_t until = 0;           // how far to run, when beyond the last edge
    };
    for (const Case& c : {
             Case{1000, {100, 600, 1100, 1600, 2100}},
             Case{1001, {100, 601, 1101, 1602, 2102}},  // odd: the high half is one clock longer
             Case{0, {100, 32868}},                      // 0 counts 65536
             Case{40, {100, 120, 140, 160}},
             Case{39, {100}, 10'000},                    // below 40, OUT holds high
         }) {
        pc::TimerChannel2 timer;
        std::vector<pc::TimerChannel2::Edge> out;
        timer.write(0, 0x42, uint8_t(c.divisor), out);
        timer.write(0, 0x42, uint8_t(c.divisor >> 8), out);
        timer.write(100, 0x61, 0x03, out);
        timer.run_until(std::max(c.edges.back(), c.until), out);
        std::vector<uint64_t> clocks;
        for (size_t i = 0; i < out.size(); ++i) {
            clocks.push_back(out[i].clock);
            EXPECT_EQ(out[i].high, i % 2 == 0) << c.divisor;
        }
        EXPECT_EQ(clocks, c.edges) << c.divisor;
    }
}

TEST(TimerChannel2, NewCountWaitsForTheHalfCycleUnlessAModeWordCameFirst) {
    // Divisor 1000 from clock 0: edges at 500, 1000... A new divisor 400 written at 700.
    const auto run = [](bool mode_word) {
        pc::TimerChannel2 timer;
        std::vector<pc::TimerChannel2::Edge> out;
        timer.write(0, 0x42, 0xE8, out);
        timer.write(0, 0x42, 0x03, out);
        timer.write(0, 0x61, 0x03, out);
        if (mode_word) timer.write(700, 0x43, 0xB6, out);
        timer.write(700, 0x42, 0x90, out);
        EXPECT_EQ(timer.state().divisor, 1000) << "only the low byte came";
        timer.write(700, 0x42, 0x01, out);
        // The count reads back as written at once, whenever the counting element takes it.
        EXPECT_EQ(timer.state().divisor, 400);
        timer.run_until(1800, out);
        std::vector<uint64_t> clocks;
        for (const auto& t : out) clocks.push_back(t.clock);
        return clocks;
    };
    // Without: the low half running at 700 ends at 1000, then halves of 200.
    EXPECT_EQ(run(false), (std::vector<uint64_t>{0, 500, 1000, 1200, 1400, 1600, 1800}));
    // With: the mode word drives the output high at 700 and the count restarts there.
    EXPECT_EQ(run(true), (std::vector<uint64_t>{0, 500, 700, 900, 1100, 1300, 1500, 1700}));
}

TEST(TimerChannel2, GateAndDataBits) {
    struct Case {
        const char* what;
        std::vector<std::pair<uint64_t, uint8_t>> port61;  // (clock, value) with divisor 1000
        uint64_t until;
        std::vector<uint64_t> edges;
    };
    for (const Case& c : {
             // Clearing only bit 1 leaves the count running: the tone comes back in phase.
             Case{"data-only silence", {{0, 3}, {1200, 1}, {2700, 3}}, 4100, {0, 500, 1000, 1200, 3000, 3500, 4000}},
             // The gate falling in a low half forces the output high at once; rising restarts.
             Case{"gate off and on", {{0, 3}, {700, 2}, {2000, 3}}, 3100, {0, 500, 700, 2500, 3000}},
             // The data bit with the gate off: one step up, a click and no tone.
             Case{"data without gate", {{0, 2}, {5000, 0}}, 6000, {0, 5000}},
         }) {
        pc::TimerChannel2 timer;
        std::vector<pc::TimerChannel2::Edge> out;
        timer.write(0, 0x42, 0xE8, out);
        timer.write(0, 0x42, 0x03, out);
        for (const auto& [clock, value] : c.port61) timer.write(clock, 0x61, value, out);
        timer.run_until(c.until, out);
        std::vector<uint64_t> clocks;
        for (const auto& t : out) clocks.push_back(t.clock);
        EXPECT_EQ(clocks, c.edges) << c.what;
    }
}

}  // namespace
