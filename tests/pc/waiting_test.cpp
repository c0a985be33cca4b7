#include <gtest/gtest.h>

#include <string>

#include "host/headless/headless_host.h"
#include "pc/host_contract.h"
#include "pc/ports.h"
#include "pc/program.h"
#include "pc/software_interrupt.h"
#include "pc/waiting_for.h"

namespace {

using pc::WaitingPoint;

// Counts the turns the machine gives it; each one is asked for at once.
struct TurnCountingHost : pc::Host {
    int turns = 0;
    pc::Nanoseconds sync(pc::Nanoseconds now) override {
        ++turns;
        return now;
    }
};

TEST(WaitingFor, DeclaresItsPointWhileItLastsAtNoCostAndGivesBackTheOneItReplaced) {
    pc::power_on({});
    TurnCountingHost host;
    pc::attach_host(&host);
    const pc::Nanoseconds start = pc::virtual_now();
    {
        const pc::WaitingFor flight(WaitingPoint::flight);
        EXPECT_EQ(pc::waiting().point, WaitingPoint::flight);
        {
            const pc::WaitingFor box(WaitingPoint::message);
            EXPECT_EQ(pc::waiting().point, WaitingPoint::message);
        }
        EXPECT_EQ(pc::waiting().point, WaitingPoint::flight);
    }
    EXPECT_EQ(pc::waiting().point, WaitingPoint::none);
    EXPECT_EQ(pc::virtual_now(), start);
    EXPECT_EQ(host.turns, 0);
    pc::attach_host(nullptr);
}

pc::GlobalRegistry& no_globals() {
    static pc::GlobalRegistry registry;
    return registry;
}

// Ends through DOS function 4Ch from inside two waits.
void exit_while_waiting() {
    const pc::WaitingFor menu(WaitingPoint::play_again);
    const pc::WaitingFor box(WaitingPoint::message);
    pc::RegisterSet registers;
    registers.ax = 0x4C00;
    pc::system_interrupt(0x21, registers, registers);
}

// A program that ends while it waits leaves nothing declared, and what its polls read
// of the game port is not the next program's.
TEST(WaitingFor, AProgramThatEndsWhileItWaitsLeavesNothingForTheNext) {
    headless::HeadlessHost host;
    pc::RegisterSet registers;
    registers.ax = 0x0600;
    registers.dx = 0x00FF;
    pc::system_interrupt(0x21, registers, registers);
    pc::in_port(pc::port_game);
    ASSERT_TRUE(pc::waiting().reads_buttons);
    const pc::ProgramImage program{"waits", exit_while_waiting, no_globals};
    EXPECT_EQ(pc::run_program(program), 0);
    EXPECT_EQ(pc::waiting(), pc::Waiting{});
}

// Steps: 'k' a keyboard poll that finds no key, 'K' one that finds a key, 'x' one that
// finds the 00h of an extended key, 'f' a flush (whose console input is no poll), 'r' a
// read of the game port, 'w' a write to it (the stick's timers started).
TEST(WaitingFor, PollsThatFindNoKeyTellWhetherTheProgramReadsTheJoystick) {
    struct Case {
        const char* name;
        const char* steps;
        bool reads_buttons, times_stick;
    };
    for (const Case& c : {
             Case{"a poll that goes on to the buttons", "kr", true, false},
             Case{"and times the stick", "krw", true, true},
             Case{"a poll without a read may yet go on to the port", "krwk", true, true},
             Case{"two polls without a read: the joystick is no longer read", "krwkk", false, false},
             Case{"polls that found a key read no joystick", "krwKKKK", true, true},
             Case{"the 00h of an extended key is no key", "xr", true, false},
             Case{"the flush's console input is no poll", "krff", true, false},
             Case{"a read outside a poll", "rkk", false, false},
             Case{"the joystick read again", "kkkr", true, false},
         }) {
        headless::HeadlessHost host;
        for (const char* step = c.steps; *step != 0; ++step) {
            if (*step == 'K') pc::press_key('a', 0x1E);
            if (*step == 'x') pc::press_key(0, 0x48);
            if (*step == 'k' || *step == 'K' || *step == 'x' || *step == 'f') {
                pc::RegisterSet registers;
                registers.ax = *step == 'f' ? 0x0C06 : 0x0600;
                registers.dx = 0x00FF;
                pc::system_interrupt(0x21, registers, registers);
            }
            if (*step == 'r') pc::in_port(pc::port_game);
            if (*step == 'w') pc::out_port(pc::port_game, 0);
        }
        EXPECT_EQ(pc::waiting().reads_buttons, c.reads_buttons) << c.name;
        EXPECT_EQ(pc::waiting().times_stick, c.times_stick) << c.name;
    }
}

}  // namespace
