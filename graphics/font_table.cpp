#include "graphics/font_table.h"

namespace PROGRAM_NAMESPACE {

namespace {

// Four glyph bits as four 2-bit pixels, each bit doubled, the first bit leftmost.
constexpr uint16_t doubled(int nibble) {
    uint16_t pixels = 0;
    for (int bit = 0; bit < 4; ++bit) {
        if ((nibble >> bit & 1) != 0) pixels = uint16_t(pixels | 3 << (2 * bit));
    }
    return pixels;
}

}  // namespace

const std::array<uint16_t, 256> bit_double_table = [] {
    std::array<uint16_t, 256> table{};
    for (int b = 0; b < 256; ++b) table[b] = uint16_t(doubled(b >> 4) | doubled(b & 0x0F) << 8);
    return table;
}();

}  // namespace PROGRAM_NAMESPACE
