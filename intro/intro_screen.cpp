#include "intro/intro_screen.h"

#include "graphics/video_setup.h"

namespace intro {

namespace {
constexpr int16_t graphics_mode = 4;
constexpr int16_t bright_first_palette = 4;
}  // namespace

void setup_intro_screen(int16_t background) {
    set_video_mode(graphics_mode);
    select_palette(bright_first_palette);
    set_background(background);
    // For an EGA or VGA, whose palette registers a CGA ignores.
    set_palette4(1, 2, 4, 22);
}

}  // namespace intro
