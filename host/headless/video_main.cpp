// Renders a headless run of the game or the intro to a video file (WebM: VP9 at 1280 x 960,
// Opus), many times faster than real time:
//   sunny_jet_video game|intro SECONDS OUT.webm [KEY@SECONDS...]
// The run lasts SECONDS of virtual time, with keys named as the headless host names them
// (ENTER, ESC, UP, a, 1...) at virtual times. The data file is read from the current
// directory. On a terminal, standard error shows how far the video has come.
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/headless/script_keys.h"
#include "host/headless/video_file.h"
#include "host/headless/video_recording.h"
#include "pc/host_contract.h"

namespace {

constexpr const char* usage = "usage: sunny_jet_video game|intro SECONDS OUT.webm [KEY@SECONDS...]\n";

int refuse(const std::string& why) {
    std::fprintf(stderr, "sunny_jet_video: %s\n%s", why.c_str(), usage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--help") {
        std::printf("%sRenders a run of the game or the intro, SECONDS long in the machine's time, with the keys\n"
                    "at their times, to a WebM video (VP9 1280 x 960, Opus). Reads KPX_AIRD.DB from the current\n"
                    "directory. Exit codes: 0 written, 1 the video could not be written, 2 a bad command line.\n",
                    usage);
        return 0;
    }
    if (args.size() < 3) return refuse("a program, a length and a file are needed");
    if (args[0] != "game" && args[0] != "intro") return refuse("the program is game or intro, not " + args[0]);
    const std::optional<pc::Nanoseconds> length = headless::parse_seconds(args[1]);
    if (!length) return refuse("not a length in seconds: " + args[1]);

    headless::HeadlessHost host;
    try {
        // The run's input: keys at virtual times, put on the host's script before it runs.
        headless::script_keys(host, {args.begin() + 3, args.end()});
    } catch (const std::invalid_argument& e) {
        return refuse(e.what());
    }
    host.stop_after(*length, 0);
    const pc::ProgramImage& program = args[0] == "intro" ? intro::intro_program() : game::game_program();
    try {
        headless::record_video(host, [&] { return pc::run_program(program); },
                               {.path = args[2], .show_progress = isatty(STDERR_FILENO) == 1, .expected_length = *length});
    } catch (const headless::VideoError& e) {
        std::fprintf(stderr, "sunny_jet_video: %s\n", e.what());
        return 1;
    }
    return 0;
}
