#pragma once

namespace game {

// Y: the same level again; L: the level asked again; N: the game ends. Returns once the
// next game has been set up.
void play_again_menu();

}  // namespace game
