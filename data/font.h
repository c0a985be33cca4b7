// The 8 x 8 letters that labels, titles and the review sheets are written in.
#pragma once

#include "pc/cga_character_rom.h"

namespace sunny_data {

using Glyph = pc::Glyph;  // rows top first, bit 7 the leftmost pixel

// The glyph of c; lower-case letters share the capitals, unknown characters are blank.
const Glyph& glyph(char c);

}  // namespace sunny_data
