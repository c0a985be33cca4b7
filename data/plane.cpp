#include "data/plane.h"

#include "data/layout.h"

namespace sunny_data {

namespace {

// Facing right, nose at the right edge. Row 5, pixels 32..35 (the byte the
// game probes with) lie on the cockpit window.
const Grid body = {
    ".rr",
    ".rrr",
    ".rryr..........................rrrrr",
    ".rryyr.......................rbbbyybbr",
    ".rryyyr.....................rbbbbybbbbr",
    ".rryyyyrryyyyyyyyyyyyyyyyyyrbbbbbbbbbbbryy",
    ".ryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy",
    "ryyybbybbybbybbybbybbyyyyyyyyyyyyyyyyyyyyyy",
    "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "yyyyyyyyyyyyyyyyyyyyyrrrrrrrryyyyyyyryyyyy",
    ".yyyyyyyyyyyyyyyyyrrrrrrrrrryyyyyyyyrrryy",
    "...yyyyyyyyyyyyyyrrrrrrrrrryyyyyyyyyyyy",
    "..............rrrrrrrrrr",
};

// Frame 1, flown low, has its wheels down.
const Grid wheels = {
    "...........r...............r",
    "..........rbr.............rbr",
};

}  // namespace

Sprite plane_picture(int frame) {
    Grid grid = body;
    if (frame == 1) grid.insert(grid.end(), wheels.begin(), wheels.end());
    while (static_cast<int>(grid.size()) < layout::plane_height) grid.push_back("");
    return sprite_from_grid(grid, layout::plane_width * 4);
}

}  // namespace sunny_data
