#include "graphics/video_setup.h"

#include "pc/ports.h"
#include "pc/software_interrupt.h"
#include "system/program_globals.h"
#include "system/registers.h"
#include "system/shutdown.h"

namespace PROGRAM_NAMESPACE {

PROGRAM_GLOBAL(uint16_t, mode_shadow, 0x000A);
PROGRAM_GLOBAL(uint16_t, colour_select_shadow, 0x0000);

const std::array<uint16_t, 200> RowTable = [] {
    std::array<uint16_t, 200> table{};
    for (uint16_t y = 0; y < table.size(); ++y) table[y] = uint16_t(y / 2 * 80 + (y % 2 == 1 ? 0x2000 : 0));
    return table;
}();

void set_video_mode(int16_t mode) {
    register_set.ax = uint16_t(mode);
    pc::system_interrupt(0x10, register_set, register_set);
}

namespace {

constexpr int16_t text_mode = 2;

void text_mode_on_exit() { set_video_mode(text_mode); }

const RestoreStepRegistration text_mode_registration{RestoreStep::video_mode, text_mode_on_exit};

}  // namespace

void set_palette_register(int16_t palette_register, int16_t colour) {
    register_set.ax = 0x1000;
    register_set.bx = pc::make_word(uint8_t(colour), uint8_t(palette_register));
    pc::system_interrupt(0x10, register_set, register_set);
}

void set_palette4(int16_t c0, int16_t c1, int16_t c2, int16_t c3) {
    set_palette_register(0, c0);
    set_palette_register(1, c1);
    set_palette_register(2, c2);
    set_palette_register(3, c3);
}

void select_palette(int16_t n) {
    colour_select_shadow &= 0xEF;
    mode_shadow &= 0xFB;
    if (n > 2) {
        n -= 3;
        colour_select_shadow |= 0x10;
    }
    if (n == 1) {
        colour_select_shadow &= 0xDF;
    } else {
        colour_select_shadow |= 0x20;
    }
    pc::out_port(pc::port_cga_colour, pc::low_byte(colour_select_shadow));
    if (n == 2) mode_shadow |= 0x04;
    pc::out_port(pc::port_cga_mode, pc::low_byte(mode_shadow));
}

void set_background(int16_t colour) {
    colour_select_shadow = uint16_t((colour_select_shadow & 0xF0) | colour);
    pc::out_port(pc::port_cga_colour, pc::low_byte(colour_select_shadow));
}

}  // namespace PROGRAM_NAMESPACE
