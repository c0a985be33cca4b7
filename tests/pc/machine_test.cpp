#include <gtest/gtest.h>

#include <string>

#include "host/headless/headless_host.h"
#include "pc/clock.h"
#include "pc/cost_table.h"
#include "pc/far_heap.h"
#include "pc/machine_readings.h"
#include "pc/memory.h"
#include "pc/ports.h"
#include "pc/program.h"
#include "pc/software_interrupt.h"

namespace {

using pc::FarPtr;

uint32_t tick_count() {
    return uint32_t(pc::peek_word({pc::bios_tick_count_offset, pc::bios_data_segment})) |
           uint32_t(pc::peek_word({pc::bios_tick_count_offset + 2, pc::bios_data_segment})) << 16;
}

constexpr pc::Nanoseconds tick_ns = 54'925'400;

TEST(Clock, TickAdvancesTheBiosCountAndRollsOverAtMidnight) {
    headless::HeadlessHost host({.start_tick_count = pc::ticks_per_day - 2});
    EXPECT_EQ(tick_count(), pc::ticks_per_day - 2);
    pc::cpu_work(pc::Work::delay_loop_pass, uint32_t(tick_ns / pc::cost_profile().delay_loop_pass + 10));
    EXPECT_EQ(tick_count(), pc::ticks_per_day - 1);
    EXPECT_EQ(pc::peek_byte({pc::bios_midnight_flag_offset, pc::bios_data_segment}), 0);
    pc::cpu_work(pc::Work::delay_loop_pass, uint32_t(tick_ns / pc::cost_profile().delay_loop_pass));
    EXPECT_EQ(tick_count(), 0u);
    EXPECT_EQ(pc::peek_byte({pc::bios_midnight_flag_offset, pc::bios_data_segment}), 1);
}

int handler_calls = 0;
void count_handler_calls() { ++handler_calls; }

void set_vector_1c(FarPtr handler) {
    pc::RegisterSet regs;
    regs.ax = 0x251C;
    regs.ds = handler.segment;
    regs.dx = handler.offset;
    pc::system_interrupt(0x21, regs, regs);
}

FarPtr get_vector_1c() {
    pc::RegisterSet regs;
    regs.ax = 0x351C;
    pc::system_interrupt(0x21, regs, regs);
    return FarPtr{regs.bx, regs.es};
}

TEST(Clock, HandlerOnVector1CRunsOncePerTickAndWaitsWhileInterruptsAreDisabled) {
    headless::HeadlessHost host;
    const FarPtr bios_routine = get_vector_1c();
    set_vector_1c(pc::code_address(count_handler_calls));
    handler_calls = 0;
    const uint32_t passes_per_tick = uint32_t(tick_ns / pc::cost_profile().delay_loop_pass);

    pc::cpu_work(pc::Work::delay_loop_pass, passes_per_tick * 5 + passes_per_tick / 2);
    EXPECT_EQ(handler_calls, 5);

    pc::disable_interrupts();
    pc::cpu_work(pc::Work::delay_loop_pass, passes_per_tick);
    EXPECT_EQ(handler_calls, 5);
    pc::enable_interrupts();
    EXPECT_EQ(handler_calls, 6);

    // Held off for more than three ticks: the one-deep latch gives one late tick when
    // interrupts come back, the missed ones are lost, and the next falls on its time.
    const auto run_to = [](double ticks) {
        const pc::Nanoseconds target = pc::Nanoseconds(ticks * double(tick_ns));
        pc::cpu_work(pc::Work::delay_loop_pass, uint32_t((target - pc::virtual_now()) / pc::cost_profile().delay_loop_pass));
    };
    const double tick_now = double(pc::virtual_now() / tick_ns);
    const uint32_t ticks_before = tick_count();
    pc::disable_interrupts();
    run_to(tick_now + 3.3);
    EXPECT_EQ(handler_calls, 6);
    pc::enable_interrupts();
    EXPECT_EQ(handler_calls, 7);
    EXPECT_EQ(tick_count(), ticks_before + 1);
    run_to(tick_now + 3.9);
    EXPECT_EQ(handler_calls, 7);
    run_to(tick_now + 4.2);
    EXPECT_EQ(handler_calls, 8);
    EXPECT_EQ(tick_count(), ticks_before + 2);

    // Saving and restoring the vector is a plain copy of a far pointer.
    set_vector_1c(bios_routine);
    EXPECT_EQ(get_vector_1c(), bios_routine);
    pc::cpu_work(pc::Work::delay_loop_pass, passes_per_tick * 3);
    EXPECT_EQ(handler_calls, 8);
}

TEST(Clock, ProfilesPlaceTheGovernorMeasurementOnEitherSideOfItsThreshold) {
    // The measurement counts units of work (each with one read of the tick byte) for 91 ticks.
    for (const auto* profile : {&pc::standard_profile(), &pc::fast_profile()}) {
        const double unit = double(profile->waste_unit + profile->memory_byte);
        const double count = 91.0 * double(tick_ns) / unit;
        if (profile == &pc::standard_profile()) {
            EXPECT_LT(count, 131072.0);
        } else {
            EXPECT_GT(count, 131072.0 * 4);
        }
    }
}

TEST(FarHeap, HandsOutBlocksUntilFullThenTheNullPointer) {
    headless::HeadlessHost host;
    std::vector<FarPtr> blocks;
    for (;;) {
        const FarPtr block = pc::far_heap_alloc(65535);
        if (block == pc::null_far_ptr) break;
        EXPECT_LT(block.segment, 0xA000);
        blocks.push_back(block);
    }
    EXPECT_EQ(blocks.size(), 8u);  // 512 KiB between 2000h and A000h, 64 KiB each
    EXPECT_EQ(pc::far_heap_alloc(1), pc::null_far_ptr);
    EXPECT_EQ(pc::far_heap_alloc(0), pc::null_far_ptr);
    pc::far_heap_free(blocks[3]);
    EXPECT_EQ(pc::far_heap_alloc(100), blocks[3]);
    EXPECT_EQ(pc::far_heap_blocks_in_use(), 8u);
}

pc::GlobalRegistry& test_globals() {
    static pc::GlobalRegistry registry;
    return registry;
}
pc::GlobalRegistry& program_globals() { return test_globals(); }

PROGRAM_GLOBAL(int, runs_seen, 7);
PROGRAM_STATIC_AREA(scratch_area, 100);

void exit_with_runs_seen() {
    pc::poke_byte(scratch_area, 1);
    runs_seen += 10;
    pc::RegisterSet regs;
    regs.ax = uint16_t(0x4C00 | runs_seen);
    pc::system_interrupt(0x21, regs, regs);
    runs_seen = 1000;  // never reached: 4Ch does not return
}

TEST(Program, ExitCodeComesBackAndGlobalsStartAfreshEachRun) {
    headless::HeadlessHost host;
    const pc::ProgramImage program{"test", exit_with_runs_seen, test_globals};
    EXPECT_EQ(pc::run_program(program), 17);
    EXPECT_EQ(pc::run_program(program), 17);
    EXPECT_EQ(pc::linear_address(scratch_area) >> 16, 1u) << "static areas lie in the data segment";
}

// Counts port reads until the axis bit falls, as a joystick poll does.
int axis_count(int axis) {
    pc::out_port(pc::port_game, 0);
    int count = 0;
    do ++count;
    while ((pc::in_port(pc::port_game) >> axis) & 1 && count < 5000);
    return count;
}

// Each axis is counted on its own, so X and Y are set to opposite ends.
TEST(GamePort, AxisCountsFollowTheStickAroundTheThresholds) {
    headless::HeadlessHost host;
    struct Range {
        int low, high;
    };
    struct Case {
        double position;
        Range x, y;
    };
    const Range low_end{1, 19}, centred{200, 400}, high_end{501, 800};
    for (const Case& c : {Case{-1.0, low_end, high_end}, Case{0.0, centred, centred}, Case{1.0, high_end, low_end}}) {
        headless::HeadlessHost::set_stick(c.position, -c.position);
        const int x = axis_count(0), y = axis_count(1);
        EXPECT_GE(x, c.x.low) << c.position;
        EXPECT_LE(x, c.x.high) << c.position;
        EXPECT_GE(y, c.y.low) << c.position;
        EXPECT_LE(y, c.y.high) << c.position;
    }
}

TEST(GamePort, WithoutAStickTheAxisBitsStayUpAndButtonsReadZeroWhenPressed) {
    headless::HeadlessHost host;
    EXPECT_EQ(axis_count(0), 5000);
    EXPECT_EQ(pc::in_port(pc::port_game) & 0xF0, 0xF0);
    pc::set_stick_button(1, true);
    EXPECT_EQ(pc::in_port(pc::port_game) & 0xF0, 0xD0);
}

// A poll asks DOS for a key and then reads the buttons: the first read of the port after
// a console input reads a press for the poll, once however long it is held. Other reads
// (the axis counts) see it and use up nothing; one let go before a poll read it is gone,
// as on the port. Steps: '+' presses button 0, '-' lets it go, 'k' is a console input
// ('f' the flush's), 'r' reads the port and expects pressed ('p') or released ('.').
TEST(GamePort, APollReadsAPressOnceHoweverLongItIsHeld) {
    struct Case {
        const char* name;
        const char* steps;
        const char* reads;
    };
    for (const Case& c : {Case{"held through many polls", "+krrkrkr", "p..."},
                          Case{"pressed during the axis counts", "krr+rrkrr", "..ppp."},
                          Case{"pressed between the console input and the button read", "k+rkr", "p."},
                          Case{"polls that read no port between", "+kkkrkr", "p."},
                          Case{"the flush's console input", "+frkr", "p."},
                          Case{"let go and pressed again", "+kr-+kr", "pp"},
                          Case{"let go before a poll read it", "+rr-kr", "pp."},
                          Case{"let go and pressed again before a poll read it", "+-+krkr", "p."}}) {
        headless::HeadlessHost host;
        std::string seen;
        for (const char* step = c.steps; *step != 0; ++step) {
            if (*step == '+' || *step == '-') pc::set_stick_button(0, *step == '+');
            if (*step == 'k' || *step == 'f') {
                pc::RegisterSet registers;
                registers.ax = *step == 'k' ? 0x0600 : 0x0C06;
                registers.dx = 0x00FF;
                pc::system_interrupt(0x21, registers, registers);
            }
            if (*step == 'r') seen += (pc::in_port(pc::port_game) & 0x10) == 0 ? 'p' : '.';
        }
        EXPECT_EQ(seen, c.reads) << c.name;
        EXPECT_EQ(pc::in_port(pc::port_game) & 0xE0, 0xE0) << c.name << ": the other buttons";
    }
}

TEST(Ports, SystemControlReadsBackAndTimer2TakesLowThenHighByte) {
    headless::HeadlessHost host;
    pc::out_port(pc::port_system_control, 0x4B);
    EXPECT_EQ(pc::in_port(pc::port_system_control), 0x4B);
    pc::out_port(pc::port_pit_channel2, 0xA9);
    pc::out_port(pc::port_pit_channel2, 0x04);
    EXPECT_EQ(pc::speaker_state().divisor, 0x04A9);
    EXPECT_TRUE(pc::speaker_state().gate);
    EXPECT_TRUE(pc::speaker_state().data);
    const auto& changes = host.speaker_changes();
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().divisor, 0x04A9);
}

}  // namespace
