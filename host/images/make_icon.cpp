// Writes the project's icon as a PNG file: make_icon SIZE PATH.
#include <cstdio>
#include <cstdlib>

#include "host/images/jet_icon.h"
#include "host/images/png_file.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon SIZE PATH\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 16 || size % 16 != 0) {
        std::fprintf(stderr, "make_icon: the size must be a multiple of 16\n");
        return 2;
    }
    std::vector<uint32_t> pixels = host_images::jet_icon_pixels(size);
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    return host_images::write_png(argv[2], size, size, pixels) ? 0 : 1;
}
