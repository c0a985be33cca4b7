#include "host/images/jet_icon.h"

#include <array>
#include <cstddef>

namespace host_images {

namespace {

// One character a pixel: . sky, c cloud, y body, r tail and stripe, b windows, k outline.
constexpr std::array<const char*, 16> drawing{
    "................",
    "..........cc....",
    ".........cccc...",
    ".kk.......cc....",
    ".krk............",
    ".krrk...........",
    ".krrrkkkkkkkk...",
    ".kyyyyyyyyyyykk.",
    ".kyybybybybyyyyk",
    ".krrrrrrrrrrrrk.",
    "..kkkyyyykkkkk..",
    "....kyyyk.......",
    "..cc.kyyk.......",
    ".cccc.kk........",
    "..cc............",
    "................",
};

uint32_t colour(char c) {
    switch (c) {
        case 'c': return 0xFFFFFFFF;  // white
        case 'y': return 0xFFFFFF55;  // yellow
        case 'r': return 0xFFFF5555;  // light red
        case 'b': return 0xFF0000AA;  // blue
        case 'k': return 0xFF000000;  // black
        default: return 0xFF55FFFF;   // light cyan
    }
}

}  // namespace

std::vector<uint32_t> jet_icon_pixels(int size) {
    const int scale = size / 16;
    std::vector<uint32_t> pixels(size_t(size) * size_t(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) pixels[size_t(y) * size_t(size) + size_t(x)] = colour(drawing[y / scale][x / scale]);
    }
    return pixels;
}

}  // namespace host_images
