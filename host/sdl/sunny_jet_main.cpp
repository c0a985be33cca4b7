// The launcher: the intro and then the game on one machine in one window, as DOS ran
// them one after the other, so that the intro's closing screen stays up while the game
// starts.
#include "host/sdl/command_line.h"
#include "pc/host_contract.h"

int main(int argc, char** argv) {
    return sdl_host::play_command(argc, argv, {"sunny_jet", "This plays the intro and then the game."},
                                  {&intro::intro_program(), &game::game_program()}, INSTALLED_DATA_DIRECTORY);
}
