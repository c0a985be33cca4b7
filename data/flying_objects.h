// The things that fly past the plane: balloons and kites rise, snowflakes
// and stars fall, and at level 3 a bolt of lightning crosses the top.
#pragma once

#include "data/sprite_grid.h"

namespace sunny_data {

// Widths in pixels; each grid gives its height.
constexpr int rising_width = 24;
constexpr int falling_width = 24;
constexpr int lightning_width = 12;

// kind 0 balloon, 1 kite; frame 0 or 1.
Sprite rising_picture(int kind, int frame);
// kind 0 snowflake, 1 star, 2 lightning; frame 0 or 1.
Sprite falling_picture(int kind, int frame);

}  // namespace sunny_data
