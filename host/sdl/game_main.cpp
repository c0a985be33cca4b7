// The game on its own, in a window.
#include "host/sdl/command_line.h"
#include "pc/host_contract.h"

int main(int argc, char** argv) {
    return sdl_host::play_command(argc, argv, {"game", "This plays the game alone, without the intro."},
                                  {&game::game_program()}, INSTALLED_DATA_DIRECTORY);
}
