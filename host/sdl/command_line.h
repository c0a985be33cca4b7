#pragma once
#include <initializer_list>

#include "pc/host_contract.h"

// The command line of the launcher and of the two programs: nothing to play; --help or
// --version to be answered on standard output without a window, which needs no display.
namespace sdl_host {

struct Command {
    const char* name;   // as installed: "sunny_jet", "game", "intro"
    const char* plays;  // what it plays, a sentence for --help
};

// Answers --help and --version with exit code 0; refuses anything else with one line on
// standard error and exit code 2. With nothing on the command line plays the programs as
// play_programs does and returns its exit code.
int play_command(int argc, char** argv, const Command& command, std::initializer_list<const pc::ProgramImage*> programs,
                 const char* installed_data_directory);

}  // namespace sdl_host
