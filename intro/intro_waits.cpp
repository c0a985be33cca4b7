#include "intro/intro_waits.h"

#include "system/keyboard.h"
#include "system/speaker.h"
#include "system/tune_player.h"

namespace intro {

int16_t wait_keyboard() {
    flush_keyboard();
    while (poll_keyboard() == 0) {
    }
    return input_code;
}

void play_tune_to_end(uint16_t delay) {
    while (tune_note != 0) {
        tune_step();
        spin_delay(delay);
    }
}

}  // namespace intro
