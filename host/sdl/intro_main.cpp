// The intro on its own, in a window.
#include "host/sdl/play_programs.h"
#include "pc/host_contract.h"

int main() { return sdl_host::play_programs({&intro::intro_program()}, INSTALLED_DATA_DIRECTORY); }
