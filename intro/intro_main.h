#pragma once
#include "system/keyboard.h"

namespace intro {

// The intro from start to end: calibration, the file, the two title animations, the
// verse, the menu with its pages, then finish_intro. Never returns.
[[noreturn]] void intro_main();

}  // namespace intro
