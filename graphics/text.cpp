#include "graphics/text.h"

#include <array>
#include <cstring>

#include "graphics/font_table.h"
#include "graphics/video_setup.h"
#include "pc/memory.h"
#include "system/program_globals.h"

namespace PROGRAM_NAMESPACE {

PROGRAM_GLOBAL(uint16_t, ink, 0);
PROGRAM_GLOBAL(uint16_t, paper, 0);
PROGRAM_GLOBAL(uint16_t, ink_toggle, 0);
PROGRAM_GLOBAL(uint16_t, paper_toggle, 0);
PROGRAM_GLOBAL(uint16_t, double_rows, 0);
// The one-character string draw_char draws: the character, then a 0 that stays.
using CharBuffer = std::array<char, 2>;
PROGRAM_GLOBAL(CharBuffer, char_buffer, );

#if defined(PROGRAM_INTRO)
// The intro centres on the whole screen.
constexpr int16_t centre_column = 40;
#else
// The game centres on the right half of the screen, where its message box lies.
constexpr int16_t centre_column = 60;
#endif

namespace {

// Deliberate change: a code the table does not hold draws the table's first glyph,
// which is blank in both builds, instead of reading beyond the table.
const uint8_t* glyph_of(char character) {
    int index = uint8_t(character) - font_first_code;
    if (index < 0 || index >= font_glyph_count) index = 0;
    return font_table + index * glyph_size;
}

void store_row(int16_t x, int16_t row, uint16_t pixels) {
    pc::poke_word({uint16_t(RowTable[row] + x), pc::video_segment}, pixels);
}

}  // namespace

void set_text_style(uint16_t ink_pattern, uint16_t paper_pattern, uint16_t double_height) {
    ink = ink_pattern;
    paper = paper_pattern;
    ink_toggle = 0;
    paper_toggle = 0;
    double_rows = double_height;
}

void draw_text(int16_t x, int16_t y, const char* text) {
    for (; *text != 0; ++text, x = int16_t(x + 2)) {
        const uint8_t* glyph = glyph_of(*text);
        int16_t row = y;
        for (int i = 0; i < glyph_size; ++i) {
            const uint16_t spread = bit_double_table[glyph[i]];
            const uint16_t out = uint16_t((~spread & paper) | (spread & ink));
            store_row(x, row++, out);
            ink ^= ink_toggle;
            paper ^= paper_toggle;
            if (double_rows != 0) store_row(x, row++, out);
        }
    }
}

int16_t draw_text_centered(int16_t y, const char* text) {
    const auto length = int16_t(std::strlen(text));
    draw_text(int16_t(centre_column - length), y, text);
    return length;
}

void draw_char(int16_t x, int16_t y, int16_t code) {
    char_buffer[0] = char(code);
    draw_text(x, y, char_buffer.data());
}

void draw_number(int16_t x, int16_t y, uint16_t value) {
    constexpr std::array<uint16_t, 5> place_values{10000, 1000, 100, 10, 1};
    for (uint16_t place_value : place_values) {
        x = int16_t(x + 2);
        draw_char(x, y, int16_t('0' + value / place_value % 10));
    }
}

}  // namespace PROGRAM_NAMESPACE
