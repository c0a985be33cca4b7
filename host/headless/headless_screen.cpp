// Runs the game or the intro on the headless host with keys at virtual times and saves
// the screen at the end, for comparison with a screenshot of the real window:
//   headless_screen [--scale=COLUMNSxROWS] [--colours=SET] game|intro SECONDS OUT.png [KEY@SECONDS...]
// Keys are named as the headless host names them (ENTER, ESC, UP, a, 1...). Scaled, each
// pixel is a block of that many columns and rows (5x6 makes a 320 x 200 screen a 4:3
// picture of 1600 x 1200). The colours are the CGA's unless a colour set is named (cga,
// protanopia, deuteranopia, tritanopia), as a window shows them in it.
// The data file is read from the current directory.
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/headless/headless_host.h"
#include "host/headless/script_keys.h"
#include "host/shared/colour_sets.h"
#include "pc/host_contract.h"

namespace {

constexpr const char* usage =
    "usage: headless_screen [--scale=COLUMNSxROWS] [--colours=SET] game|intro SECONDS OUT.png [KEY@SECONDS...]\n";

}  // namespace

int main(int argc, char** argv) {
    int columns = 1, rows = 1;
    host_shared::ColourSet colours = host_shared::ColourSet::cga;
    for (; argc > 1 && std::string_view(argv[1]).starts_with("--"); --argc, ++argv) {
        const std::string_view option = argv[1];
        if (option.starts_with("--scale=")) {
            char times = 0;
            if (std::sscanf(argv[1], "--scale=%d%c%d", &columns, &times, &rows) != 3 || times != 'x' || columns < 1 ||
                rows < 1 || columns > 16 || rows > 16) {
                std::fprintf(stderr, "headless_screen: the scale is COLUMNSxROWS, each from 1 to 16\n");
                return 2;
            }
        } else if (option.starts_with("--colours=")) {
            const std::optional<host_shared::ColourSet> set = host_shared::colour_set_named(option.substr(option.find('=') + 1));
            if (!set) {
                std::fprintf(stderr, "headless_screen: the colour sets are cga, protanopia, deuteranopia and tritanopia\n");
                return 2;
            }
            colours = *set;
        } else {
            std::fputs(usage, stderr);
            return 2;
        }
    }
    if (argc < 4) {
        std::fputs(usage, stderr);
        return 2;
    }
    const std::string which = argv[1];
    const std::optional<pc::Nanoseconds> length = headless::parse_seconds(argv[2]);
    if (!length) {
        std::fprintf(stderr, "headless_screen: not a time in seconds: %s\n", argv[2]);
        return 2;
    }
    headless::HeadlessHost host;
    try {
        headless::script_keys(host, {argv + 4, argv + argc});
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "headless_screen: %s\n", e.what());
        return 2;
    }
    host.stop_after(*length);
    pc::run_program(which == "intro" ? intro::intro_program() : game::game_program());
    return headless::save_screen_png(argv[3], columns, rows, colours) ? 0 : 1;
}
