#include "pc/cga_display.h"

#include <algorithm>

#include "pc/cga_character_rom.h"
#include "pc/memory.h"

namespace pc {

const std::array<uint32_t, 16> cga_colours{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

std::array<uint8_t, 4> four_colour_palette(uint8_t mode_register, uint8_t colour_register) {
    const uint8_t intensity = (colour_register & 0x10) ? 8 : 0;
    const uint8_t background = colour_register & 0x0F;
    // Bit 2 of the mode register gives the cyan, red, white set whatever bit 5 says.
    if (mode_register & 0x04) return {background, uint8_t(3 + intensity), uint8_t(4 + intensity), uint8_t(7 + intensity)};
    if (colour_register & 0x20) return {background, uint8_t(3 + intensity), uint8_t(5 + intensity), uint8_t(7 + intensity)};
    return {background, uint8_t(2 + intensity), uint8_t(4 + intensity), uint8_t(6 + intensity)};
}

namespace {

const uint8_t* video() { return host_ptr({0, video_segment}); }

uint8_t graphics_byte(int x_byte, int y) { return video()[(y & 1) * 0x2000 + (y / 2) * 80 + x_byte]; }

Frame render_four_colour(uint8_t mode, uint8_t colour) {
    Frame frame{320, 200, std::vector<uint32_t>(320 * 200)};
    const auto palette = four_colour_palette(mode, colour);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int value = (graphics_byte(x / 4, y) >> (6 - 2 * (x % 4))) & 3;
            frame.pixels[y * 320 + x] = cga_colours[palette[value]];
        }
    }
    return frame;
}

Frame render_two_colour(uint8_t colour) {
    Frame frame{640, 200, std::vector<uint32_t>(640 * 200)};
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool on = (graphics_byte(x / 8, y) >> (7 - x % 8)) & 1;
            frame.pixels[y * 640 + x] = on ? cga_colours[colour & 0x0F] : 0;
        }
    }
    return frame;
}

Frame render_text(uint8_t mode) {
    const int columns = (mode & 0x01) ? 80 : 40;
    Frame frame{columns * 8, 200, std::vector<uint32_t>(size_t(columns) * 8 * 200)};
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int cell = (row * columns + column) * 2;
            const uint8_t character = video()[cell];
            const uint8_t attribute = video()[cell + 1];
            const Glyph& glyph = cga_character_rom[character & 0x7F];
            for (int line = 0; line < 8; ++line) {
                for (int bit = 0; bit < 8; ++bit) {
                    const bool ink = (glyph[line] >> (7 - bit)) & 1;
                    const uint8_t c = ink ? (attribute & 0x0F) : ((attribute >> 4) & 0x07);
                    frame.pixels[size_t(row * 8 + line) * frame.width + column * 8 + bit] = cga_colours[c];
                }
            }
        }
    }
    return frame;
}

}  // namespace

Frame render_display() {
    const uint8_t mode = cga_mode_register();
    const uint8_t colour = cga_colour_register();
    if (!(mode & 0x08)) {
        const int width = (mode & 0x12) == 0x02 ? 320 : 640;
        return Frame{width, 200, std::vector<uint32_t>(size_t(width) * 200, cga_colours[colour & 0x0F])};
    }
    if (mode & 0x10) return render_two_colour(colour);
    if (mode & 0x02) return render_four_colour(mode, colour);
    return render_text(mode);
}

bool DisplayWatch::changed() {
    const std::span<const uint8_t, video_memory_size> video = video_memory();
    const bool same = !video_.empty() && cga_mode_register() == mode_ && cga_colour_register() == colour_ &&
                      std::equal(video_.begin(), video_.end(), video.begin());
    if (same) return false;
    video_.assign(video.begin(), video.end());
    mode_ = cga_mode_register();
    colour_ = cga_colour_register();
    return true;
}

}  // namespace pc
