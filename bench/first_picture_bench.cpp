// The wait in a window from the window's opening to the first picture of the launcher
// (the intro's first animation frame, after its speed measurement on a blank screen), in
// virtual and in real time.
//
//   cd build && bench/first_picture_bench [runs]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "host/sdl/play_programs.h"
#include "host/sdl/sdl_host.h"
#include "pc/host_contract.h"

namespace {

using Clock = std::chrono::steady_clock;

// Stops the machine at the first sync at which there is something to see or hear.
class FirstPicture : public pc::Host {
public:
    explicit FirstPicture(sdl_host::SdlHost& host) : host_(host), virtual_start_(pc::virtual_now()) {}

    pc::Nanoseconds sync(pc::Nanoseconds now) override {
        if (!pc::nothing_to_see_or_hear()) {
            std::printf("first picture %.1f ms virtual, %.1f ms real after the window\n",
                        double(now - virtual_start_) / 1e6,
                        std::chrono::duration<double, std::milli>(Clock::now() - real_start_).count());
            throw pc::MachineStop{0};
        }
        return host_.sync(now);
    }
    void console_input() override { host_.console_input(); }

private:
    sdl_host::SdlHost& host_;
    const pc::Nanoseconds virtual_start_;
    const Clock::time_point real_start_ = Clock::now();
};

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    for (int run = 0; run < runs; ++run) {
        std::unique_ptr<FirstPicture> watch;
        const int code = sdl_host::play_programs({&intro::intro_program()}, ".", [&](sdl_host::SdlHost& host) {
            watch = std::make_unique<FirstPicture>(host);
            pc::attach_host(watch.get());
        });
        if (code != 0) return code;
    }
    return 0;
}
