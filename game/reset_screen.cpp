#include "game/reset_screen.h"

#include "graphics/video_setup.h"

namespace game {

void reset_screen() {
    set_video_mode(4);
    select_palette(4);
    set_background(1);
    set_palette4(1, 2, 4, 22);
}

}  // namespace game
