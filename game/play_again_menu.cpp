#include "game/play_again_menu.h"

#include <cctype>

#include "game/game_main.h"
#include "game/game_state.h"
#include "game/new_game_setup.h"
#include "game/player_entry_form.h"
#include "game/quit_game.h"
#include "game/reset_screen.h"
#include "graphics/text.h"
#include "pc/waiting_for.h"
#include "resources/block_table.h"
#include "resources/resource_file.h"
#include "system/keyboard.h"

namespace game {

namespace {

void draw_menu() {
    reset_screen();
    set_text_style(0xFFFF, 0, 1);
    draw_text(1, 40, "IF YOU WOULD LIKE TO PLAY AGAIN, PRESS:");
    draw_text(1, 80, "Y = Same player, same level, new game.");
    draw_text(1, 110, "L = Same player, new level, new game.");
    draw_text(1, 140, "N = All done for now. Goodbye.");
    double_rows = 0;
    ink = 0x5555;
    draw_text(4, 180, "If you are finished playing for now,");
    draw_text(18, 190, "turn off the computer.");
}

// The answer is compared after folding to lower case; an extended key answers nothing.
bool asks_new_level() {
    const pc::WaitingFor waiting_for(pc::WaitingPoint::play_again);
    for (;;) {
        wait_key();
        input_code = int16_t(std::tolower(typed_character()));
        if (input_code == 'n') quit_game();
        if (input_code == 'l') return true;
        if (input_code == 'y') return false;
    }
}

}  // namespace

void play_again_menu() {
    draw_menu();
    const bool new_level = asks_new_level();

    GameState& g = game_state;
    g.falling_slot.state = slot_free;
    g.rising_slot.state = slot_free;
    g.landing_armed = 1;
    g.score = 0;
    g.fuel_used = 0;
    g.fuel_ticks = 0;
    g.scenery_column = first_scenery_column;
    g.scenery_end = first_scenery_end;
    g.schedule_index = 0;
    g.passenger = no_passenger;

    free_all_blocks();
    close_resources();
    open_resources(data_file_name);
    if (new_level) player_entry_form(1);
    new_game_setup();
}

}  // namespace game
