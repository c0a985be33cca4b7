#include "game/quit_game.h"
#include "game/random_numbers.h"
#include "system/keyboard.h"
#include "system/speaker.h"

namespace game {

int16_t poll_keyboard() {
    ++random_state;
    ++random_reserve;
    input_code = read_console();
    if (input_code == code_esc) quit_game();
    if (input_code == code_f1) {
        sound_bits ^= 3;
        if (sound_bits != 0) {
            speaker_on();
        } else {
            speaker_off();
        }
        input_code = 0;
    }
    return input_code;
}

}  // namespace game
