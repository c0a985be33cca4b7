#include "graphics/font_table.h"

// The game's font: the machine's shapes alone.
namespace PROGRAM_NAMESPACE {

namespace {

constexpr std::array<uint8_t, font_glyph_count * glyph_size> glyphs = glyph_table(std::array<ExtraGlyph, 0>{});

}  // namespace

const uint8_t* const font_table = glyphs.data();

}  // namespace PROGRAM_NAMESPACE
