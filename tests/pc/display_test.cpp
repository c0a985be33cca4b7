#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <tuple>
#include <vector>

#include "host/headless/headless_host.h"
#include "pc/cga_display.h"
#include "pc/machine_readings.h"
#include "pc/memory.h"
#include "pc/ports.h"
#include "pc/software_interrupt.h"

namespace {

// The IBM colour monitor's sixteen colours, brown at six and dark grey at eight.
constexpr uint32_t monitor_colours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

void set_video_mode(uint8_t bios_mode) {
    pc::RegisterSet regs{.ax = bios_mode};
    pc::system_interrupt(0x10, regs, regs);
}

// Every colour as the monitor shows it: a text cell's ink (all sixteen) and paper (the
// first eight, the attribute's top bit is blink), two-colour mode's foreground and
// four-colour mode's background (all sixteen), and four-colour mode's six palettes.
TEST(CgaDisplay, SixteenColoursExactInTextAndGraphicsModes) {
    headless::HeadlessHost host;
    uint8_t* video = pc::host_ptr({0, pc::video_segment});
    for (const uint8_t text_mode : {0x01, 0x03}) {
        set_video_mode(text_mode);
        for (int colour = 0; colour < 16; ++colour) {
            const int paper = (colour + 3) & 7;
            video[0] = 'A';  // row 0 of A is 30h: pixel 0 is paper, pixel 2 ink
            video[1] = uint8_t(colour | paper << 4 | (colour & 8) << 4);
            const pc::Frame frame = pc::render_display();
            EXPECT_EQ(frame.pixels[2], monitor_colours[colour]) << "ink " << colour << " in mode " << int(text_mode);
            EXPECT_EQ(frame.pixels[0], monitor_colours[paper]) << "paper " << paper << " in mode " << int(text_mode);
        }
    }
    for (int colour = 0; colour < 16; ++colour) {
        set_video_mode(0x06);
        pc::out_port(pc::port_cga_colour, uint8_t(colour));
        video[0] = 0x80;
        pc::Frame frame = pc::render_display();
        EXPECT_EQ(frame.pixels[0], monitor_colours[colour]) << "two-colour foreground " << colour;
        EXPECT_EQ(frame.pixels[1], 0u) << "two-colour background with foreground " << colour;
        set_video_mode(0x04);
        pc::out_port(pc::port_cga_colour, uint8_t(colour));
        video[0] = 0x00;
        frame = pc::render_display();
        EXPECT_EQ(frame.pixels[0], monitor_colours[colour]) << "four-colour background " << colour;
    }
    struct Palette {
        uint8_t mode, colour;
        uint32_t shown[3];  // pixel values 1, 2 and 3
    };
    for (const Palette& p : {
             Palette{0x0A, 0x00, {0x00AA00, 0xAA0000, 0xAA5500}}, Palette{0x0A, 0x10, {0x55FF55, 0xFF5555, 0xFFFF55}},
             Palette{0x0A, 0x20, {0x00AAAA, 0xAA00AA, 0xAAAAAA}}, Palette{0x0A, 0x30, {0x55FFFF, 0xFF55FF, 0xFFFFFF}},
             Palette{0x0E, 0x00, {0x00AAAA, 0xAA0000, 0xAAAAAA}}, Palette{0x0E, 0x10, {0x55FFFF, 0xFF5555, 0xFFFFFF}},
         }) {
        set_video_mode(0x04);
        pc::out_port(pc::port_cga_colour, p.colour);
        pc::out_port(pc::port_cga_mode, p.mode);
        video[0] = 0x1B;  // pixels 0, 1, 2, 3
        const pc::Frame frame = pc::render_display();
        for (int value = 1; value <= 3; ++value) {
            EXPECT_EQ(frame.pixels[size_t(value)], p.shown[value - 1])
                << "pixel value " << value << " with mode " << int(p.mode) << " colour " << int(p.colour);
        }
    }
}

TEST(CgaDisplay, FourColourPalettesFollowBothRegisters) {
    struct Case {
        uint8_t mode, colour;
        std::array<uint8_t, 4> shown;
    };
    for (const Case& c : {
             Case{0x0A, 0x00, {0, 2, 4, 6}},   Case{0x0A, 0x10, {0, 10, 12, 14}},
             Case{0x0A, 0x20, {0, 3, 5, 7}},   Case{0x0A, 0x31, {1, 11, 13, 15}},
             Case{0x0E, 0x00, {0, 3, 4, 7}},   Case{0x0E, 0x20, {0, 3, 4, 7}},
             Case{0x0E, 0x12, {2, 11, 12, 15}}, Case{0x0A, 0x11, {1, 10, 12, 14}},
         }) {
        EXPECT_EQ(pc::four_colour_palette(c.mode, c.colour), c.shown) << int(c.mode) << " " << int(c.colour);
    }
}

TEST(CgaDisplay, EvenLinesComeFromTheFirstBankAndOddLinesFromTheSecond) {
    headless::HeadlessHost host;
    pc::RegisterSet regs{.ax = 0x0004};
    pc::system_interrupt(0x10, regs, regs);
    EXPECT_EQ(pc::cga_mode_register(), 0x2A);
    EXPECT_EQ(pc::cga_colour_register(), 0x30);
    uint8_t* video = pc::host_ptr({0, pc::video_segment});
    video[0] = 0xC0;                 // line 0, pixel 0: value 3
    video[0x2000 + 1] = 0x30;        // line 1, pixel 5: value 3
    video[80 + 79] = 0x01;           // line 2, pixel 319: value 1
    video[0x2000 + 99 * 80] = 0x80;  // line 199, pixel 0: value 2
    const pc::Frame frame = pc::render_display();
    ASSERT_EQ(frame.width, 320);
    const auto at = [&](int x, int y) { return frame.pixels[size_t(y) * 320 + x]; };
    const auto palette = pc::four_colour_palette(0x2A, 0x30);
    EXPECT_EQ(at(0, 0), pc::cga_colours[palette[3]]);
    EXPECT_EQ(at(5, 1), pc::cga_colours[palette[3]]);
    EXPECT_EQ(at(4, 1), pc::cga_colours[palette[0]]);
    EXPECT_EQ(at(319, 2), pc::cga_colours[palette[1]]);
    EXPECT_EQ(at(0, 199), pc::cga_colours[palette[2]]);
}

TEST(DisplayWatch, TheChangesRedrawnAloneComeOutAsTheWholeFrameDoes) {
    struct Case {
        const char* mode;
        uint16_t bios_mode;
        uint8_t colour;
    };
    for (const Case& c : {Case{"four colours", 0x04, 0x30}, Case{"another background and palette", 0x04, 0x1B},
                          Case{"the cyan, red, white palette", 0x05, 0x1B}, Case{"two colours", 0x06, 0x0E}}) {
        SCOPED_TRACE(c.mode);
        headless::HeadlessHost host;
        pc::RegisterSet regs{.ax = c.bios_mode};
        pc::system_interrupt(0x10, regs, regs);
        pc::out_port(pc::port_cga_colour, c.colour);
        uint8_t* video = pc::host_ptr({0, pc::video_segment});
        for (size_t i = 0; i < pc::video_memory_size; ++i) video[i] = uint8_t(i * 37 + 11);
        video[0] = 0xC5;  // the first pixel lit in either mode, in colour 3 with four
        pc::DisplayWatch watch;
        ASSERT_TRUE(watch.changed());
        pc::Frame frame;
        watch.update(frame);
        const uint32_t first = c.bios_mode == 0x06 ? pc::cga_colours[c.colour & 0x0F]
                                                   : pc::cga_colours[pc::four_colour_palette(pc::cga_mode_register(), c.colour)[3]];
        EXPECT_EQ(frame.pixels[0], first);
        // Three bytes of an even line, the last byte of the last (odd) line, the first of line 1.
        video[40 * 80 + 10] ^= 0xFF, video[40 * 80 + 11] ^= 0x1B, video[40 * 80 + 12] ^= 0x80;
        video[0x2000 + 99 * 80 + 79] ^= 0x03;
        video[0x2000] ^= 0xC0;
        ASSERT_TRUE(watch.changed());
        ASSERT_FALSE(watch.whole());
        watch.update(frame);
        EXPECT_TRUE(frame.pixels == pc::render_display().pixels);
    }
}

// A host that missed the change of mode still gets the whole picture.
TEST(DisplayWatch, AFrameOfAnotherModeIsRedrawnWhole) {
    headless::HeadlessHost host;
    pc::RegisterSet regs{.ax = 0x0004};
    pc::system_interrupt(0x10, regs, regs);
    pc::DisplayWatch watch;
    ASSERT_TRUE(watch.changed());
    pc::Frame frame = pc::render_display();
    regs.ax = 0x0006;
    pc::system_interrupt(0x10, regs, regs);
    ASSERT_TRUE(watch.changed());
    pc::host_ptr({0, pc::video_segment})[0] = 0x80;
    ASSERT_TRUE(watch.changed());
    ASSERT_FALSE(watch.whole());
    watch.update(frame);
    EXPECT_EQ(frame.width, 640);
    EXPECT_TRUE(frame.pixels == pc::render_display().pixels);
}

// Video memory as the graphics modes lay it out: 80 bytes a scan line, even lines in the
// first 8 KB, odd lines in the second.
uint8_t& video_byte(int line, int column) {
    return pc::host_ptr({0, pc::video_segment})[(line & 1) * 0x2000 + (line / 2) * 80 + column];
}

TEST(DisplayWatch, RedrawsWhatVideoMemoryAndTheRegistersChanged) {
    struct Case {
        const char* what;
        uint16_t bios_mode;
        std::vector<std::tuple<int, int, uint8_t>> writes;  // scan line, byte column, value
        std::optional<uint8_t> mode, colour;                 // written to the registers
        bool whole;
        std::vector<std::tuple<int, int, int>> runs;         // scan line and changed bytes; the rest none
    };
    for (const Case& c : std::vector<Case>{
             {"nothing", 0x04, {}, {}, {}, false, {}},
             {"one byte", 0x04, {{0, 0, 0xC0}}, {}, {}, false, {{0, 0, 1}}},
             {"the last byte of the last line", 0x04, {{199, 79, 0x03}}, {}, {}, false, {{199, 79, 80}}},
             {"two runs on a line", 0x04, {{24, 5, 1}, {24, 74, 2}}, {}, {}, false, {{24, 5, 6}, {24, 74, 75}}},
             {"bytes three apart, one run", 0x04, {{24, 5, 1}, {24, 9, 2}}, {}, {}, false, {{24, 5, 10}}},
             {"bytes four apart, two runs", 0x04, {{24, 5, 1}, {24, 10, 2}}, {}, {}, false, {{24, 5, 6}, {24, 10, 11}}},
             {"two lines", 0x04, {{24, 5, 1}, {25, 40, 2}}, {}, {}, false, {{24, 5, 6}, {25, 40, 41}}},
             {"the same value again", 0x04, {{50, 3, 0}}, {}, {}, false, {}},
             {"two-colour mode", 0x06, {{1, 2, 0xFF}}, {}, {}, false, {{1, 2, 3}}},
             {"the mode register", 0x04, {}, 0x2E, {}, true, {}},
             {"the colour register", 0x04, {}, {}, 0x20, true, {}},
             {"the same register values again", 0x04, {}, 0x2A, 0x30, false, {}},
             {"a text mode's memory", 0x03, {{0, 0, 'A'}}, {}, {}, true, {}},
         }) {
        SCOPED_TRACE(c.what);
        headless::HeadlessHost host;
        pc::RegisterSet regs{.ax = c.bios_mode};
        pc::system_interrupt(0x10, regs, regs);
        pc::DisplayWatch watch;
        EXPECT_TRUE(watch.changed());
        EXPECT_TRUE(watch.whole()) << "the first look shows all";
        EXPECT_FALSE(watch.changed());
        for (const auto& [line, column, value] : c.writes) video_byte(line, column) = value;
        if (c.mode) pc::out_port(pc::port_cga_mode, *c.mode);
        if (c.colour) pc::out_port(pc::port_cga_colour, *c.colour);
        EXPECT_EQ(watch.changed(), c.whole || !c.runs.empty());
        EXPECT_EQ(watch.whole(), c.whole);
        // Bytes of four pixels in four-colour mode, of eight in two-colour mode.
        const int pixels_per_byte = c.bios_mode == 0x06 ? 8 : 4;
        std::vector<std::tuple<int, int, int>> expected, runs;
        for (const auto& [line, first, end] : c.runs) expected.emplace_back(line, first * pixels_per_byte, end * pixels_per_byte);
        for (const auto& [line, columns] : watch.changes()) runs.emplace_back(line, columns.first, columns.end);
        EXPECT_EQ(runs, expected);
        EXPECT_FALSE(watch.changed()) << "shown once";
    }
}

TEST(DisplayWatch, MemoryDoesNotShowWhileThePictureIsOff) {
    headless::HeadlessHost host;
    pc::RegisterSet regs{.ax = 0x0004};
    pc::system_interrupt(0x10, regs, regs);
    pc::out_port(pc::port_cga_mode, 0x22);
    pc::DisplayWatch watch;
    EXPECT_TRUE(watch.changed());
    video_byte(0, 0) = 0xFF;
    EXPECT_FALSE(watch.changed());
    pc::out_port(pc::port_cga_mode, 0x2A);
    EXPECT_TRUE(watch.changed());
    EXPECT_TRUE(watch.whole());
}

// Reads back a PNG as 0xRRGGBB pixels.
std::vector<uint32_t> read_png(const std::string& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr);
    width = int(image.width), height = int(image.height);
    std::vector<uint32_t> pixels(size_t(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = uint32_t(bytes[i * 3]) << 16 | uint32_t(bytes[i * 3 + 1]) << 8 | bytes[i * 3 + 2];
    }
    return pixels;
}

TEST(CgaDisplay, PngOfTheGameScreenShowsBlueLightGreenLightRedAndYellow) {
    headless::HeadlessHost host;
    pc::RegisterSet regs{.ax = 0x0004};
    pc::system_interrupt(0x10, regs, regs);
    pc::out_port(pc::port_cga_colour, 0x11);
    pc::out_port(pc::port_cga_mode, 0x0A);
    pc::host_ptr({0, pc::video_segment})[0] = 0x1B;  // pixels 0, 1, 2, 3
    const std::string path = (std::filesystem::temp_directory_path() / "pc_display_test.png").string();
    ASSERT_TRUE(headless::save_screen_png(path));
    int width = 0, height = 0;
    const auto pixels = read_png(path, width, height);
    std::remove(path.c_str());
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 200);
    EXPECT_EQ(pixels[0], 0x0000AAu);
    EXPECT_EQ(pixels[1], 0x55FF55u);
    EXPECT_EQ(pixels[2], 0xFF5555u);
    EXPECT_EQ(pixels[3], 0xFFFF55u);
}

