#include "plane.h"

#include "layout.h"

namespace sunny_data {

namespace {

// Facing right, nose at the right edge. Row 5, pixels 32..35 (the byte the
// game probes with) lie on the cockpit.
const Grid flying = {
    "..rr",
    "..rrr",
    "..ryrr.........................bbbb",
    "..ryyrr......................bbyybbb",
    "..ryyyrr....................bbyybbbbb",
    "..ryyyyrryyyyyyyyyyyyyyyyyyybbbbbbbbbbb",
    "..rryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy",
    "y.yyybbyybbyybbyybbyybbyybbyyyyyyyyyyyyyyyy",
    "ryyyybbyybbyybbyybbyybbyybbyyyyyyyyyyybyyyyy",
    "yrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "..yyyyyyyyyyyyyrrrrrrrrrryyyyyyyyyyyyryyyyy",
    "...yyyyyyyyyyyyyrrrrrrrrrrryyyyyyyyyyyrrry",
    ".....yyyyyyyyyyyyrrrrrrrrrrrryyyyyyyyyyy",
    ".................grrrrrrrrrrrg",
    "",
    "",
};

const Grid low = {
    "..rr",
    "..rrr",
    "..ryrr.........................bbbb",
    "..ryyrr......................bbyybbb",
    "..ryyyrr....................bbyybbbbb",
    "..ryyyyrryyyyyyyyyyyyyyyyyyybbbbbbbbbbb",
    "..rryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy",
    "..yyybbyybbyybbyybbyybbyybbyyyyyyyyyyyyyyyy",
    ".yyyybbyybbyybbyybbyybbyybbyyyyyyyyyyybyyyyy",
    ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "..yyyyyyyyyyyyyrrrrrrrrrryyyyyyyyyyyyryyyyy",
    "...yyyyyyyyyyyyyrrrrrrrrrrryyyyyyyyyyyrrry",
    ".....yyyyyyyyyyyyrrrrrrrrrrrryyyyyyyyyyy",
    ".................grrrrrrrrrrrg",
    "...........r...............r",
    "..........rbr.............rbr",
};

}  // namespace

Sprite plane_picture(int frame) {
    return sprite_from_grid(frame == 0 ? flying : low, layout::plane_width * 4);
}

}  // namespace sunny_data
