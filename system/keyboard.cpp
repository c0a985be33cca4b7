#include "system/keyboard.h"

#include "pc/software_interrupt.h"
#include "system/program_globals.h"
#include "system/registers.h"

namespace PROGRAM_NAMESPACE {

PROGRAM_GLOBAL(int16_t, input_code, 0);
PROGRAM_GLOBAL(int16_t, use_joystick, 0);
PROGRAM_GLOBAL(int16_t, scan_code_next, 0);
PROGRAM_GLOBAL(int16_t, scan_code_now, 0);

// DOS leaves the zero flag clear for the 00h of an extended key and sets it when no key
// is waiting, so the read after that 00h gives a scan code.
uint8_t read_console() {
    register_set.ax = 0x0600;
    register_set.dx = 0x00FF;
    const uint16_t flags = pc::system_interrupt(0x21, register_set, register_set);
    const uint8_t code = pc::low_byte(register_set.ax);
    scan_code_now = scan_code_next;
    scan_code_next = code == 0 && (flags & pc::zero_flag) == 0 ? 1 : 0;
    return code;
}

// Deliberate change: where a letter or a digit is awaited, an extended key's scan code is
// no character. The arrows typed "H", "K", "M" and "P" into the name, Alt+N a 1 into the
// level, and the down arrow started the game at the intro's menu, its scan code being the
// code of "P". The flight still steers by the scan codes.
int16_t typed_character() { return scan_code_now != 0 ? int16_t(0) : input_code; }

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
    scan_code_next = 0;
    scan_code_now = 0;
}

}  // namespace PROGRAM_NAMESPACE
