#include "graphics/font_table.h"

#include "pc/cga_character_rom.h"

namespace PROGRAM_NAMESPACE {

namespace {

// The codes the programs draw, 20h (space) to 7Ah (z), take the machine's own shapes.
constexpr int first_rom_code = 0x20;
constexpr int last_rom_code = 0x7A;

#if defined(PROGRAM_INTRO)
// The pieces the instruction pages build their arrows from.
struct ArrowPiece {
    uint8_t code;
    pc::Glyph rows;
};
constexpr std::array<ArrowPiece, 8> arrow_pieces{{
    {0x02, {0x00, 0x00, 0x00, 0x00, 0x10, 0x38, 0x54, 0x92}},  // up-arrow head, lower half
    {0x03, {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x00}},  // shaft under an up-arrow head
    {0x04, {0x92, 0x54, 0x38, 0x10, 0x00, 0x00, 0x00, 0x00}},  // down-arrow head, upper half
    {0x05, {0x00, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10}},  // shaft over a down-arrow head
    {0x06, {0x01, 0x02, 0x04, 0x0F, 0x04, 0x02, 0x01, 0x00}},  // left-arrow head
    {0x07, {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}},  // horizontal shaft
    {0x08, {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}},  // horizontal shaft
    {0x09, {0x80, 0x40, 0x20, 0xF0, 0x20, 0x40, 0x80, 0x00}},  // right-arrow head
}};
#endif

constexpr std::array<uint8_t, font_glyph_count * glyph_size> glyphs = [] {
    std::array<uint8_t, font_glyph_count * glyph_size> table{};
    const auto put = [&table](int code, const pc::Glyph& rows) {
        for (int row = 0; row < glyph_size; ++row) table[(code - font_first_code) * glyph_size + row] = rows[row];
    };
    for (int code = first_rom_code; code <= last_rom_code; ++code) put(code, pc::cga_character_rom[code]);
#if defined(PROGRAM_INTRO)
    for (const ArrowPiece& piece : arrow_pieces) put(piece.code, piece.rows);
#endif
    return table;
}();

// Four glyph bits as four 2-bit pixels, each bit doubled, the first bit leftmost.
constexpr uint16_t doubled(int nibble) {
    uint16_t pixels = 0;
    for (int bit = 0; bit < 4; ++bit) {
        if ((nibble >> bit & 1) != 0) pixels = uint16_t(pixels | 3 << (2 * bit));
    }
    return pixels;
}

}  // namespace

const uint8_t* const font_table = glyphs.data();

const std::array<uint16_t, 256> bit_double_table = [] {
    std::array<uint16_t, 256> table{};
    for (int b = 0; b < 256; ++b) table[b] = uint16_t(doubled(b >> 4) | doubled(b & 0x0F) << 8);
    return table;
}();

}  // namespace PROGRAM_NAMESPACE