TEST(CgaDisplay, TextModeIsBlackWithItsCharactersDrawn) {
    headless::HeadlessHost host;
    pc::RegisterSet regs{.ax = 0x0002};
    pc::system_interrupt(0x10, regs, regs);
    const pc::Frame blank = pc::render_display();
    ASSERT_EQ(blank.width, 640);
    for (uint32_t p : blank.pixels) ASSERT_EQ(p, 0u);
    pc::host_ptr({0, pc::video_segment})[0] = 'A';
    const pc::Frame lettered = pc::render_display();
    EXPECT_EQ(lettered.pixels[2], pc::cga_colours[7]) << "row 0 of A is 30h: pixels 2 and 3 lit";
    EXPECT_EQ(lettered.pixels[0], 0u);
}

// The machine shows and sounds nothing on a blank text screen (or with the video off) and
// a speaker that timer 2's tone does not reach; then a host may run ahead of real time.
// A blank text screen is one the monitor shows in one colour.
TEST(NothingToSeeOrHear, ABlankTextScreenAndASilentSpeaker) {
    struct Case {
        const char* name;
        uint8_t mode;                 // 3D8h; 0 as after power-on
        uint8_t character, attribute;  // in every cell
        int odd_cell;                 // a cell that holds the next two, or -1
        uint8_t odd_character, odd_attribute;
        uint8_t speaker_bits;         // port 61h
        bool nothing;
    };
    for (const Case& c : {Case{"as powered on", 0x00, 0, 0, -1, 0, 0, 0, true},
                          Case{"spaces in 80 columns", 0x29, ' ', 0x07, -1, 0, 0, 0, true},
                          Case{"zeros in 40 columns", 0x28, 0, 0x07, -1, 0, 0, 0, true},
                          Case{"letters in their paper's colour", 0x29, 'A', 0x11, -1, 0, 0, 0, true},
                          Case{"a letter in 80 columns", 0x29, ' ', 0x07, 1999, 'A', 0x07, 0, false},
                          Case{"a letter past 40 columns' page", 0x28, ' ', 0x07, 1000, 'A', 0x07, 0, true},
                          Case{"spaces on two papers", 0x29, ' ', 0x07, 5, ' ', 0x17, 0, false},
                          Case{"a graphics mode", 0x0A, 0, 0, -1, 0, 0, 0, false},
                          Case{"a graphics mode with the video off", 0x02, 0xFF, 0xFF, -1, 0, 0, 0, true},
                          Case{"a tone", 0x29, ' ', 0x07, -1, 0, 0, 3, false},
                          Case{"the gate alone", 0x29, ' ', 0x07, -1, 0, 0, 1, true},
                          Case{"the speaker's bit alone", 0x29, ' ', 0x07, -1, 0, 0, 2, true}}) {
        headless::HeadlessHost host;
        uint8_t* video = pc::host_ptr({0, pc::video_segment});
        for (int cell = 0; cell < 2000; ++cell) {
            video[cell * 2] = c.character;
            video[cell * 2 + 1] = c.attribute;
        }
        if (c.odd_cell >= 0) {
            video[c.odd_cell * 2] = c.odd_character;
            video[c.odd_cell * 2 + 1] = c.odd_attribute;
        }
        if (c.mode != 0) pc::out_port(pc::port_cga_mode, c.mode);
        pc::out_port(pc::port_system_control, c.speaker_bits);
        EXPECT_EQ(pc::nothing_to_see_or_hear(), c.nothing) << c.name;
        if (c.speaker_bits != 3 && !(c.mode & 0x02)) {
            const pc::Frame frame = pc::render_display();
            const bool one_colour = std::all_of(frame.pixels.begin(), frame.pixels.end(),
                                                [&](uint32_t p) { return p == frame.pixels.front(); });
            EXPECT_EQ(one_colour, c.nothing) << c.name << ": the monitor shows it";
        }
    }
}

}  // namespace
