#include "game/player_entry_form.h"

#include <cctype>

#include "game/game_state.h"
#include "game/reset_screen.h"
#include "graphics/entry_field.h"
#include "graphics/text.h"
#include "pc/waiting_for.h"
#include "system/keyboard.h"
#include "system/program_globals.h"
#include "system/speaker.h"

namespace game {

using AnswerBuffer = std::array<char, 2>;
PROGRAM_GLOBAL(AnswerBuffer, answer_buffer, );

namespace {

// Field positions: each character is 2 byte columns wide, so these are the first dash
// of "Name: --------", the dash of the level text and the joystick question's underscore.
constexpr int16_t name_field_x = 38;
constexpr int16_t level_field_x = 57;
constexpr int16_t joystick_field_x = 76;

void ask_name(int16_t same_player) {
    for (;;) {
        paper = 0;
        ink = 0xFFFF;
        ink_toggle = 0;
        paper_toggle = 0;
        draw_text(20, 40, "Type Name For Player");
        draw_text(21, 80, "Level (1,2 or 3): -");
        draw_text(26, 60, "Name: --------");
        if (same_player != 0) {
            draw_text(name_field_x, 60, game_state.player_name);
            return;
        }
        const pc::WaitingFor waiting_for(pc::WaitingPoint::letter_field);
        if (read_field(name_field_x, 60, name_length, game_state.player_name) != 0) return;
    }
}

// Reads a one-character field until something has been typed into it.
char read_answer(int16_t x, int16_t y) {
    while (read_field(x, y, 1, answer_buffer.data()) == 0) {
    }
    return answer_buffer[0];
}

int16_t ask_level() {
    const pc::WaitingFor waiting_for(pc::WaitingPoint::digit_field);
    for (;;) {
        read_answer(level_field_x, 80);
        const int16_t level = parse_two_digits(answer_buffer.data());
        if (level >= 1 && level <= 3) return level;
    }
}

void ask_joystick() {
    const pc::WaitingFor waiting_for(pc::WaitingPoint::yes_no_answer);
    draw_text(2, 120, "Do you want to use a joystick? (Y/N) _");
    for (;;) {
        answer_buffer[0] = char(std::tolower(static_cast<unsigned char>(read_answer(joystick_field_x, 120))));
        if (answer_buffer[0] == 'y' || answer_buffer[0] == 'n') {
            use_joystick = answer_buffer[0] == 'y' ? 1 : 0;
            return;
        }
        beep(16000, 2, 20000, 60000);
    }
}

}  // namespace

void player_entry_form(int16_t same_player) {
    reset_screen();
    ask_name(same_player);
    game_state.level_index = int16_t(ask_level() - 1);
    game_state.fuel_period = int16_t(315 - 105 * game_state.level_index);
    if (same_player == 0) ask_joystick();
    speaker_off();
}

}  // namespace game
