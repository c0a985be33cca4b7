#pragma once
#include "pc/far_pointer.h"

namespace game {

// "KPX_AIRD.DB" in the program's data segment, where DOS reads the name from.
extern pc::FarPtr data_file_name;

// Calibrates, opens the data file, seeds the generator, asks the player, then plays
// game after game; the program ends only through quit_game (game/quit_game.h).
[[noreturn]] void game_main();

}  // namespace game
