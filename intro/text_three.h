#pragma once
#include <cstdint>

namespace intro {

// Three strings one after the other on one line, each in its own ink; the other text
// settings are used as they stand, and ink is left at ink3.
void draw_text_three(int16_t x, int16_t y, uint16_t ink1, uint16_t ink2, uint16_t ink3, const char* text1,
                     const char* text2, const char* text3);

}  // namespace intro
