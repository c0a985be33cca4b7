/*
 * Tests the governor, which slows a fast machine by wasting part of every timer tick in a handler
 * on the user tick interrupt. A measured count decides whether it is enabled and how many units
 * each tick wastes; calibrate_speed does the measuring, and set_governor_from_count lets a test
 * supply the count. The fixture first plants a foreign vector, so each test can tell whether the
 * handler was installed, removed or never put in. All times are virtual, which lets costs be
 * compared exactly.
 */
#include "pc/machine_readings.h"
#include "system/speed_governor.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/headless/headless_host.h"
#include "pc/clock.h"
#include "pc/cost_table.h"
#include "pc/host_contract.h"
#include "pc/memory.h"
#include "system/program_globals.h"

namespace {

using namespace game;

const pc::FarPtr before_game{0x1234, 0x5678};

pc::FarPtr tick_vector() {
    pc::FarPtr vector;
    // Each interrupt vector takes 4 bytes from address 0, so vector 0x1C lies at offset 0x70 of
    // segment 0.
    std::memcpy(&vector, pc::host_ptr({0x1C * 4, 0}), sizeof vector);
    return vector;
}

uint32_t tick_count() {
    uint32_t ticks;
    std::memcpy(&ticks, pc::host_ptr({pc::bios_tick_count_offset, pc::bios_data_segment}), sizeof ticks);
    return ticks;
}

pc::Nanoseconds tick_length() { return pc::pit_clocks_to_ns(pc::pit_clocks_per_tick); }

// A machine of the given profile, just powered on, with some other program's handler on
// the user tick.
class Governor : public ::testing::Test {
protected:
    explicit Governor(const pc::CostProfile& profile = pc::standard_profile(), uint32_t start_tick_count = 0)
        : host(pc::MachineConfig{.profile = &profile, .start_tick_count = start_tick_count}) {
        // The host is built before this body runs, so its memory already exists when the foreign
        // vector is written into it.
        program_globals().reset_all();
        std::memcpy(pc::host_ptr({0x1C * 4, 0}), &before_game, sizeof before_game);
    }
    headless::HeadlessHost host;
};

TEST_F(Governor, TheMeasuredCountSetsTheWorkOfEachTick) {
    struct Case {
        uint32_t count;
        uint16_t enabled, high, low;
    };
    // The rows fit 450 units for each whole 46,000 in the count: 1,000,000 holds 21, giving 9,450.
    // At 6,716,000 it holds 146, and 65,700 no longer fits in 16 bits, so it splits into 1 and
    // 164. Counts below 131,072 leave everything off.
    for (const Case& c : {Case{131'071, 0, 0, 0}, Case{131'072, 1, 0, 900}, Case{1'000'000, 1, 0, 9'450},
                          Case{6'715'999, 1, 0, 65'250}, Case{6'716'000, 1, 1, 164}}) {
        // An earlier case may have installed the handler, so the globals and the vector both start
        // afresh.
        program_globals().reset_all();
        std::memcpy(pc::host_ptr({0x1C * 4, 0}), &before_game, sizeof before_game);
        set_governor_from_count(c.count);
        EXPECT_EQ(governor_enabled, c.enabled) << "count " << c.count;
        EXPECT_EQ(tick_waste_high, c.high) << "count " << c.count;
        EXPECT_EQ(tick_waste_low, c.low) << "count " << c.count;
        EXPECT_EQ(tick_vector(), c.enabled != 0 ? pc::code_address(tick_handler) : before_game) << "count " << c.count;
    }
}

TEST_F(Governor, TheHandlerWastesRoundsOf65535UnitsAndThenTheRest) {
    const pc::CostProfile& cost = pc::standard_profile();
    governor_enabled = 1;
    struct Case {
        uint16_t high, low;
    };
    for (const Case& c : {Case{0, 900}, Case{1, 10}, Case{2, 0}}) {
        tick_waste_high = c.high;
        tick_waste_low = c.low;
        const pc::Nanoseconds start = pc::virtual_now();
        const uint32_t ticks_before = tick_count();
        tick_handler();
        // A tick that fell due while the handler held interrupts off comes when it ends.
        const uint64_t ticks_delivered = tick_count() - ticks_before;
        // High 1 and low 10 make 65,545 units; high 2 and low 0 make 131,070 with no rest to
        // waste.
        const uint64_t units = uint64_t(c.high) * 65'535 + c.low;
        EXPECT_EQ(pc::virtual_now() - start,
                  units * (cost.waste_unit + cost.memory_byte) + ticks_delivered * cost.timer_interrupt)
            << "high " << c.high << ", low " << c.low;
        EXPECT_TRUE(pc::interrupts_enabled());
    }
}

TEST_F(Governor, EachOffAndOnPairKeepsTheVectorFoundBeforeTheGame) {
    set_governor_from_count(1'000'000);
    for (int pair = 0; pair < 3; ++pair) {
        governor_off();
        EXPECT_EQ(tick_vector(), before_game) << "pair " << pair;
        governor_on();
        EXPECT_EQ(tick_vector(), pc::code_address(tick_handler)) << "pair " << pair;
        // If switching on ever saved the handler's own address, the next switch off would leave
        // the handler in place.
        EXPECT_EQ(saved_tick_vector, before_game) << "pair " << pair;
    }
}

TEST_F(Governor, WhenDisabledItNeverTouchesTheVector) {
    set_governor_from_count(131'071);
    governor_on();
    governor_off();
    governor_on();
    EXPECT_EQ(tick_vector(), before_game);
    EXPECT_EQ(saved_tick_vector, pc::null_far_ptr) << "the vector was never asked for";
}

TEST_F(Governor, TheStandardMachineMeasures91TicksAndStaysUngoverned) {
    calibrate_speed();
    EXPECT_EQ(tick_count(), 91u);
    EXPECT_EQ(governor_enabled, 0);
    EXPECT_EQ(tick_vector(), before_game);
}

class FastGovernor : public Governor {
protected:
    explicit FastGovernor(uint32_t start_tick_count = 0) : Governor(pc::fast_profile(), start_tick_count) {}

    // The share of each tick the handler takes, from how much longer a stretch of the
    // game's own work lasts with it installed.
    static double share_taken() {
        const uint32_t passes = 5'000'000;
        const pc::Nanoseconds start = pc::virtual_now();
        pc::cpu_work(pc::Work::delay_loop_pass, passes);
        // The work alone would take this long; whatever the clock shows beyond it went to the
        // ticks. Work of 11 ms lasting 100 ms gives a share of 0.89.
        const double own_work = double(passes) * double(pc::fast_profile().delay_loop_pass);
        return 1.0 - own_work / double(pc::virtual_now() - start);
    }
};

TEST_F(FastGovernor, AFastMachineTurnsItOnAndLosesCloseTo89PercentOfEveryTick) {
    calibrate_speed();
    EXPECT_EQ(tick_count(), 91u);
    EXPECT_EQ(governor_enabled, 1);
    EXPECT_EQ(tick_vector(), pc::code_address(tick_handler));
    EXPECT_EQ(saved_tick_vector, before_game);
    EXPECT_NEAR(share_taken(), 0.89, 0.02);
}

class FastGovernorAtMidnight : public FastGovernor {
protected:
    // Midnight comes 40 ticks into the measurement, and the tick count then starts again from 0.
    FastGovernorAtMidnight() : FastGovernor(pc::ticks_per_day - 40) {}
};

TEST_F(FastGovernorAtMidnight, AMeasurementAcrossMidnightEndsAndLeavesTheGameSomeOfEachTick) {
    calibrate_speed();
    EXPECT_LT(pc::virtual_now(), 92 * tick_length()) << "the count's jump at midnight does not stretch the measurement";
    EXPECT_EQ(governor_enabled, 1);
    const pc::CostProfile& cost = pc::fast_profile();
    const uint64_t units_per_tick = uint64_t(tick_waste_high) * 65'535 + tick_waste_low;
    // The handler must use less than nine tenths of a tick, leaving the game more than a tenth.
    EXPECT_LT(units_per_tick * (cost.waste_unit + cost.memory_byte), tick_length() * 9 / 10);
}

}  // namespace
