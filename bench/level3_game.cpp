// A whole level 3 game replayed from a script: the form answered at once, the autopilot
// flying from airport to airport until the fuel runs out, then "N". Prints the real
// time of the replay and the virtual time it stands for, and the start-up from the end
// of the speed measurement to the first frame of flight, in virtual and real time.
//
//   level3_game [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "host/headless/headless_host.h"
#include "pc/host_contract.h"
#include "pc/machine_readings.h"
#include "resources/block_table.h"
#include "tests/game/autopilot.h"
#include "tests/support/data_directory.h"

namespace {

using Clock = std::chrono::steady_clock;

// The speed measurement lasts until the tick count is 91 ahead of where it started.
const pc::Nanoseconds measurement_end = pc::pit_clocks_to_ns(91 * pc::pit_clocks_per_tick);

// Every picture of a game is loaded once the table holds its 801 blocks.
constexpr int16_t blocks_of_a_game = 801;

struct Replay {
    double real_s = 0;
    double virtual_s = 0;
    double startup_real_ms = 0;
    double startup_virtual_ms = 0;
    int flight_frames = 0;
    unsigned score = 0;
};

Replay replay() {
    Replay result;
    headless::HeadlessHost host({.start_tick_count = 4321, .drive_directory = test_support::data_directory()});
    game_test::Autopilot pilot(host);
    game_test::fly_level3_game(pilot);
    host.keep_records(false);
    host.stop_after(3'600'000'000'000ull);
    const Clock::time_point start = Clock::now();
    Clock::time_point measured = start;
    bool first_frame_seen = false;
    host.at_time(measurement_end, [&] { measured = Clock::now(); });
    pilot.triggers.push_back({[&] {
        if (!first_frame_seen && game::block_count == blocks_of_a_game) {
            first_frame_seen = true;
            result.startup_real_ms = std::chrono::duration<double, std::milli>(Clock::now() - measured).count();
            result.startup_virtual_ms = double(pc::virtual_now() - measurement_end) / 1e6;
        }
        return false;
    }});
    pc::run_program(game::game_program());
    result.real_s = std::chrono::duration<double>(Clock::now() - start).count();
    result.virtual_s = double(pc::virtual_now()) / 1e9;
    result.flight_frames = pilot.flight_polls;
    result.score = pilot.last_flight.score;
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    double best_real = 1e9;
    for (int run = 0; run < runs; ++run) {
        const Replay r = replay();
        best_real = std::min(best_real, r.real_s);
        std::printf("run %d: %.3f s real for %.1f s of play (%d frames of flight, score %u); "
                    "start-up after the measurement %.1f ms virtual, %.2f ms real\n",
                    run + 1, r.real_s, r.virtual_s, r.flight_frames, r.score, r.startup_virtual_ms, r.startup_real_ms);
    }
    std::printf("best: %.3f s real\n", best_real);
    return 0;
}
