#include "game/quit_game.h"

#include "system/shutdown.h"

namespace game {

void quit_game() {
    restore_machine();
    exit_program(0);
}

}  // namespace game
