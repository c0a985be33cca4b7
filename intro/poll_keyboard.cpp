#include "intro/intro_main.h"
#include "system/keyboard.h"
#include "system/speaker.h"

namespace intro {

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

}  // namespace intro
