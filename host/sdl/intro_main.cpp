// The intro on its own, in a window.
#include "host/sdl/command_line.h"
#include "pc/host_contract.h"

int main(int argc, char** argv) {
    return sdl_host::play_command(
        argc, argv, {"intro", "This plays the intro alone: the title animations, the verse, the instructions."},
        {&intro::intro_program()}, INSTALLED_DATA_DIRECTORY);
}
