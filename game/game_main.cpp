#include "game/game_main.h"

#include "game/flight_loop.h"
#include "game/new_game_setup.h"
#include "game/play_again_menu.h"
#include "game/player_entry_form.h"
#include "game/random_numbers.h"
#include "resources/resource_file.h"
#include "system/program_globals.h"
#include "system/speed_governor.h"

namespace game {

PROGRAM_STATIC_TEXT(data_file_name, "KPX_AIRD.DB");

void game_main() {
    calibrate_speed();
    open_resources(data_file_name);
    seed_random();
    player_entry_form(0);
    new_game_setup();
    for (;;) {
        flight_loop();
        play_again_menu();
    }
}

}  // namespace game
