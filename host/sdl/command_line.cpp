#include "host/sdl/command_line.h"

#include <iostream>
#include <string>
#include <string_view>

#include "host/sdl/data_directory.h"
#include "host/sdl/play_programs.h"

namespace sdl_host {

namespace {

constexpr int usage_exit_code = 2;

constexpr const char* keys_and_exit_codes = R"(Keys:
  arrows     fly up, down, left, right (the keypad's 8 4 6 2 with NumLock off)
  letters    type your name and the joystick answer, digits the level; Backspace
             takes one back, Enter ends the answer
  Enter      close a message box
  Y, L, N    after a game: play again, new level, stop
  P, I       in the intro's menu: start, instructions
  F1         sound off and on
  F8, F9     sound a step quieter, louder
  F2         in the intro: joystick buttons on and off
  Esc        end the intro (from the verse on) or the game at once
  Pause      freeze the game and its sound; any key goes on
  Tab        held: fast-forward, up to eight times the speed, without sound
  F12        keep the flight so far as a file, to replay or send
  Alt+Enter  fullscreen and back
A gamepad works as the joystick (answer Y to the joystick question): the left
stick or the d-pad steer, A and B are its two buttons.

--replay JOURNAL plays a journal (a kept flight) back in the window at real
time; Pause and Tab work, Esc ends it, other keys do nothing to it.

Exit codes:
  0    the programs ended (Esc, N after a game, or the intro's end)
  1    no display for the window, a missing or damaged data file, another fault
  2    a command line other than none, --help, --version or --replay JOURNAL
  130  the window was closed
)";

void print_help(const Command& command, const char* installed_data_directory) {
    std::cout << "Usage: " << command.name << " [--help | --version | --replay JOURNAL]\n\n"
              << "Sunny Jet, a children's flying game, in a window.\n" << command.plays << "\n\n"
              << keys_and_exit_codes << "\nThe data file " << data_file_name
              << " is looked for in these places, in this order:\n";
    const DataDirectory place = find_data_file(installed_data_directory);
    for (const std::string& directory : place.places) {
        std::cout << "  " << directory << (place.found_place == directory ? "  (it is here)" : "") << "\n";
    }
}

// An argument as it can be shown on one short line: at most 40 bytes, anything but
// printable ASCII as "?".
std::string shown(std::string_view argument) {
    constexpr size_t longest = 40;
    std::string text;
    for (const char c : argument.substr(0, longest)) text += c >= 0x20 && c < 0x7F ? c : '?';
    if (argument.size() > longest) text += "...";
    return text;
}

}  // namespace

// Deliberate change: the programs took no notice of their command line; here an argument
// asks for help or the version, and one that is neither plays nothing.
int play_command(int argc, char** argv, const Command& command, std::initializer_list<const pc::ProgramImage*> programs,
                 const char* installed_data_directory) {
    bool help = false, version = false;
    const char* replay = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else if (argument == "--replay" && i + 1 < argc) {
            // Deliberate change: a journal played back in the window.
            replay = argv[++i];
        } else {
            std::cerr << command.name << ": " << (argument.starts_with("-") ? "unknown option" : "unexpected argument")
                      << " \"" << shown(argument) << "\"; " << command.name << " --help tells what it takes\n";
            return usage_exit_code;
        }
    }
    if (help) {
        print_help(command, installed_data_directory);
    } else if (version) {
        std::cout << command.name << " (Sunny Jet) " << SUNNY_JET_VERSION << "\n";
    } else {
        return play_programs(programs, installed_data_directory, {}, replay != nullptr ? replay : "");
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}

}  // namespace sdl_host
