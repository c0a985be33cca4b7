#pragma once
#include <cstdint>

namespace intro {

// Every intro screen starts here: graphics mode 4 (cleared), the bright first palette
// and the background colour, 1 blue or 0 black.
void setup_intro_screen(int16_t background);

}  // namespace intro
