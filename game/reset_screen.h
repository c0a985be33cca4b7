#pragma once

namespace game {

// A cleared CGA 320 x 200 four-colour screen in the game's colours: the start of the
// entry form, the game screen and the play-again menu.
void reset_screen();

}  // namespace game
