// Writes the project's icon as a PNG file: make_icon SIZE PATH [padded]. A padded icon
// has the drawing in its middle four fifths on the sky, so that a launcher may cut it to
// a circle or round its corners (a maskable or home-screen icon) and lose none of it.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "host/images/jet_icon.h"
#include "host/images/png_file.h"

int main(int argc, char** argv) {
    const bool padded = argc == 4 && std::string_view(argv[3]) == "padded";
    if (argc != 3 && !padded) {
        std::fprintf(stderr, "usage: make_icon SIZE PATH [padded]\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    const int drawn = padded ? size * 4 / 5 / 16 * 16 : size;
    if (size < 16 || drawn < 16 || drawn % 16 != 0) {
        std::fprintf(stderr, "make_icon: the size must be a multiple of 16, or at least 20 when padded\n");
        return 2;
    }
    const std::vector<uint32_t> drawing = host_images::jet_icon_pixels(drawn);
    // The drawing's corner is sky.
    std::vector<uint32_t> pixels(size_t(size) * size_t(size), drawing[0]);
    const int margin = (size - drawn) / 2;
    for (int y = 0; y < drawn; ++y) {
        for (int x = 0; x < drawn; ++x) {
            pixels[size_t(y + margin) * size_t(size) + size_t(x + margin)] = drawing[size_t(y) * size_t(drawn) + size_t(x)];
        }
    }
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    return host_images::write_png(argv[2], size, size, pixels) ? 0 : 1;
}
