#pragma once
#include "system/program_build.h"

namespace PROGRAM_NAMESPACE {

#if defined(PROGRAM_GAME)
// The game's one orderly way out: speaker silent, file closed, blocks freed, tick
// vector restored, text mode, exit code 0.
[[noreturn]] void quit_game();
#endif

}  // namespace PROGRAM_NAMESPACE
