#pragma once
#include <array>
#include <cstdint>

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
// table starts at code 20h; the intro's at code 0.
extern const uint8_t* const font_table;
// A glyph row spread into eight 2-bit pixels: low byte the left four, high byte the right.
extern const std::array<uint16_t, 256> bit_double_table;

}  // namespace PROGRAM_NAMESPACE
