#include "pc/keyboard_buffer.h"

#include "pc/machine_readings.h"
#include "pc/machine.h"

namespace pc {

bool press_key(uint8_t character, uint8_t scan_code) {
    auto& keyboard = machine().keyboard;
    if (keyboard.size() >= keyboard_buffer_size) return false;
    keyboard.push_back({character, scan_code});
    return true;
}

size_t keys_waiting() { return machine().keyboard.size(); }

int read_console_character() {
    Machine& m = machine();
    if (m.pending_scan_code >= 0) {
        const int scan = m.pending_scan_code;
        m.pending_scan_code = -1;
        return scan;
    }
    if (m.keyboard.empty()) return -1;
    const KeyStroke key = m.keyboard.front();
    m.keyboard.pop_front();
    // An extended key comes as 00h now and its scan code on the next read.
    if (key.character == 0x00 || key.character == 0xE0) {
        m.pending_scan_code = key.scan_code;
        return 0;
    }
    return key.character;
}

void flush_keyboard_buffer() {
    machine().keyboard.clear();
    machine().pending_scan_code = -1;
}

}  // namespace pc
