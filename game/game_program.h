#pragma once
#include "pc/program.h"

namespace game {

// The game program as the machine runs it: its start-up, then game_main.
const pc::ProgramImage& game_program();

}  // namespace game
