/*
 * Checks how text becomes pixels: a glyph row is taken from font_table, doubled to a 16-bit word
 * by bit_double_table, and mixed from ink where its bits are set and paper where they are clear.
 * The tables are checked first, then the drawing routines that rest on them. Ink, paper, their
 * toggles and double_rows are globals that a test sets before it draws; the fixture puts them back
 * to their start values for the next one.
 */
#include "graphics/text.h"

#include <gtest/gtest.h>

#include "graphics/font_table.h"
#include "pc/cga_character_rom.h"
#include "pc/machine_readings.h"
#include "screen_fixture.h"
#include "system/program_globals.h"

namespace {

using namespace game;
using namespace graphics_test;

class Text : public FreshMachine<program_globals> {};

// Bit 7 is the leftmost pixel and the low byte is the left one on the screen. So 0x80 gives
// 0x00C0, while 0x08, the fifth pixel, opens the right byte and gives 0xC000.
TEST_F(Text, BitDoubleTableSpreadsEachBitIntoAPixel) {
    struct Case {
        uint8_t bits;
        uint16_t word;
    };
    for (const Case& c : {Case{0x00, 0x0000}, Case{0x80, 0x00C0}, Case{0x01, 0x0300}, Case{0xFC, 0xF0FF},
                          Case{0xFF, 0xFFFF}, Case{0xA5, 0x33CC}, Case{0x10, 0x0003}, Case{0x08, 0xC000}}) {
        EXPECT_EQ(bit_double_table[c.bits], c.word) << std::hex << int(c.bits);
    }
}

TEST_F(Text, FontTableHoldsTheMachinesShapesFromSpaceToZ) {
    struct Case {
        uint8_t code;
        std::array<uint8_t, 8> rows;
    };
    for (const Case& c : {
             Case{0x20, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
             Case{0x2D, {0x00, 0x00, 0x00, 0xFC, 0x00, 0x00, 0x00, 0x00}},
             Case{0x30, {0x7C, 0xC6, 0xCE, 0xDE, 0xF6, 0xE6, 0x7C, 0x00}},
             Case{0x3E, {0x60, 0x30, 0x18, 0x0C, 0x18, 0x30, 0x60, 0x00}},
             Case{0x41, {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}},
             Case{0x5F, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF}},
             Case{0x67, {0x00, 0x00, 0x76, 0xCC, 0xCC, 0x7C, 0x0C, 0xF8}},
             Case{0x7A, {0x00, 0x00, 0xFC, 0x98, 0x30, 0x64, 0xFC, 0x00}},
         }) {
        for (int row = 0; row < 8; ++row) {
            // The game's table starts at the space, so A is at (0x41 - 0x20) * 8 = 264. The code
            // is cast to int because a uint8_t would be printed as a character.
            EXPECT_EQ(font_table[(c.code - 0x20) * 8 + row], c.rows[row]) << std::hex << int(c.code) << " row " << row;
        }
    }
}

TEST_F(Text, DashWithDoubleRowsFillsLinesSixAndSevenOnly) {
    ink = 0xFFFF;
    paper = 0;
    double_rows = 1;
    screen_byte(20, 31 + 16) = 0x77;
    draw_text(20, 31, "-");
    const std::vector<uint16_t> words = cell_words(20, 31, 17);
    for (int line = 0; line < 16; ++line) {
        EXPECT_EQ(words[line], line == 6 || line == 7 ? 0xF0FF : 0) << "line " << line;
    }
    EXPECT_EQ(screen_byte(20, 31), 0);
    EXPECT_EQ(screen_byte(20, 37), 0xFF);
    EXPECT_EQ(screen_byte(21, 37), 0xF0);
    EXPECT_EQ(words[16], 0x0077) << "the line under the cell is not touched";
}

TEST_F(Text, InkZeroOnPaperThreeMakesASpaceASolidCell) {
    ink = 0;
    paper = 0xFFFF;
    draw_text(10, 100, " ");
    EXPECT_EQ(cell_words(10, 100, 8), std::vector<uint16_t>(8, 0xFFFF));
    // The line below and the column to the right stay clear, so the paper fills exactly one cell.
    EXPECT_EQ(cell_words(10, 108, 1)[0], 0);
    EXPECT_EQ(screen_byte(12, 100), 0);
}

TEST_F(Text, EachGlyphRowGetsInkAndPaperPatternsAndTogglesAlternateThem) {
    ink = 0xAAAA;
    paper = 0x5555;
    // The toggle is XORed into ink after each glyph row: 0xAAAA becomes 0xFFFF and then 0xAAAA
    // again. A glyph has eight rows, so the second character starts with the same ink as the
    // first.
    ink_toggle = 0xAAAA ^ 0xFFFF;
    paper_toggle = 0;
    draw_text(0, 0, "A0");
    for (int cell = 0; cell < 2; ++cell) {
        const auto& rows = pc::cga_character_rom[cell == 0 ? 'A' : '0'];
        const std::vector<uint16_t> words = cell_words(cell * 2, 0, 8);
        for (int row = 0; row < 8; ++row) {
            const uint16_t spread = bit_double_table[rows[row]];
            const uint16_t row_ink = row % 2 == 0 ? 0xAAAA : 0xFFFF;
            EXPECT_EQ(words[row], uint16_t((spread & row_ink) | (~spread & 0x5555))) << "cell " << cell << " row " << row;
        }
    }
    EXPECT_EQ(ink, 0xAAAA) << "eight toggles bring ink back";
}

TEST_F(Text, DrawNumberDrawsFiveDigitsFromTheSecondCell) {
    struct Case {
        uint16_t value;
        const char* digits;
    };
    ink = 0xFFFF;
    paper = 0;
    // The cell at x itself keeps what it holds.
    const auto cleared_with_marked_cell = [] {
        std::memset(video(), 0, pc::video_memory_size);
        // The same marks are set before both drawings, so comparing whole screens also shows
        // whether draw_number touched the cell at 39.
        screen_byte(39, 183) = 0x99;
        screen_byte(40, 183) = 0x99;
    };
    // 65535 needs the value taken as unsigned, 1234 needs a leading zero, and 10009 needs its
    // inner zeros kept.
    for (const Case& c : {Case{0, "00000"}, Case{65535, "65535"}, Case{1234, "01234"}, Case{10009, "10009"}}) {
        cleared_with_marked_cell();
        draw_text(41, 183, c.digits);
        const std::vector<uint8_t> expected = screen_copy();
        cleared_with_marked_cell();
        draw_number(39, 183, c.value);
        EXPECT_EQ(screen_copy(), expected) << c.value;
    }
}

TEST_F(Text, DrawCharDrawsTheOneCharacter) {
    ink = 0x5555;
    draw_text(4, 60, "Q");
    const std::vector<uint8_t> expected = screen_copy();
    std::memset(video(), 0, pc::video_memory_size);
    // 0x151 has the low byte 0x51, which is Q.
    draw_char(4, 60, 0x151);
    EXPECT_EQ(screen_copy(), expected) << "only the low byte counts";
}

// Column 60 is the middle of the right half of the screen, columns 40 to 79. At two columns a
// character, 13 characters start at 60 - 13 = 47.
TEST_F(Text, CentredTextStartsAtSixtyLessItsLength) {
    ink = 0xFFFF;
    draw_text(47, 40, "Thirteen char");
    const std::vector<uint8_t> expected = screen_copy();
    std::memset(video(), 0, pc::video_memory_size);
    EXPECT_EQ(draw_text_centered(40, "Thirteen char"), 13);
    EXPECT_EQ(screen_copy(), expected);
}

TEST_F(Text, CodesTheTableDoesNotHoldDrawABlankCell) {
    ink = 0xFFFF;
    paper = 0;
    // 0x1F and { are the codes just outside the table's two ends. Where char is signed, 0x80 and
    // 0xFF are negative and must not become an index before the table.
    for (const char code : {'\x01', '\x1F', '{', '~', '\x80', '\xFF'}) {
        // The mark must be gone afterwards, which shows that a blank is drawn and the cell not
        // merely skipped.
        screen_byte(30, 20) = 0x42;
        const char text[2] = {code, 0};
        draw_text(30, 20, text);
        EXPECT_EQ(cell_words(30, 20, 8), std::vector<uint16_t>(8, 0)) << int(uint8_t(code));
    }
}

}  // namespace
