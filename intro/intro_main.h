#pragma once
#include "system/keyboard.h"

namespace intro {

// The intro from start to end: calibration, the file, the two title animations, the
// verse, the menu with its pages, then finish_intro. Never returns.
[[noreturn]] void intro_main();

// The intro's one way out, also on ESC: the loading message left on the graphics
// screen for the game, speaker silent, file closed, tick vector restored, exit code 0.
[[noreturn]] void finish_intro();

}  // namespace intro
