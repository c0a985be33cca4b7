#pragma once

namespace game {

// Builds the game screen and loads every picture of a game. Expects the resource file
// open and no game pictures in the block table.
void new_game_setup();

}  // namespace game
