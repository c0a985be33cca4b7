/*
 * Checks the routines that move rectangles between image records and video memory, and the gauge
 * line drawn over them. Records carry their own width, height and byte count in a six-byte header,
 * so a copy made by one routine can be handed to another. The tests fill the screen or a record
 * with a known pattern, run a routine, and look at the changed area and at what lies around it.
 */
#include "graphics/screen_copies.h"

#include <gtest/gtest.h>

#include "graphics/video_setup.h"
#include "screen_fixture.h"
#include "system/program_globals.h"

namespace {

using namespace game;
using namespace graphics_test;

class ScreenCopies : public FreshMachine<program_globals> {};

// For the 5 by 4 picture the values run from 1 to 53, all different and none 0, so no byte can be
// mistaken for the cleared screen.
uint8_t distinct(int column, int row) { return uint8_t(row * 16 + column + 1); }

TEST_F(ScreenCopies, PutImageAndGetImageMeetTheRightLinesOfBothBanks) {
    const pc::FarPtr picture = make_record(5, 4, distinct);
    put_image(7, 11, picture);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            EXPECT_EQ(screen_byte(7 + column, 11 + row), distinct(column, row)) << column << "," << row;
        }
    }
    EXPECT_EQ(screen_byte(6, 11), 0);
    EXPECT_EQ(screen_byte(12, 11), 0);
    EXPECT_EQ(screen_byte(7, 15), 0);
    EXPECT_TRUE(pc::interrupts_enabled());

    // The scratch header says 20 by 1, so get_image has to write 5 and 4 itself.
    const pc::FarPtr copy = make_scratch(5 * 4, 0xEE);
    get_image(7, 11, 5, 4, copy);
    EXPECT_EQ(width_of(copy), 5);
    EXPECT_EQ(height_of(copy), 4);
    EXPECT_EQ(byte_count_of(copy), 20);
    // 26 bytes are the 6 of the header and the 20 of the pixels.
    EXPECT_EQ(bytes_of(copy, 26), bytes_of(picture, 26));
}

TEST_F(ScreenCopies, TheGamesPutImageHoldsTheTickUntilTheWholePictureIsThere) {
    TickWatch watch;
    put_full_screens(4, put_image);
    // Ticks must have come at all, or the zero below would prove nothing.
    EXPECT_GE(TickWatch::ticks(), 3);
    EXPECT_EQ(TickWatch::ticks_mid_copy(), 0);
}

TEST_F(ScreenCopies, FillRectPaintsValueOneWithFiftyFiveAndTouchesNothingAround) {
    // Twelve bytes are room for one line of the rectangle, and the header reads 12 by 1 after the
    // fill.
    const pc::FarPtr scratch = make_scratch(12, 0);
    fill_rect(30, 51, 12, 7, 0x55, scratch);
    for (int y = 50; y <= 58; ++y) {
        // The look goes one byte column and one line beyond each side: pixels 116 to 171 around
        // the painted 120 to 167.
        for (int p = 29 * 4; p < 43 * 4; ++p) {
            const bool inside = y >= 51 && y < 58 && p >= 30 * 4 && p < 42 * 4;
            ASSERT_EQ(pixel_at(p, y), inside ? 1 : 0) << p << "," << y;
        }
    }
    EXPECT_EQ(width_of(scratch), 12);
    EXPECT_EQ(height_of(scratch), 1);
    EXPECT_EQ(byte_count_of(scratch), 12) << "fill_rect leaves byte_count alone";

    const std::vector<uint8_t> before = screen_copy();
    fill_rect(30, 51, 12, 0, 0xFF, scratch);
    EXPECT_EQ(screen_copy(), before) << "height 0 draws nothing";
}

TEST_F(ScreenCopies, TheMessageBoxAreaComesBackFromItsSave) {
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 80; ++x) screen_byte(x, y) = uint8_t(x * 3 + y);
    }
    const std::vector<uint8_t> before = screen_copy();
    const pc::FarPtr save = make_scratch(3840, 0);
    const pc::FarPtr scratch = make_scratch(40, 0);
    save_and_fill_rect(40, 0, 40, 96, 0xAA, save, scratch);
    EXPECT_EQ(byte_count_of(save), 3840);
    EXPECT_EQ(screen_byte(40, 0), 0xAA);
    EXPECT_EQ(screen_byte(79, 95), 0xAA);
    EXPECT_EQ(screen_byte(39, 0), before[39]);
    EXPECT_EQ(screen_byte(40, 96), uint8_t(40 * 3 + 96));
    // put_image gets its size from the record alone, so the save must have been given the header
    // 40 by 96, in place of 3840 by 1.
    put_image(40, 0, save);
    EXPECT_EQ(screen_copy(), before);
}

TEST_F(ScreenCopies, GaugeLineInvertsOnePixelPerLineAndTwiceRestores) {
    gauge_colour = 0xFFFF;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 80; ++x) screen_byte(x, y) = uint8_t(0x1B + x + y);
    }
    // These take in the four pixel positions within a byte, and both the first and the last column
    // of the screen.
    for (int x : {0, 1, 2, 3, 101, 318, 319}) {
        const std::vector<uint8_t> before = screen_copy();
        std::vector<int> values_before;
        for (int y = 151; y <= 159; ++y) values_before.push_back(pixel_at(x, y));

        gauge_line(int16_t(x), 159, 151);
        const std::vector<uint8_t> downwards = screen_copy();
        int changed = 0;
        // Counting changed bits over all of video memory also catches a stray write outside the
        // line.
        for (size_t i = 0; i < before.size(); ++i) changed += __builtin_popcount(before[i] ^ downwards[i]);
        EXPECT_EQ(changed, 9 * 2) << "nine pixels of two bits, column " << x;
        // Inverting both bits turns 0 into 3 and 1 into 2, which is 3 less the old value.
        for (int y = 151; y <= 159; ++y) EXPECT_EQ(pixel_at(x, y), 3 - values_before[y - 151]) << x << "," << y;

        gauge_line(int16_t(x), 159, 151);
        EXPECT_EQ(screen_copy(), before) << "column " << x;
        gauge_line(int16_t(x), 151, 159);
        EXPECT_EQ(screen_copy(), downwards) << "either order of the ends, column " << x;
        // This takes the line away again, so the next column starts from the plain pattern.
        gauge_line(int16_t(x), 151, 159);
    }
}

}  // namespace
