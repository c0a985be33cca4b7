#include "pc/waiting_for.h"

#include "pc/machine.h"

namespace pc {

WaitingFor::WaitingFor(WaitingPoint point) : replaced_(machine().waiting_point) { machine().waiting_point = point; }

WaitingFor::~WaitingFor() { machine().waiting_point = replaced_; }

// A poll that finds no key goes on to the joystick where the program reads it; a second
// such poll before any read of the port shows that it no longer does.
void note_keyboard_poll(uint8_t character) {
    GamePortPolls& polls = machine().game_port_polls;
    if (character != 0) return;
    if (polls.found_no_key) polls = {};
    polls.found_no_key = true;
}

void note_game_port_read() {
    GamePortPolls& polls = machine().game_port_polls;
    if (!polls.found_no_key) return;
    polls.found_no_key = false;
    polls.reads_buttons = true;
}

void note_game_port_write() { machine().game_port_polls.times_stick = true; }

Waiting waiting() {
    const Machine& m = machine();
    return {m.waiting_point, m.game_port_polls.reads_buttons, m.game_port_polls.times_stick};
}

}  // namespace pc
