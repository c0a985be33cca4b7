// Draws the window's picture on the CPU as the SDL host does, for a hundred frames of a
// flight the headless host plays, and reports the time a frame takes at each window size,
// with no window: only the drawing, not the sending; and the time a frame of them takes
// to be brought up to date in a colour set other than the CGA's.
//
//   build/bench/picture_bench [ROUNDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/sdl/sharp_picture.h"
#include "host/shared/coloured_frame.h"
#include "host/shared/picture_layout.h"
#include "pc/host_contract.h"
#include "pc/machine_readings.h"
#include "tests/support/data_directory.h"

namespace {

struct Shown {
    pc::Frame frame;
    std::vector<pc::LineSpan> changed;
};

// Frames of flight as a display watch finds them, one a keyboard poll; adds the time
// that bringing the picture in a colour set up to date took to `recolouring`.
std::vector<Shown> flight_frames(std::chrono::steady_clock::duration& recolouring) {
    headless::HeadlessHost host({.start_tick_count = 12345, .drive_directory = test_support::data_directory()});
    host.keep_records(false);
    for (const char* key : {"B", "E", "N", "C", "H", "ENTER", "1", "ENTER", "N"}) host.key_at_time(0, key);
    pc::DisplayWatch watch;
    pc::Frame cga;
    host_shared::ColouredFrame coloured(cga);
    coloured.set_colours(host_shared::ColourSet::deuteranopia);
    std::vector<Shown> shown;
    host.on_every_poll([&] {
        const uint64_t poll = host.keyboard_polls();
        // Message boxes are answered at once, and the plane climbs now and then.
        if (pc::keys_waiting() == 0) {
            if (poll % 2) {
                pc::press_key(13, 0x1C);
            } else if (poll % 16 == 0) {
                pc::press_key(0, poll % 32 ? 72 : 80);
            }
        }
        if (poll < 300 || !watch.changed()) return;
        const auto start = std::chrono::steady_clock::now();
        watch.update(cga);
        coloured.update(watch.whole(), watch.changes());
        if (watch.whole()) return;
        recolouring += std::chrono::steady_clock::now() - start;
        shown.push_back({pc::render_display(), watch.changes()});
        if (shown.size() >= 100) throw pc::MachineStop{0};
    });
    pc::run_program(game::game_program());
    return shown;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
    std::chrono::steady_clock::duration recolouring{};
    const std::vector<Shown> shown = flight_frames(recolouring);
    std::printf("in a colour set: %.1f us a frame brought up to date\n",
                std::chrono::duration<double>(recolouring).count() / double(shown.size()) * 1e6);
    for (const auto& [width, height] : {std::pair{640, 480}, {1080, 810}, {1920, 1080}}) {
        const auto layout = host_shared::picture_layout(width, height, 320, 200);
        std::vector<uint32_t> picture(size_t(layout.width) * size_t(layout.height));
        sdl_host::SharpPicture sharp;
        sharp.draw(shown.front().frame, layout, {}, picture.data(), layout.width * 4);
        long long pixels = 0, rectangles = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int round = 0; round < rounds; ++round) {
            for (const Shown& next : shown) {
                for (const auto& rect : sharp.draw(next.frame, layout, next.changed, picture.data(), layout.width * 4)) {
                    pixels += (long long)rect.w * rect.h;
                    ++rectangles;
                }
            }
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double frames = double(rounds) * double(shown.size());
        std::printf("%d x %d window: %.0f us a frame, %.2f ns a picture pixel sent (%.0f a frame in %.1f rectangles)\n", width, height,
                    seconds / frames * 1e6, seconds / double(pixels) * 1e9, double(pixels) / frames, double(rectangles) / frames);
    }
}
