#include "host/sdl/command_line.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "host/sdl/data_directory.h"
#include "host/sdl/play_programs.h"

namespace sdl_host {

namespace {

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
  F10        settings: the volume, the voice, the colours, the speed, the stop
             question and the play time, kept for the next run; Up/Down choose,
             Left/Right or Enter change, Esc or F10 close (a gamepad: Back and
             Start together open, the d-pad and A change, B closes)
  Alt+Enter  fullscreen and back
A gamepad works as the joystick (answer Y to the joystick question): the left
stick or the d-pad steer, A and B are its two buttons.

--replay JOURNAL plays a journal (a kept flight) back in the window at real
time; Pause and Tab work, Esc ends it, other keys do nothing to it.

Exit codes:
  0    the programs ended (Esc, N after a game, or the intro's end)
  1    no display for the window, a missing or damaged data file, another fault
  130  the window was closed
)";

// The data file's places are full paths, each on a line of its own so that a long one
// wraps alone; "*" marks the one that holds it.
void print_help(const Command& command, const char* installed_data_directory) {
    std::cout << "Usage: " << command.name << " [--help | --version | --replay JOURNAL]\n\n"
              << "Sunny Jet, a children's flying game, in a window.\n" << command.plays << "\n"
              << "Other arguments are ignored.\n\n"
              << keys_and_exit_codes << "\nThe data file " << data_file_name
              << " is looked for in these places, in this order\n(* where it is):\n";
    const DataDirectory place = find_data_file(installed_data_directory);
    for (const std::string& directory : place.places) {
        std::cout << (place.found_place == directory ? "* " : "  ") << directory << "\n";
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

// What the command line asks for. Each option sets its part; anything else is ignored,
// as the programs ignored their command line.
struct Requests {
    bool help = false;
    bool version = false;
    std::string replay;  // a journal to play back, or nothing
    std::vector<std::string_view> ignored;
};

// An option, and whether the argument after it is its value.
struct Option {
    std::string_view name;
    bool takes_value;
    void (*take)(Requests&, std::string_view value);
};

constexpr Option options[] = {
    {"--help", false, [](Requests& r, std::string_view) { r.help = true; }},
    {"-h", false, [](Requests& r, std::string_view) { r.help = true; }},
    {"--version", false, [](Requests& r, std::string_view) { r.version = true; }},
    // Deliberate change: a journal played back in the window.
    {"--replay", true, [](Requests& r, std::string_view journal) { r.replay = journal; }},
};

Requests read_command_line(int argc, char** argv) {
    Requests requests;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const auto option = std::find_if(std::begin(options), std::end(options),
                                         [&](const Option& o) { return o.name == argument; });
        if (option != std::end(options) && (!option->takes_value || i + 1 < argc)) {
            option->take(requests, option->takes_value ? std::string_view(argv[++i]) : std::string_view());
        } else {
            requests.ignored.push_back(argument);
        }
    }
    return requests;
}

}  // namespace

// Deliberate change: the programs took no notice of their command line; here --help and
// --version are answered without playing. Any other argument still changes nothing: one
// line on standard error says it is ignored, and the programs play.
int play_command(int argc, char** argv, const Command& command, std::initializer_list<const pc::ProgramImage*> programs,
                 const char* installed_data_directory) {
    const Requests requests = read_command_line(argc, argv);
    if (!requests.ignored.empty()) {
        std::cerr << command.name << ": ignoring \"" << shown(requests.ignored.front()) << "\"";
        if (requests.ignored.size() > 1) std::cerr << " and " << requests.ignored.size() - 1 << " more";
        std::cerr << " (" << command.name << " --help tells what it takes)\n";
    }
    if (requests.help) {
        print_help(command, installed_data_directory);
    } else if (requests.version) {
        std::cout << command.name << " (Sunny Jet) " << SUNNY_JET_VERSION << "\n";
    } else {
        return play_programs(programs, installed_data_directory, {}, requests.replay);
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}

}  // namespace sdl_host
