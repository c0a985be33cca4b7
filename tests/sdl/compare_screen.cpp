// Compares a region of a screenshot of the window with the same region of a frame the
// headless host saved, pixel by pixel at the centre of every CGA pixel:
//   compare_screen SCREENSHOT.png FRAME.png X0 Y0 X1 Y1
// (X0, Y0) to (X1, Y1), exclusive, in the frame's own pixels. Exits 0 when they agree.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/shared/picture_layout.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB
};

bool read_png(const char* path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
    picture.width = int(image.width);
    picture.height = int(image.height);
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) picture.pixels.push_back(uint32_t(rgb[i]) << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Picture shot, frame;
    if (argc != 7 || !read_png(argv[1], shot) || !read_png(argv[2], frame)) {
        std::fprintf(stderr, "usage: compare_screen SCREENSHOT.png FRAME.png X0 Y0 X1 Y1\n");
        return 2;
    }
    const int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]), x1 = std::atoi(argv[5]), y1 = std::atoi(argv[6]);
    const auto layout = host_shared::picture_layout(shot.width, shot.height, frame.width, frame.height);
    int differing = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const int sx = layout.x + int((x + 0.5) * layout.width / frame.width);
            const int sy = layout.y + int((y + 0.5) * layout.height / frame.height);
            const uint32_t want = frame.pixels[size_t(y * frame.width + x)];
            const uint32_t got = shot.pixels[size_t(sy * shot.width + sx)];
            if (want != got && ++differing <= 5) std::printf("at %d,%d: %06X, expected %06X\n", x, y, got, want);
        }
    }
    if (differing > 0) std::printf("%d pixels differ\n", differing);
    return differing == 0 ? 0 : 1;
}
