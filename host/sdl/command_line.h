#pragma once
#include <initializer_list>

#include "pc/host_contract.h"

// The command line of the launcher and of the two programs: --help or --version to be
// answered on standard output without a window, which needs no display; anything else
// plays.
namespace sdl_host {

struct Command {
    const char* name;   // as installed: "sunny_jet", "game", "intro"
    const char* plays;  // what it plays, a sentence for --help
};

// Answers --help and --version with exit code 0; otherwise plays the programs as
// play_programs does and returns its exit code. Other arguments are ignored, with one
// line on standard error that says so.
int play_command(int argc, char** argv, const Command& command, std::initializer_list<const pc::ProgramImage*> programs,
                 const char* installed_data_directory);

}  // namespace sdl_host
