#pragma once
#include <array>
#include <cstdint>
#include <vector>

// What a CGA shows on its monitor, from video memory and its two registers.
namespace pc {

// The sixteen colours of the IBM colour monitor as 0xRRGGBB (colour 6 is brown).
extern const std::array<uint32_t, 16> cga_colours;

// The colour numbers that pixel values 0 to 3 show in 320 x 200 four-colour mode.
std::array<uint8_t, 4> four_colour_palette(uint8_t mode_register, uint8_t colour_register);

struct Frame {
    int width = 0;   // 320 in four-colour graphics and 40-column text, 640 otherwise
    int height = 0;  // always 200 scan lines
    std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row
};

// The picture as the monitor shows it now.
Frame render_display();

}  // namespace pc
