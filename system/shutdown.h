#pragma once
#include <cstdint>

#include "system/program_build.h"

namespace PROGRAM_NAMESPACE {

// Undoes what the program set up, on every way out: speaker silent, resource file
// closed, the game's blocks freed, tick vector restored, 80 x 25 text mode.
void restore_machine();
// Ends the process through DOS function 4Ch with the exit code.
[[noreturn]] void exit_program(uint8_t code);

#if defined(PROGRAM_GAME)
// The game's one orderly way out: speaker silent, file closed, blocks freed, tick
// vector restored, text mode, exit code 0.
[[noreturn]] void quit_game();
#endif

}  // namespace PROGRAM_NAMESPACE
