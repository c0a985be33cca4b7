// Writes the host's words, as the window lays them over the picture, as a PNG a pixel a
// font pixel, for a test to find them on the screen:
//   words_png COLUMNS OUT.png <TEXT
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>

#include "host/images/png_file.h"
#include "host/shared/words_picture.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: words_png COLUMNS OUT.png <TEXT\n");
        return 2;
    }
    const std::string text{std::istreambuf_iterator<char>(std::cin), {}};
    const host_shared::WordsPicture picture = host_shared::words_picture(text, std::size_t(std::atoi(argv[1])));
    if (picture.pixels.empty()) {
        std::fprintf(stderr, "words_png: no words\n");
        return 1;
    }
    return host_images::write_png(argv[2], picture.width, picture.height, picture.pixels) ? 0 : 1;
}
