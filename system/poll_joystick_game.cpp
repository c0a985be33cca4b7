#include "pc/clock.h"
#include "pc/ports.h"
#include "system/keyboard.h"

// The game's form of poll_joystick: the buttons, then the stick's two axes.
namespace PROGRAM_NAMESPACE {

namespace {

constexpr uint8_t x_axis_bit = 0x01;
constexpr uint8_t y_axis_bit = 0x02;

// Deliberate change: the original count loops had no bound. With no stick attached,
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

}  // namespace PROGRAM_NAMESPACE
