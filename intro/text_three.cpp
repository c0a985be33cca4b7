#include "intro/text_three.h"

#include <cstring>

#include "graphics/text.h"

namespace intro {

void draw_text_three(int16_t x, int16_t y, uint16_t ink1, uint16_t ink2, uint16_t ink3, const char* text1,
                     const char* text2, const char* text3) {
    // Two bytes of the screen per character.
    const auto width1 = int16_t(2 * std::strlen(text1));
    const auto width2 = int16_t(2 * std::strlen(text2));
    ink = ink1;
    draw_text(x, y, text1);
    ink = ink2;
    draw_text(int16_t(x + width1), y, text2);
    ink = ink3;
    draw_text(int16_t(x + width1 + width2), y, text3);
}

}  // namespace intro
