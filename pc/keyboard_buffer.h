#pragma once

// The BIOS keyboard buffer as DOS's console input sees it (internal to pc/).
namespace pc {

// The next character, as DOS function 06h gives it; -1 when nothing is waiting.
int read_console_character();
void flush_keyboard_buffer();

}  // namespace pc
