#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "pc/cga_character_rom.h"
#include "system/program_build.h"

namespace PROGRAM_NAMESPACE {

#if defined(PROGRAM_INTRO)
// The intro's table covers codes 0 to 217; its arrow pieces lie at 02h to 09h.
constexpr int font_first_code = 0x00;
constexpr int font_glyph_count = 218;
#else
constexpr int font_first_code = 0x20;
constexpr int font_glyph_count = 91;
#endif
constexpr int glyph_size = 8;

// The glyphs draw_text takes, 8 bytes each, top row first, bit 7 leftmost. The game's
// table starts at code 20h; the intro's at code 0. Each program has its own
// (font_table_game.cpp, font_table_intro.cpp).
extern const uint8_t* const font_table;

// A glyph a program adds at its code.
struct ExtraGlyph {
    uint8_t code;
    pc::Glyph rows;
};

// The codes the programs draw, 20h (space) to 7Ah (z), take the machine's own shapes;
// a program's extra glyphs go at their codes.
template <std::size_t N>
constexpr std::array<uint8_t, font_glyph_count * glyph_size> glyph_table(const std::array<ExtraGlyph, N>& extra) {
    constexpr int first_rom_code = 0x20;
    constexpr int last_rom_code = 0x7A;
    std::array<uint8_t, font_glyph_count * glyph_size> table{};
    const auto put = [&table](int code, const pc::Glyph& rows) {
        for (int row = 0; row < glyph_size; ++row) table[(code - font_first_code) * glyph_size + row] = rows[row];
    };
    for (int code = first_rom_code; code <= last_rom_code; ++code) put(code, pc::cga_character_rom[code]);
    for (const ExtraGlyph& glyph : extra) put(glyph.code, glyph.rows);
    return table;
}
// A glyph row spread into eight 2-bit pixels: low byte the left four, high byte the right.
extern const std::array<uint16_t, 256> bit_double_table;

}  // namespace PROGRAM_NAMESPACE
