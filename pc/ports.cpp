#include "pc/ports.h"

#include "pc/machine_readings.h"
#include "pc/machine.h"

namespace pc {

namespace {

// A one-shot of the game port falls 24.2 us + 0.011 us per ohm after the write.
Nanoseconds axis_time(uint32_t ohms) { return 24'200 + Nanoseconds(ohms) * 11; }

// Deliberate change: a held button reads pressed until a poll has read it, then released
// until it is let go and pressed again. Both programs ask DOS for a key before they read
// the buttons, so a poll's button read is the first read of the port after a console
// input; the game's axis counts, hundreds of reads that ignore the button bits, use up
// nothing. The intro waits a mere 55 ms after a button, and a child's press lasts longer:
// read as held it would count twice.
uint8_t read_game_port(Machine& m) {
    uint8_t value = 0x0F;
    if (m.stick_attached) {
        for (int axis = 0; axis < 4; ++axis) {
            if (m.now >= m.axis_falls[axis]) value &= uint8_t(~(1u << axis));
        }
    }
    const bool poll_reads_buttons = m.console_input_since_game_port;
    m.console_input_since_game_port = false;
    for (int button = 0; button < 4; ++button) {
        const bool pressed = m.stick_buttons[button] && !m.stick_button_counted[button];
        if (!pressed) value |= uint8_t(0x10u << button);
        if (pressed && poll_reads_buttons) m.stick_button_counted[button] = true;
    }
    return value;
}

}  // namespace

uint8_t in_port(uint16_t port) {
    Machine& m = machine();
    spend(cost_profile().port_access);
    uint8_t value = 0xFF;
    switch (port) {
        case port_system_control: value = m.system_control; break;
        case port_game:
            value = read_game_port(m);
            note_game_port_read();
            break;
        default: break;
    }
    yield_to_host();
    return value;
}

void out_port(uint16_t port, uint8_t value) {
    Machine& m = machine();
    spend(cost_profile().port_access);
    m.timer2.write(port, value);
    switch (port) {
        case port_system_control: m.system_control = value; break;
        case port_cga_mode: m.cga_mode = value; break;
        case port_cga_colour: m.cga_colour = value; break;
        case port_game:
            for (int axis = 0; axis < 4; ++axis) m.axis_falls[axis] = m.now + axis_time(m.stick_ohms[axis]);
            note_game_port_write();
            break;
        default: break;
    }
    if (m.keep_port_writes) m.port_writes.push_back({m.now, port, value, speaker_state()});
    yield_to_host();
}

std::vector<PortWrite> take_port_writes() {
    std::vector<PortWrite> writes;
    writes.swap(machine().port_writes);
    return writes;
}

void keep_port_writes(bool keep) { machine().keep_port_writes = keep; }

uint8_t cga_mode_register() { return machine().cga_mode; }
uint8_t cga_colour_register() { return machine().cga_colour; }

SpeakerState speaker_state() { return machine().timer2.state(); }

void attach_stick(bool attached) { machine().stick_attached = attached; }

void set_stick_resistance(int axis, uint32_t ohms) {
    if (axis >= 0 && axis < 4) machine().stick_ohms[axis] = ohms > 100'000 ? 100'000 : ohms;
}

void set_stick_button(int button, bool pressed) {
    if (button < 0 || button >= 4) return;
    Machine& m = machine();
    if (!pressed) m.stick_button_counted[button] = false;
    m.stick_buttons[button] = pressed;
}

}  // namespace pc
