#include "pc/ports.h"
#include "system/keyboard.h"
#include "system/speaker.h"

// The intro's form of poll_joystick: the buttons alone.
namespace PROGRAM_NAMESPACE {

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

}  // namespace PROGRAM_NAMESPACE
