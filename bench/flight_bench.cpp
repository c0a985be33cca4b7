// Flies the game in a window for a minute and reports what it costs and how it runs:
// the process's share of one core and its wake-ups, the flight loop's frames per second
// of virtual and of real time (one keyboard poll per frame), and how far the sound
// trails the machine.
//
//   cd build && bench/flight_bench [SECONDS [WIDTHxHEIGHT | fullscreen]]
//
// The window opens at its default size unless a size is given; "fullscreen" needs a
// window manager on the display.
//
// The game is played by a script: a name, level 1 and no joystick, then ENTER and an
// arrow in turn every three quarters of a second, then ESC.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <SDL.h>

#include "host/sdl/audio_device.h"
#include "host/sdl/play_programs.h"
#include "host/sdl/sdl_host.h"
#include "pc/host_contract.h"

namespace {

using pc::Nanoseconds;
using Clock = std::chrono::steady_clock;
constexpr Nanoseconds second = 1'000'000'000;

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// How often the machine's thread went to sleep and woke again: the host's sleeps and
// waits, and its waits for the display.
long wake_ups() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

class FlightScript : public pc::Host {
public:
    FlightScript(sdl_host::SdlHost& host, Nanoseconds flight) : host_(host), end_(start_ + flight) {
        // Name, level and joystick answer once the speed measurement is over.
        const char* typed = "BENCH\r1\rN\r";
        for (int i = 0; typed[i] != 0; ++i) keys_.push_back({7 * second + Nanoseconds(i) * second / 5, uint8_t(typed[i]), 0});
        // ENTER closes the first airport stop's message box and does nothing in flight.
        for (Nanoseconds t = 12 * second; t < end_; t += 3 * second / 4) {
            if ((t / (3 * second / 4)) % 2) {
                keys_.push_back({t, 13, 0x1C});
            } else {
                keys_.push_back({t, 0, uint8_t((t / second) % 3 ? 72 : 80)});
            }
        }
        for (Nanoseconds t = end_; t < end_ + 20 * second; t += second / 2) keys_.push_back({t, 27, 1});
    }

    Nanoseconds sync(Nanoseconds now) override {
        while (next_key_ < keys_.size() && keys_[next_key_].time <= now) {
            pc::press_key(keys_[next_key_].character, keys_[next_key_].scan_code);
            ++next_key_;
        }
        if (now >= start_ && !measuring_ && !done_) {
            measuring_ = true;
            cpu_start_ = cpu_seconds();
            wake_ups_start_ = wake_ups();
            real_start_ = Clock::now();
            polls_ = 0;
            mutes_at_start_ = host_.speaker().mutes();
        }
        if (measuring_) {
            lags_.push_back(double(host_.speaker().last_lag()) / 1e6);
            if (now >= end_) {
                measuring_ = false;
                done_ = true;
                report(double(now - start_) / 1e9);
            }
        }
        return host_.sync(now);
    }
    void console_input() override { ++polls_; }

private:
    struct Key {
        Nanoseconds time;
        uint8_t character, scan_code;
    };

    void report(double virtual_seconds) {
        const double real = std::chrono::duration<double>(Clock::now() - real_start_).count();
        const double cpu = cpu_seconds() - cpu_start_;
        std::sort(lags_.begin(), lags_.end());
        const double buffer_ms = 1000.0 * sdl_host::AudioDevice::buffer_samples / speaker::SpeakerSound::sample_rate;
        int width = 0, height = 0;
        SDL_GetWindowSize(SDL_GetWindowFromID(host_.monitor().window_id()), &width, &height);
        std::printf("flight of %.1f s virtual, %.1f s real, in a %d x %d window\n", virtual_seconds, real, width, height);
        std::printf("cpu: %.1f%% of one core\n", 100.0 * cpu / real);
        std::printf("wake-ups of the machine's thread: %.0f per second\n", double(wake_ups() - wake_ups_start_) / real);
        std::printf("frames: %.2f per virtual second, %.2f per real second\n", double(polls_) / virtual_seconds, double(polls_) / real);
        if (!lags_.empty()) {
            // A buffer goes to the sound server as it is made: the server's own latency
            // comes on top.
            const double median = lags_[lags_.size() / 2];
            std::printf("sound behind the machine: median %.1f ms (%.1f to %.1f) behind the picture when made, in "
                        "%.1f ms buffers\n",
                        median, lags_.front(), lags_.back(), buffer_ms);
            const double target = double(host_.speaker().target_lag()) / 1e6;
            // A distance of 0 is a sound ahead of the machine, which hears each write as it comes.
            const auto ahead = std::count(lags_.begin(), lags_.end(), 0.0);
            std::printf("sound timing: %.1f ms from its target distance at most (%.1f ms for 99%% of the time); "
                        "ahead of the machine %.0f%% of the time; %llu mutes while the machine ran\n",
                        std::max(lags_.back() - target, target - lags_.front()),
                        std::max(lags_[lags_.size() * 99 / 100] - target, target - lags_[lags_.size() / 100]),
                        100.0 * double(ahead) / double(lags_.size()),
                        static_cast<unsigned long long>(host_.speaker().mutes() - mutes_at_start_));
        }
    }

    sdl_host::SdlHost& host_;
    // After the speed measurement, the loading and the first airport stop.
    const Nanoseconds start_ = 30 * second;
    const Nanoseconds end_;
    std::vector<Key> keys_;
    size_t next_key_ = 0;
    bool measuring_ = false, done_ = false;
    uint64_t polls_ = 0;
    uint64_t mutes_at_start_ = 0;
    double cpu_start_ = 0;
    long wake_ups_start_ = 0;
    Clock::time_point real_start_;
    std::vector<double> lags_;
};

}  // namespace

int main(int argc, char** argv) {
    const Nanoseconds flight = Nanoseconds((argc > 1 ? std::atof(argv[1]) : 60.0) * 1e9);
    const char* size = argc > 2 ? argv[2] : nullptr;
    int width = 0, height = 0;
    if (size != nullptr && std::strcmp(size, "fullscreen") != 0 && std::sscanf(size, "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: flight_bench [SECONDS [WIDTHxHEIGHT | fullscreen]]\n");
        return 2;
    }
    std::unique_ptr<FlightScript> script;
    return sdl_host::play_programs({&game::game_program()}, ".", [&](sdl_host::SdlHost& host) {
        if (width > 0) {
            SDL_SetWindowSize(SDL_GetWindowFromID(host.monitor().window_id()), width, height);
        } else if (size != nullptr) {
            host.monitor().toggle_fullscreen();
        }
        script = std::make_unique<FlightScript>(host, flight);
        pc::attach_host(script.get());
    });
}
