// Headless flight: how fast the flight loop runs in virtual time (the game's own
// pace) and in real time (this computer), and whether the real cost per frame stays
// flat as frames go by.
//
//   headless_flight [frames] [level]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/game_state.h"
#include "host/headless/headless_host.h"
#include "pc/host_contract.h"
#include "pc/machine_readings.h"
#include "tests/support/data_directory.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    pc::Nanoseconds virtual_time;
    Clock::time_point real_time;
    int16_t passenger;
};

}  // namespace

int main(int argc, char** argv) {
    const size_t frames = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 20000;
    const char* level = argc > 2 ? argv[2] : "1";
    headless::HeadlessHost host({.start_tick_count = 12345, .drive_directory = test_support::data_directory()});
    host.keep_records(false);
    for (const char* key : {"B", "E", "N", "C", "H", "ENTER", level, "ENTER", "N"}) host.key_at_time(0, key);
    std::vector<Sample> samples;
    samples.reserve(frames);
    host.on_every_poll([&] {
        const game::GameState& s = game::game_state;
        // Flight polls only: the plane is in the air over the open scenery; message boxes
        // are answered at once.
        if (host.keyboard_polls() < 10) return;
        if (pc::keys_waiting() == 0) {
            if (host.keyboard_polls() % 2) {
                pc::press_key(13, 0x1C);
            } else if (s.plane_y > 40) {
                pc::press_key(0, 72);
            }
        }
        samples.push_back({pc::virtual_now(), Clock::now(), s.passenger});
        if (samples.size() >= frames) throw pc::MachineStop{0};
    });
    pc::run_program(game::game_program());

    // Frame times between consecutive polls; the few frames of airport stops and the
    // message boxes (longer than a second) are left out of the virtual rate.
    std::vector<double> virtual_ms;
    for (size_t i = 1; i < samples.size(); ++i) {
        virtual_ms.push_back(double(samples[i].virtual_time - samples[i - 1].virtual_time) / 1e6);
    }
    double sum = 0;
    size_t counted = 0;
    for (double ms : virtual_ms) {
        if (ms < 1000) sum += ms, ++counted;
    }
    std::vector<double> sorted = virtual_ms;
    std::sort(sorted.begin(), sorted.end());
    std::printf("frames: %zu, level %s\n", samples.size(), level);
    std::printf("virtual, a frame without beeps (median): %.1f ms, %.1f frames a second\n", sorted[sorted.size() / 2],
                1000.0 / sorted[sorted.size() / 2]);
    std::printf("virtual, all frames but stops and boxes: %.1f ms a frame, %.1f frames a second\n", sum / double(counted), 1000.0 * double(counted) / sum);
    const double real_s = std::chrono::duration<double>(samples.back().real_time - samples.front().real_time).count();
    std::printf("real: %.2f us a frame, %.0f frames a second\n", 1e6 * real_s / double(samples.size()),
                double(samples.size()) / real_s);
    std::printf("real cost per frame, by fifths of the run (flat is good):");
    const size_t fifth = samples.size() / 5;
    for (size_t part = 0; part < 5; ++part) {
        const double s = std::chrono::duration<double>(samples[(part + 1) * fifth - 1].real_time -
                                                       samples[part * fifth].real_time).count();
        std::printf(" %.2f", 1e6 * s / double(fifth));
    }
    std::printf(" us\n");
    return 0;
}
