// The game on its own, in a window.
#include "pc/host_contract.h"
#include "host/sdl/play_programs.h"

int main() { return sdl_host::play_programs({&game::game_program()}, INSTALLED_DATA_DIRECTORY); }
