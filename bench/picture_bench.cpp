// Draws the window's picture on the CPU as the SDL host does in flight, where the play
// field (70 bytes by 112 scan lines) changes every frame, and reports the time a frame
// takes at each window size, with no window: only the drawing, not the sending.
//
//   build/bench/picture_bench [FRAMES]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "host/sdl/picture_layout.h"
#include "host/sdl/sharp_picture.h"

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 2000;
    std::mt19937 random(1);
    std::vector<pc::Frame> shown(2, pc::Frame{320, 200, std::vector<uint32_t>(320 * 200)});
    for (uint32_t& pixel : shown[0].pixels) pixel = random() & 0xFFFFFF;
    shown[1] = shown[0];
    for (int y = 24; y < 136; ++y) {
        for (int x = 20; x < 300; ++x) shown[1].pixels[size_t(y * 320 + x)] = random() & 0xFFFFFF;
    }
    std::vector<sdl_host::PixelSpan> field(200);
    for (int y = 24; y < 136; ++y) field[size_t(y)] = {20, 300};
    for (const auto& [width, height] : {std::pair{640, 480}, {1080, 810}, {1920, 1080}}) {
        const auto layout = sdl_host::picture_layout(width, height, 320, 200);
        std::vector<uint32_t> picture(size_t(layout.width) * size_t(layout.height));
        sdl_host::SharpPicture sharp;
        sharp.draw(shown[0], layout, field, picture.data(), layout.width * 4);
        long long pixels = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            for (const auto& rect : sharp.draw(shown[size_t(i % 2)], layout, field, picture.data(), layout.width * 4)) {
                pixels += (long long)rect.width * rect.height;
            }
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%d x %d window: %.0f us a frame, %.2f ns a picture pixel drawn (%lld a frame)\n", width, height,
                    seconds / frames * 1e6, seconds / double(pixels) * 1e9, pixels / frames);
    }
}
