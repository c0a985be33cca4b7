#include "system/keyboard.h"

#include "pc/clock.h"
#include "pc/ports.h"
#include "pc/software_interrupt.h"
#include "system/program_globals.h"
#include "system/registers.h"
#include "system/shutdown.h"
#include "system/speaker.h"

namespace PROGRAM_NAMESPACE {

PROGRAM_GLOBAL(int16_t, input_code, 0);
PROGRAM_GLOBAL(int16_t, use_joystick, 0);

namespace {

constexpr int16_t code_esc = 27;
// F1 (scan code 3Bh after the 00h) and ";" alike; F2 and "<" alike.
constexpr int16_t code_f1 = 0x3B;
#if defined(PROGRAM_INTRO)
constexpr int16_t code_f2 = 0x3C;
#endif

// Game port bits of joystick A; a pressed button reads 0.
#if defined(PROGRAM_GAME)
constexpr uint8_t x_axis_bit = 0x01;
constexpr uint8_t y_axis_bit = 0x02;
#endif
constexpr uint8_t button_1_bit = 0x10;
constexpr uint8_t button_2_bit = 0x20;

// DOS direct console input: the waiting character, or 0 when none is; no wait, no
// echo, no Ctrl-C check. An extended key gives 0 now and its scan code next time.
uint8_t read_console() {
    register_set.ax = 0x0600;
    register_set.dx = 0x00FF;
    pc::system_interrupt(0x21, register_set, register_set);
    return pc::low_byte(register_set.ax);
}

}  // namespace

#if defined(PROGRAM_INTRO)
// The intro stirs no random numbers; F1 only flips the switch, heard from the next
// speaker_on, and F2 switches the joystick buttons.
int16_t poll_keyboard() {
    input_code = read_console();
    if (input_code == code_esc) finish_intro();
    if (input_code == code_f1) {
        sound_bits ^= 3;
        input_code = 0;
    }
    if (input_code == code_f2) {
        use_joystick ^= 1;
        input_code = 0;
    }
    return input_code;
}
#else
int16_t poll_keyboard() {
    ++random_state;
    ++random_reserve;
    input_code = read_console();
    if (input_code == code_esc) quit_game();
    if (input_code == code_f1) {
        sound_bits ^= 3;
        if (sound_bits != 0) {
            speaker_on();
        } else {
            speaker_off();
        }
        input_code = 0;
    }
    return input_code;
}
#endif

#if defined(PROGRAM_INTRO)
// Only the buttons; the pause keeps one press from counting many times in a row.
int16_t poll_joystick() {
    if (use_joystick == 0 || input_code != 0) return input_code;
    const uint8_t port = pc::in_port(pc::port_game);
    if ((port & button_1_bit) == 0) {
        input_code = code_enter;
    } else if ((port & button_2_bit) == 0) {
        input_code = 'P';  // the menu's key for going on
    }
    if (input_code != 0) spin_delay(10000);
    return input_code;
}
#else
namespace {

// A deliberate change: the original count loops had no bound. With no stick attached,
// or no game port, the axis bit never falls and the poll would never return, with
// interrupts off. So each loop gives up after axis_read_limit reads (a stick at its
// far end falls after about 560) and a timed-out axis counts as centred, between the
// thresholds 20 and 500.
constexpr int16_t axis_read_limit = 1000;
constexpr int16_t axis_centred_count = 260;

// Restarts the port's timers and counts reads until the axis bit falls, that read
// included.
int16_t count_axis(uint8_t axis_bit) {
    pc::out_port(pc::port_game, 0);
    int16_t count = 0;
    bool high = true;
    while (high && count < axis_read_limit) {
        ++count;
        high = (pc::in_port(pc::port_game) & axis_bit) != 0;
    }
    return high ? axis_centred_count : count;
}

}  // namespace

int16_t poll_joystick() {
    if (use_joystick == 0 || input_code != 0) return input_code;
    const uint8_t buttons = pc::in_port(pc::port_game);
    if ((buttons & button_1_bit) == 0 || (buttons & button_2_bit) == 0) {
        input_code = code_enter;
        return input_code;
    }
    // The tick must not stretch the counts.
    pc::disable_interrupts();
    const int16_t x = count_axis(x_axis_bit);
    const int16_t y = count_axis(y_axis_bit);
    pc::enable_interrupts();
    if (y < 20) {
        input_code = code_up;
    } else if (y > 500) {
        input_code = code_down;
    } else if (x < 20) {
        input_code = code_left;
    } else if (x > 500) {
        input_code = code_right;
    }
    return input_code;
}
#endif

int16_t poll_input() {
    poll_keyboard();
    return poll_joystick();
}

int16_t wait_key() {
    flush_keyboard();
    while (poll_input() == 0) {
    }
    return input_code;
}

// Empties the type-ahead buffer; the console input DOS does after it is dropped.
void flush_keyboard() {
    register_set.ax = 0x0C06;
    register_set.dx = 0x00FF;
    pc::system_interrupt(0x21, register_set, register_set);
    input_code = 0;
}

}  // namespace PROGRAM_NAMESPACE
