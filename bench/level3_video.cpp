// A whole level 3 game, flown by the tests' autopilot with a journal written, and the
// journal rendered to a video file as sunny_jet_video renders a kept flight: prints the
// journal's size, the real time the rendering took, the virtual time it shows, how many
// times faster than real time that is, how many pictures were encoded and the file's size.
//
//   level3_video [OUT.webm]      (else level3_game.webm in the current directory; the
//                                 journal beside it, with .journal for .webm)
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/headless/headless_host.h"
#include "host/headless/journal_run.h"
#include "host/headless/video_recording.h"
#include "pc/host_contract.h"
#include "tests/game/autopilot.h"
#include "tests/support/data_directory.h"

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : "level3_game.webm";
    const std::string journal_path = std::filesystem::path(path).replace_extension(".journal").string();
    int flight_polls = 0;
    {
        headless::HeadlessHost host({.drive_directory = test_support::data_directory()});
        game_test::Autopilot pilot(host);
        game_test::fly_level3_game(pilot);
        host.start_journal({&game::game_program()});
        host.stop_after(3'600'000'000'000ull);
        pc::run_program(game::game_program());
        host.end_journal();
        std::ofstream(journal_path, std::ios::binary) << host.journal();
        flight_polls = pilot.flight_polls;
    }
    const host_shared::JournalReading reading = headless::read_playable_journal(journal_path, test_support::data_directory());
    if (!reading.journal) {
        std::fprintf(stderr, "level3_video: %s\n", reading.message.c_str());
        return 1;
    }
    headless::HeadlessHost host(headless::journal_config(reading.journal->start, test_support::data_directory()));
    const auto start = std::chrono::steady_clock::now();
    const headless::VideoRun run =
        headless::record_video(host, [&] { return headless::run_journal(host, *reading.journal); }, {.path = path});
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double shown = double(run.length) / 1e9;
    const double megabytes = double(std::filesystem::file_size(path)) / 1e6;
    std::printf("the game's journal: %ju bytes (%s)\n", static_cast<uintmax_t>(std::filesystem::file_size(journal_path)), journal_path.c_str());
    std::printf("%.1f s of play (%d frames of flight) rendered in %.1f s: %.1f times real time\n", shown, flight_polls, real,
                shown / real);
    std::printf("%llu pictures encoded, %.2f MB: %.0f kbit/s\n", static_cast<unsigned long long>(run.pictures), megabytes,
                megabytes * 8e3 / shown);
    return 0;
}
