#pragma once
#include <array>
#include <cstdint>

#include "pc/host_contract.h"

// What a CGA shows on its monitor, from video memory and its two registers
// (render_display in the host contract).
namespace pc {

// The sixteen colours of the IBM colour monitor as 0xRRGGBB (colour 6 is brown).
extern const std::array<uint32_t, 16> cga_colours;

// The colour numbers that pixel values 0 to 3 show in 320 x 200 four-colour mode.
std::array<uint8_t, 4> four_colour_palette(uint8_t mode_register, uint8_t colour_register);

// Whether the monitor shows nothing but one colour: video off, or a blank text screen.
bool display_blank();

}  // namespace pc
