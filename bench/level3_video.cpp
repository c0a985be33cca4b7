// A whole level 3 game, flown by the tests' autopilot, rendered to a video file: prints
// the real time it took, the virtual time it shows, how many times faster than real time
// that is, how many pictures were encoded and the file's size.
//
//   level3_video [OUT.webm]      (else level3_game.webm in the current directory)
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/headless/headless_host.h"
#include "host/headless/video_recording.h"
#include "pc/host_contract.h"
#include "tests/game/autopilot.h"
#include "tests/game/screen_text.h"

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : "level3_game.webm";
    headless::HeadlessHost host(game_test::game_config());
    game_test::Autopilot pilot(host);
    game_test::fly_level3_game(pilot);
    host.stop_after(3'600'000'000'000ull);
    const auto start = std::chrono::steady_clock::now();
    const headless::VideoRun run =
        headless::record_video(host, [] { return pc::run_program(game::game_program()); }, {.path = path});
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double shown = double(run.length) / 1e9;
    const double megabytes = double(std::filesystem::file_size(path)) / 1e6;
    std::printf("%.1f s of play (%d frames of flight) rendered in %.1f s: %.1f times real time\n", shown,
                pilot.flight_polls, real, shown / real);
    std::printf("%llu pictures encoded, %.2f MB: %.0f kbit/s\n", static_cast<unsigned long long>(run.pictures), megabytes,
                megabytes * 8e3 / shown);
    return 0;
}
