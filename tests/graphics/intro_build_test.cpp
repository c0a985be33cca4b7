// The intro's build of the graphics routines, where it differs from the game's.
#include <gtest/gtest.h>

#include "graphics/font_table.h"
#include "graphics/screen_copies.h"
#include "graphics/text.h"
#include "pc/cga_character_rom.h"
#include "pc/machine_readings.h"
#include "screen_fixture.h"
#include "system/program_globals.h"

namespace {

using namespace intro;
using namespace graphics_test;

class IntroBuild : public FreshMachine<program_globals> {};

TEST_F(IntroBuild, PutImageLetsTheTickComeInTheMiddleOfACopy) {
    // The watch must exist before the copying starts, because its constructor installs the tick
    // handler and clears both counts.
    TickWatch watch;
    put_full_screens(4, put_image);
    EXPECT_GT(TickWatch::ticks_mid_copy(), 0);
}

// The index is the code times 8 with nothing subtracted, so A is at 0x41 * 8 = 520. Empty braces
// mean eight zero rows, expected on both sides of the arrow pieces and after z.
TEST_F(IntroBuild, FontTableIsIndexedFromCodeZeroWithTheArrowPieces) {
    struct Case {
        int code;
        pc::Glyph rows;
    };
    for (const Case& c : {
             Case{0x00, {}},
             Case{0x01, {}},
             Case{0x02, {0x00, 0x00, 0x00, 0x00, 0x10, 0x38, 0x54, 0x92}},
             Case{0x03, {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x00}},
             Case{0x04, {0x92, 0x54, 0x38, 0x10, 0x00, 0x00, 0x00, 0x00}},
             Case{0x05, {0x00, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10}},
             Case{0x06, {0x01, 0x02, 0x04, 0x0F, 0x04, 0x02, 0x01, 0x00}},
             Case{0x07, {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}},
             Case{0x08, {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}},
             Case{0x09, {0x80, 0x40, 0x20, 0xF0, 0x20, 0x40, 0x80, 0x00}},
             Case{0x0A, {}},
             Case{0x1F, {}},
             Case{0x20, pc::cga_character_rom[0x20]},
             Case{0x41, pc::cga_character_rom[0x41]},
             Case{0x7A, pc::cga_character_rom[0x7A]},
             Case{0x7B, {}},
             Case{0xD9, {}},
         }) {
        for (int row = 0; row < 8; ++row) {
            EXPECT_EQ(font_table[c.code * 8 + row], c.rows[row]) << std::hex << c.code << " row " << row;
        }
    }
}

TEST_F(IntroBuild, DrawTextShowsTheArrowPieces) {
    ink = 0xFFFF;
    paper = 0;
    // The z is no hexadecimal digit, so the escape before it ends at 09 and the string holds three
    // characters.
    draw_text(10, 50, "\x02\x09z");
    for (int row = 0; row < 8; ++row) {
        // With ink all ones and paper 0, a cell's word is just the doubled glyph row. The left
        // byte is the low one, and the three cells start at columns 10, 12 and 14.
        EXPECT_EQ(screen_byte(10, 50 + row) | screen_byte(11, 50 + row) << 8,
                  bit_double_table[font_table[0x02 * 8 + row]]);
        EXPECT_EQ(screen_byte(12, 50 + row) | screen_byte(13, 50 + row) << 8,
                  bit_double_table[font_table[0x09 * 8 + row]]);
        EXPECT_EQ(screen_byte(14, 50 + row) | screen_byte(15, 50 + row) << 8,
                  bit_double_table[pc::cga_character_rom['z'][row]]);
    }
}

// A character takes two of the 80 byte columns, so the start is 40 less the length: 40 characters
// begin at column 0, and the 23 of the second text at 17.
TEST_F(IntroBuild, CentredTextCentresOnTheWholeScreen) {
    struct Case {
        const char* text;
        int column;
    };
    ink = 0xFFFF;
    for (const Case& c : {Case{"Forty characters, the whole screen wide.", 0},
                          Case{"Loading... Please Wait.", 17}}) {
        std::memset(video(), 0, pc::video_memory_size);
        draw_text(int16_t(c.column), 150, c.text);
        const std::vector<uint8_t> expected = screen_copy();
        // The screen is cleared between the two drawings, since otherwise the first would still be
        // there and the comparison would pass even if nothing were drawn.
        std::memset(video(), 0, pc::video_memory_size);
        EXPECT_EQ(draw_text_centered(150, c.text), int16_t(std::strlen(c.text)));
        EXPECT_EQ(screen_copy(), expected) << c.text;
    }
}

}  // namespace
