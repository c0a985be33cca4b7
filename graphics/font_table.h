#pragma once
#include <array>
#include <cstdint>

#include "system/program_build.h"

namespace PROGRAM_NAMESPACE {

// The glyphs draw_text takes, 8 bytes each, top row first, bit 7 leftmost. The game's
// table starts at code 20h; the intro's at code 0.
extern const uint8_t* const font_table;
// A glyph row spread into eight 2-bit pixels: low byte the left four, high byte the right.
extern const std::array<uint16_t, 256> bit_double_table;

}  // namespace PROGRAM_NAMESPACE
