// Small pictures written as text grids, one character a pixel:
// 'b' blue, 'g' green, 'r' red, 'y' yellow, '.' transparent. Rows shorter
// than the width are padded with '.'.
#pragma once

#include <string_view>
#include <vector>

#include "data/canvas.h"

namespace sunny_data {

using Grid = std::vector<std::string_view>;

// A sprite and its mask: the mask's pixels are 3 (all bits set, the
// background shows) where the grid is transparent and 0 where the sprite
// covers it; the sprite itself is 0 where transparent, since it is ORed on.
struct Sprite {
    Canvas image;
    Canvas mask;
};

Sprite sprite_from_grid(const Grid& grid, int width_in_pixels);

}  // namespace sunny_data
