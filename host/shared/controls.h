#pragma once
#include <string_view>
#include <vector>

#include "pc/host_contract.h"

// The controls a host shows at the point a program waits at: only those that act there,
// each in the host's words with the keys it presses, so that a touch screen or a gamepad
// alone can answer the program as its keyboard would.
namespace host_shared {

// What a control does, for a host to place it: steering in flight, an answer that acts at
// once, the rub-out and done keys of a field, going on past a message or a page, and
// leaving the program (which a host keeps out of a child's easy reach).
enum class ControlRole { steer, answer, rub_out, done, go_on, leave };

struct Control {
    ControlRole role;
    std::string_view words;
    std::vector<pc::KeyStroke> keys;  // pressed in this order
    bool operator==(const Control&) const = default;
};

struct Controls {
    std::vector<Control> controls;
    // The characters a field takes, each typing itself (pc::text_strokes): the letters and
    // digits of a name; none elsewhere.
    std::string_view typed;
    // The program times the joystick's stick: a host's stick may steer through the game
    // port as well as by the arrows.
    bool stick = false;
    // What either joystick button does now, in words; nothing where the program does not
    // read them or ignores them.
    std::string_view joystick_buttons;
    bool operator==(const Controls&) const = default;
};

Controls controls_at(const pc::Waiting& waiting);
// Whether ESC where the program waits at `point` ends the game: everywhere the game waits
// for a player; at the intro's pages and menu it only leaves the intro for the game, and
// where nothing is read the program does not act on it there.
bool escape_ends_game(pc::WaitingPoint point);

}  // namespace host_shared
