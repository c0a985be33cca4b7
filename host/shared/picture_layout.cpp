/*
 * Fits a centred 4:3 picture into a drawable and picks a 4:3 starting window, all in whole
 * numbers.
 */
#include "host/shared/picture_layout.h"

#include <algorithm>

namespace host_shared {

PictureLayout picture_layout(int drawable_width, int drawable_height, int source_width, int source_height) {
    PictureLayout p{};
    // Too wide, so height decides: 1920x1080 gives 1440x1080 at x 240.
    if (drawable_width * 3 > drawable_height * 4) {
        p.height = drawable_height;
        p.width = (drawable_height * 4 + 1) / 3;
    } else {
        p.width = drawable_width;
        p.height = (drawable_width * 3 + 2) / 4;
    }
    p.x = (drawable_width - p.width) / 2;
    p.y = (drawable_height - p.height) / 2;
    // Never below 1, even when the picture is smaller than the source.
    p.scale_x = std::max(1, p.width / std::max(1, source_width));
    p.scale_y = std::max(1, p.height / std::max(1, source_height));
    return p;
}

WindowSize default_window_size(int desktop_width, int desktop_height) {
    int height = std::max(240, desktop_height * 3 / 4);
    // A 1080x1920 desktop is too narrow for height 1440, so it gets 972x729.
    if (height * 4 / 3 > desktop_width * 9 / 10) height = std::max(240, desktop_width * 9 / 10 * 3 / 4);
    return {height * 4 / 3, height};
}

}  // namespace host_shared
