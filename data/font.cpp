#include "data/font.h"

#include "pc/cga_character_rom.h"

namespace sunny_data {

// The pictures are lettered in the machine's own character shapes, so that their
// labels match the text the programs draw beside them.
const Glyph& glyph(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return pc::cga_character_rom[static_cast<unsigned char>(c) & 0x7F];
}

}  // namespace sunny_data
