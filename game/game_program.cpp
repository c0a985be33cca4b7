#include "game/game_main.h"
#include "pc/program.h"
#include "system/program_globals.h"

namespace game {

namespace {

// The start-up: the machine has put every global at its start value; the command line
// is not read.
void start() { game_main(); }

}  // namespace

const pc::ProgramImage& game_program() {
    static const pc::ProgramImage image{"game", start, program_globals};
    return image;
}

}  // namespace game
