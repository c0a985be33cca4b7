#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/random_numbers.h"
#include "host/headless/headless_host.h"
#include "pc/clock.h"
#include "pc/cost_table.h"
#include "pc/machine_readings.h"
#include "pc/ports.h"
#include "pc/program.h"
#include "pc/software_interrupt.h"
#include "system/keyboard.h"
#include "system/program_globals.h"
#include "system/speaker.h"

namespace {

using pc::Nanoseconds;

void press(const std::string& name) {
    const auto key = headless::key_by_name(name);
    ASSERT_TRUE(key.has_value()) << name;
    pc::press_key(key->character, key->scan_code);
}

// A fresh machine with the game's globals at their start values.
struct Machine {
    headless::HeadlessHost host;
    Machine() { game::program_globals().reset_all(); }

    size_t game_port_writes() {
        size_t count = 0;
        for (const pc::PortWrite& write : host.port_writes()) count += write.port == pc::port_game;
        return count;
    }
};

TEST(KeyboardPoll, GivesCharactersAtOnceAndExtendedKeysOnTheSecondPoll) {
    struct Case {
        const char* key;
        int16_t first, second;
    };
    const Case cases[] = {
        {"UP", 0, 72},   {"DOWN", 0, 80},      {"LEFT", 0, 75},  {"RIGHT", 0, 77}, {"F3", 0, 0x3D},
        {"H", 72, 0},    {"BACKSPACE", 8, 0}, {"ENTER", 13, 0}, {"CTRL+C", 3, 0}, {"z", 'z', 0},
    };
    for (const Case& c : cases) {
        Machine machine;
        press(c.key);
        EXPECT_EQ(game::poll_keyboard(), c.first) << c.key;
        EXPECT_EQ(game::poll_keyboard(), c.second) << c.key;
        EXPECT_EQ(game::input_code, c.second) << c.key;
    }
}

TEST(KeyboardPoll, F1AndSemicolonSwitchTheSoundAndTheSpeakerAtOnce) {
    struct Case {
        const char* key;
        int polls;
    };
    for (const Case c : {Case{"F1", 2}, Case{";", 1}}) {
        SCOPED_TRACE(c.key);
        Machine machine;
        game::set_tone(1193);
        game::speaker_on();
        for (uint16_t expected_bits : {0, 3}) {
            press(c.key);
            for (int poll = 0; poll < c.polls; ++poll) EXPECT_EQ(game::poll_keyboard(), 0);
            EXPECT_EQ(game::sound_bits, expected_bits);
            const pc::SpeakerState speaker = pc::speaker_state();
            EXPECT_EQ(speaker.gate && speaker.data, expected_bits == 3);
            EXPECT_EQ(speaker.divisor, 1193);
        }
    }
}

// Each keyboard poll adds 1 to both random words, carrying into the high half; a
// flush of the keyboard does not.
TEST(KeyboardPoll, StirsBothRandomWords) {
    Machine machine;
    game::random_state = 0x0000FFFF;
    game::random_reserve = 0xFFFFFFFF;
    game::poll_keyboard();
    EXPECT_EQ(game::random_state, 0x00010000u);
    EXPECT_EQ(game::random_reserve, 0x00000000u);
    game::flush_keyboard();
    game::use_joystick = 1;
    game::poll_input();
    EXPECT_EQ(game::random_state, 0x00010001u);
    EXPECT_EQ(game::random_reserve, 0x00000001u);
}

void exit_with(uint8_t code) {
    pc::RegisterSet registers;
    registers.ax = pc::make_word(0x4C, code);
    pc::system_interrupt(0x21, registers, registers);
}

void poll_for_ever() {
    for (;;) game::poll_input();
}

void wait_then_fail() {
    game::wait_key();
    exit_with(99);
}

TEST(KeyboardPoll, EscEndsTheProgramThroughQuitGameWithCodeZero) {
    struct Case {
        const char* name;
        void (*entry)();
    };
    // The "a" typed ahead is read by the polling loop and dropped by the wait's flush;
    // either way the ESC of the third poll ends the program there.
    for (const Case& c : {Case{"poll_input", poll_for_ever}, Case{"wait_key", wait_then_fail}}) {
        SCOPED_TRACE(c.name);
        headless::HeadlessHost host;
        pc::press_key('a', 0x1E);
        host.key_before_poll(3, "ESC");
        const pc::ProgramImage program{"keyboard test", c.entry, game::program_globals};
        EXPECT_EQ(pc::run_program(program), 0);
        EXPECT_EQ(host.keyboard_polls(), 3u);
    }
}

TEST(WaitKey, DropsWhatWasTypedAheadAndWaitsForACode) {
    Machine machine;
    press("x");
    press("y");
    machine.host.key_before_poll(3, "UP");
    EXPECT_EQ(game::wait_key(), 72);
    // Two empty polls, the 00h of the arrow and its scan code.
    EXPECT_EQ(machine.host.keyboard_polls(), 4u);
}

TEST(JoystickPoll, GivesTheArrowCodesWithVerticalFirstAndEnterForEitherButton) {
    struct Case {
        const char* name;
        double x, y;
        int button;  // -1 for none
        int16_t code;
    };
    const Case cases[] = {
        {"centred", 0, 0, -1, 0},
        {"up", 0, -1, -1, 72},
        {"down", 0, 1, -1, 80},
        {"left", -1, 0, -1, 75},
        {"right", 1, 0, -1, 77},
        {"half way right", 0.5, -0.5, -1, 0},
        {"up and left", -1, -1, -1, 72},
        {"down and right", 1, 1, -1, 80},
        {"down and left", -1, 1, -1, 80},
        {"button 1, stick right", 1, 0, 0, 13},
        {"button 2, stick up", 0, -1, 1, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine machine;
        game::use_joystick = 1;
        headless::HeadlessHost::set_stick(c.x, c.y);
        if (c.button >= 0) pc::set_stick_button(c.button, true);
        EXPECT_EQ(game::poll_input(), c.code);
        // The axes are timed only when no button is down.
        EXPECT_EQ(machine.game_port_writes(), c.button >= 0 ? 0u : 2u);
        EXPECT_TRUE(pc::interrupts_enabled());
    }
}

// Counts port reads until the axis bit falls, as the poll does, with the tick held off.
int axis_count(int axis) {
    pc::disable_interrupts();
    pc::out_port(pc::port_game, 0);
    int count = 0;
    do ++count;
    while ((pc::in_port(pc::port_game) >> axis) & 1 && count < 2000);
    pc::enable_interrupts();
    return count;
}

// Sets an axis to the least resistance that makes its count reach n.
void set_axis_count(int axis, int n) {
    uint32_t low = 0, high = 100'000;
    while (low < high) {
        const uint32_t mid = (low + high) / 2;
        pc::set_stick_resistance(axis, mid);
        if (axis_count(axis) < n) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    pc::set_stick_resistance(axis, low);
    ASSERT_EQ(axis_count(axis), n) << "axis " << axis;
}

// A count below 20 or above 500 is a direction; the Y axis is tried first.
TEST(JoystickPoll, TakesTheCountsAtTheirThresholds) {
    struct Case {
        int x, y;
        int16_t code;
    };
    const Case cases[] = {
        {260, 19, 72}, {260, 20, 0},  {260, 500, 0}, {260, 501, 80}, {19, 260, 75},
        {20, 260, 0},  {500, 260, 0}, {501, 260, 77}, {19, 501, 80},  {501, 19, 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x) + ", y " + std::to_string(c.y));
        Machine machine;
        game::use_joystick = 1;
        pc::attach_stick(true);
        set_axis_count(0, c.x);
        set_axis_count(1, c.y);
        EXPECT_EQ(game::poll_joystick(), c.code);
    }
}

// The virtual time of one keyboard poll alone, with the key (if any) waiting.
Nanoseconds keyboard_poll_time(const char* key) {
    Machine machine;
    if (key != nullptr) press(key);
    const Nanoseconds start = pc::virtual_now();
    game::poll_keyboard();
    return pc::virtual_now() - start;
}

TEST(JoystickPoll, IsNotReadWhenAKeyCameOrTheJoystickIsNotChosen) {
    struct Case {
        const char* name;
        int16_t use_joystick;
        const char* key;
        int16_t code;
    };
    const Case cases[] = {
        {"key over the stick", 1, "a", 'a'},
        {"no joystick chosen", 0, nullptr, 0},
        {"no joystick chosen, key", 0, "a", 'a'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Nanoseconds keyboard_only = keyboard_poll_time(c.key);
        Machine machine;
        game::use_joystick = c.use_joystick;
        headless::HeadlessHost::set_stick(0, -1);
        pc::set_stick_button(0, true);
        if (c.key != nullptr) press(c.key);
        const Nanoseconds start = pc::virtual_now();
        EXPECT_EQ(game::poll_input(), c.code);
        // Every port access takes time, so a poll that took no longer than the keyboard
        // alone never read port 201h.
        EXPECT_EQ(pc::virtual_now() - start, keyboard_only);
        EXPECT_EQ(machine.game_port_writes(), 0u);
    }
}

TEST(JoystickPoll, WithNoStickAttachedGivesUpOnBothAxesAndCountsThemCentred) {
    const Nanoseconds keyboard_only = keyboard_poll_time(nullptr);
    Machine machine;
    pc::attach_stick(false);
    game::use_joystick = 1;
    const Nanoseconds start = pc::virtual_now();
    EXPECT_EQ(game::poll_input(), 0);
    EXPECT_EQ(machine.game_port_writes(), 2u);
    EXPECT_TRUE(pc::interrupts_enabled());
    // The button read, and for each axis its start and at most a thousand reads.
    const Nanoseconds bound = keyboard_only + (1 + 2 * 1001) * pc::cost_profile().port_access;
    EXPECT_LE(pc::virtual_now() - start, bound + pc::cost_profile().timer_interrupt);
}

// The BIOS's work on a tick would take 60 us from a count loop, 30 reads; the stick is
// set a few reads beyond the threshold, so a tick let in during the count would turn
// "down" into "centred".
TEST(JoystickPoll, ATickDuringTheCountsWaitsUntilTheyAreDone) {
    Machine machine;
    game::use_joystick = 1;
    pc::attach_stick(true);
    pc::set_stick_resistance(0, 50'000);
    pc::set_stick_resistance(1, 89'700);
    ASSERT_EQ(game::poll_joystick(), 80);
    game::input_code = 0;

    // Start the poll 1.2 ms before the next tick: the X count takes about 0.6 ms and
    // the Y count about 1 ms after it.
    const Nanoseconds tick = pc::pit_clocks_to_ns(pc::pit_clocks_per_tick);
    const Nanoseconds start = tick - 1'200'000;
    ASSERT_LT(pc::virtual_now(), start);
    game::spin_delay(uint16_t((start - pc::virtual_now()) / pc::cost_profile().delay_loop_pass));
    EXPECT_EQ(game::poll_joystick(), 80);
    EXPECT_GT(pc::virtual_now(), tick);
}

}  // namespace
