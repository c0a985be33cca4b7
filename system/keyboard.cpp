#include "system/keyboard.h"

#include "pc/software_interrupt.h"
#include "system/program_globals.h"
#include "system/registers.h"

namespace PROGRAM_NAMESPACE {

PROGRAM_GLOBAL(int16_t, input_code, 0);
PROGRAM_GLOBAL(int16_t, use_joystick, 0);

uint8_t read_console() {
    register_set.ax = 0x0600;
    register_set.dx = 0x00FF;
    pc::system_interrupt(0x21, register_set, register_set);
    return pc::low_byte(register_set.ax);
}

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
