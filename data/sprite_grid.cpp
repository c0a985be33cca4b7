#include "data/sprite_grid.h"

#include <stdexcept>
#include <string>

namespace sunny_data {

namespace {

constexpr int transparent = -1;

int grid_value(char c) {
    switch (c) {
        case 'b': return blue;
        case 'g': return green;
        case 'r': return red;
        case 'y': return yellow;
        case '.': return transparent;
    }
    throw std::invalid_argument(std::string("unknown grid character ") + c);
}

void check_width(const Grid& grid, int width_in_pixels) {
    for (const auto row : grid)
        if (static_cast<int>(row.size()) > width_in_pixels)
            throw std::invalid_argument("grid row wider than its picture: " + std::string(row));
}

int value_at(const Grid& grid, int x, int y) {
    const auto row = grid[static_cast<std::size_t>(y)];
    return x < static_cast<int>(row.size()) ? grid_value(row[static_cast<std::size_t>(x)]) : transparent;
}

}  // namespace

Sprite sprite_from_grid(const Grid& grid, int width_in_pixels) {
    check_width(grid, width_in_pixels);
    const int height = static_cast<int>(grid.size());
    Sprite sprite{Canvas(width_in_pixels, height), Canvas(width_in_pixels, height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width_in_pixels; ++x) {
            const int v = value_at(grid, x, y);
            sprite.image.set(x, y, static_cast<std::uint8_t>(v == transparent ? blue : v));
            sprite.mask.set(x, y, v == transparent ? yellow : blue);
        }
    return sprite;
}

}  // namespace sunny_data
