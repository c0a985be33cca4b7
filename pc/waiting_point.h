#pragma once
#include <cstdint>

// The points at which the programs wait for a player, for the programs to name and the
// hosts to read (pc/host_contract.h).
namespace pc {

enum class WaitingPoint : uint8_t {
    none,           // nothing is read: an animation, the speed measurement, loading, a walk
    letter_field,   // letters and digits typed into a field, Backspace, ENTER (a name)
    digit_field,    // a digit typed into a field, then ENTER (the level, 1 to 3)
    yes_no_answer,  // Y or N typed into a field, then ENTER
    message,        // ENTER closes a message box
    play_again,     // Y (the same level), L (a new level) or N (stop), after a game
    flight,         // the arrows, or the stick, steer the plane once a frame
    page,           // any key turns a page of the intro's verse or instructions
    intro_menu,     // P starts, I shows the instructions
};

}  // namespace pc
