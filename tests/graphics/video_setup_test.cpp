/*
 * Checks the line offsets of video memory and the setting of mode, palette and background on the
 * CGA. Palette and background share one colour register, so each routine has to keep the other's
 * bits, and the tests call them in different orders to see that they do. Results are read from the
 * registers, from the host's log of port writes and from the program's own shadow variables.
 */
#include "graphics/video_setup.h"

#include <gtest/gtest.h>

#include "pc/host_contract.h"
#include "pc/machine_readings.h"
#include "pc/ports.h"
#include "screen_fixture.h"
#include "system/program_globals.h"
#include "system/registers.h"

namespace {

using namespace game;
using graphics_test::screen_copy;

class VideoSetup : public graphics_test::FreshMachine<program_globals> {};

// The offset is (y / 2) * 80, plus 0x2000 for an odd line: 199 gives 99 * 80 = 0x1EF0 and so
// 0x3EF0.
TEST(RowTable, EvenLinesInTheFirstBankOddLinesInTheSecond) {
    struct Case {
        int y;
        uint16_t offset;
    };
    for (const Case& c : {Case{0, 0x0000}, Case{1, 0x2000}, Case{2, 0x0050}, Case{3, 0x2050}, Case{100, 0x0FA0},
                          Case{198, 0x1EF0}, Case{199, 0x3EF0}}) {
        EXPECT_EQ(RowTable[c.y], c.offset) << "line " << c.y;
    }
}

// The last value each CGA register got, as the port log shows it.
struct LastWrites {
    // No byte written to a port can be -1, so it means that the register was never written.
    int mode = -1;
    int colour = -1;
};
LastWrites last_cga_writes(headless::HeadlessHost& host) {
    LastWrites last;
    // Later writes overwrite earlier ones here, so what remains is the last value for each port.
    for (const pc::PortWrite& write : host.port_writes()) {
        if (write.port == pc::port_cga_mode) last.mode = write.value;
        if (write.port == pc::port_cga_colour) last.colour = write.value;
    }
    return last;
}

TEST_F(VideoSetup, TheGameScreenSetUpLeavesBlueAndThePaletteOfPaletteFour) {
    graphics_test::screen_byte(10, 10) = 0x55;
    set_video_mode(4);
    EXPECT_EQ(graphics_test::screen_byte(10, 10), 0) << "setting the mode clears the screen";
    EXPECT_EQ(pc::host_ptr({pc::bios_video_mode_offset, pc::bios_data_segment})[0], 4);
    select_palette(4);
    set_background(1);
    // Something must be on the screen for the comparison below to show a change.
    graphics_test::screen_byte(20, 20) = 0xE4;
    const std::vector<uint8_t> before = screen_copy();
    set_palette4(1, 2, 4, 22);
    EXPECT_EQ(screen_copy(), before) << "the palette registers change nothing on a CGA";
    EXPECT_EQ(register_set.ax, 0x1000);
    // register_set still holds the last palette call: the fourth colour, 22, is 0x16 in BH, and
    // register 3 is in BL.
    EXPECT_EQ(register_set.bx, 0x1603) << "BH the colour, BL the register";

    EXPECT_EQ(pc::cga_colour_register(), 0x11);
    EXPECT_EQ(pc::cga_mode_register(), 0x0A);
    const LastWrites last = last_cga_writes(host);
    EXPECT_EQ(last.colour, 0x11);
    EXPECT_EQ(last.mode, 0x0A);
}

// In the colour value the low four bits are the background, 0x10 is intensity and 0x20 selects the
// palette. Palette 3 on background 5 is therefore 0x20 + 0x10 + 5 = 0x35. In the mode value, 0x04
// is the black-and-white bit that turns 0x0A into 0x0E.
TEST_F(VideoSetup, SelectPaletteSetsPaletteIntensityAndModeBitAndKeepsTheBackground) {
    struct Case {
        int n;
        uint8_t colour;
        uint8_t mode;
    };
    set_background(5);
    for (const Case& c : {Case{0, 0x25, 0x0A}, Case{1, 0x05, 0x0A}, Case{2, 0x25, 0x0E}, Case{3, 0x35, 0x0A},
                          Case{4, 0x15, 0x0A}, Case{5, 0x35, 0x0E}}) {
        // The log keeps growing from case to case, so each case looks only at the entries after
        // this point.
        const size_t first = host.port_writes().size();
        select_palette(int16_t(c.n));
        const std::vector<pc::PortWrite>& writes = host.port_writes();
        // The size is asserted, not just expected, because the lines below index both new entries.
        ASSERT_EQ(writes.size(), first + 2) << "palette " << c.n;
        EXPECT_EQ(writes[first].port, pc::port_cga_colour) << "3D9h first, palette " << c.n;
        EXPECT_EQ(writes[first].value, c.colour) << "palette " << c.n;
        EXPECT_EQ(writes[first + 1].port, pc::port_cga_mode) << "palette " << c.n;
        EXPECT_EQ(writes[first + 1].value, c.mode) << "palette " << c.n;
    }
}

TEST_F(VideoSetup, SelectPaletteTwoSetsTheBlackAndWhiteBitAndFourClearsIt) {
    set_video_mode(4);
    select_palette(2);
    EXPECT_EQ(pc::cga_mode_register(), 0x0E);
    select_palette(4);
    EXPECT_EQ(pc::cga_mode_register(), 0x0A);
}

TEST_F(VideoSetup, SetBackgroundKeepsPaletteAndIntensity) {
    select_palette(3);
    set_background(9);
    EXPECT_EQ(pc::cga_colour_register(), 0x39);
    // The new background replaces the old one: 9 and then 2 gives 0x32, where merely adding bits
    // would give 0x3B.
    set_background(2);
    EXPECT_EQ(pc::cga_colour_register(), 0x32);
    // The CGA's colour and mode registers cannot be read back, so the shadows have to follow each
    // write for the next change to keep the other bits.
    EXPECT_EQ(colour_select_shadow, 0x32);
    EXPECT_EQ(mode_shadow, 0x0A);
}

}  // namespace
