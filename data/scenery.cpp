#include "data/scenery.h"

#include <cstdint>

#include "data/layout.h"
#include "data/shapes.h"

namespace sunny_data {

namespace {

using layout::land_top;
constexpr int tile_pixels = layout::tile_strips * 4;
// Strips at a tile's edges that hold nothing but sky and plain grass, so that
// any tile can follow any other without a seam.
constexpr int edge_pixels = 12;

// A small fixed generator, so that the flowers fall the same way every build.
struct Scatter {
    std::uint32_t state;
    int below(int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(n));
    }
};

void draw_ground(Canvas& c) { fill_rect(c, 0, land_top, c.width, c.height - land_top, green); }

// Flowers and tufts over a stretch of grass.
void sprinkle_meadow(Canvas& c, int x0, int x1, std::uint32_t seed) {
    Scatter s{seed};
    for (int x = x0; x < x1 - 4; x += 5 + s.below(6)) {
        const int kind = s.below(4);
        if (kind == 0) draw_flower(c, x, land_top + 8 + s.below(8), red);
        else if (kind == 1) draw_flower(c, x, land_top + 8 + s.below(8), yellow);
        else fill_rect(c, x, land_top + 3 + s.below(14), 2, 1, yellow);
    }
}

// The TV station and its antenna mast. The mast's bytes are 27 (pixels
// 0, 1, 2, 3) and 228 (3, 2, 1, 0): the game knows the antenna by them.
void draw_tv_station(Canvas& c) {
    const int mast_x = antenna_first_strip * 4;
    const int top = 8, building_top = 62;
    fill_rect(c, mast_x - 16, building_top, 40, land_top - building_top, yellow);
    fill_rect(c, mast_x - 18, building_top - 3, 44, 3, red);
    draw_text(c, mast_x - 8, building_top + 6, "TV", red);
    for (int wx = mast_x - 12; wx < mast_x + 22; wx += 10) fill_rect(c, wx, building_top + 18, 6, 6, red);
    fill_rect(c, mast_x - 3, land_top - 12, 14, 12, red);
    for (int row = top; row < building_top - 3; ++row) {
        const bool crossed = (row / 2) % 2 == 0;
        for (int p = 0; p < 4; ++p) {
            c.set(mast_x + p, row, static_cast<std::uint8_t>(crossed ? p : 3 - p));
            c.set(mast_x + 4 + p, row, static_cast<std::uint8_t>(crossed ? 3 - p : p));
        }
    }
    fill_ellipse(c, mast_x + 4, top - 3, 3, 3, red);
}

void draw_airport_start(Canvas& c) {
    using layout::runway_top;
    const int runway_left = layout::first_runway_strip * 4;
    // The bank down from the land to the runway, inside the first runway strip
    // so that the land row above it stays open.
    for (int x = runway_left; x < tile_pixels; ++x) {
        const int top = x < runway_left + 8 ? land_top + 1 + (x - runway_left) * 10 / 8 : runway_top;
        for (int y = land_top; y < top; ++y) c.set(x, y, blue);
    }
    draw_cloud(c, 90, 6, 48);
    draw_cloud(c, 200, 16, 40);
    // Windsock on the land before the bank.
    fill_rect(c, 8, land_top - 22, 1, 22, yellow);
    fill_polygon(c, {{9.0, land_top - 22.0}, {16.0, land_top - 20.0}, {16.0, land_top - 18.0}, {9.0, land_top - 17.0}}, red);
}

void draw_runway(Canvas& c, int x0, int x1) {
    using layout::runway_top;
    fill_rect(c, x0, runway_top, x1 - x0, 1, yellow);
    fill_rect(c, x0, runway_top + 1, x1 - x0, 7, red);
    for (int x = x0 + 4; x < x1 - 8; x += 16) fill_rect(c, x, runway_top + 4, 8, 1, yellow);
    for (int x = x0 + 8; x < x1 - 4; x += 24) {
        fill_rect(c, x, runway_top - 3, 1, 3, yellow);
        c.set(x, runway_top - 4, red);
    }
}

void draw_airport_end(Canvas& c, int x0) {
    using layout::runway_top;
    const int runway_right = (layout::last_runway_strip + 1) * 4;  // first pixel of land again
    for (int x = x0; x < runway_right; ++x) {
        const int top = x >= runway_right - 10 ? land_top + 1 + (runway_right - 1 - x) : runway_top;
        for (int y = land_top; y < top; ++y) c.set(x, y, blue);
    }
    // The terminal with its control tower.
    const int tx = runway_right + 8;
    fill_rect(c, tx, 60, 76, land_top - 60, yellow);
    fill_rect(c, tx - 2, 56, 80, 4, red);
    draw_text(c, tx + 10, 64, "AIRPORT", red);
    for (int wx = tx + 4; wx < tx + 70; wx += 9) fill_rect(c, wx, 76, 6, 8, blue);
    fill_rect(c, tx + 32, 86, 12, 7, red);
    const int tower = tx + 82;
    fill_rect(c, tower, 30, 12, land_top - 30, yellow);
    fill_rect(c, tower - 4, 18, 20, 12, red);
    fill_rect(c, tower - 2, 20, 16, 6, blue);
    fill_rect(c, tower - 5, 15, 22, 3, yellow);
    fill_rect(c, tower + 5, 8, 2, 7, yellow);
    c.set(tower + 5, 7, red);
    c.set(tower + 6, 7, red);
}

void draw_town(Canvas& c, int x0) {
    draw_round_tree(c, x0 + 24, land_top, 34);
    draw_house(c, x0 + 40, land_top, 34, 24, red, yellow);
    draw_house(c, x0 + 88, land_top, 28, 20, yellow, red);
    draw_pine_tree(c, x0 + 126, land_top, 30);
    draw_house(c, x0 + 140, land_top, 40, 30, green, red);
    draw_house(c, x0 + 196, land_top, 30, 22, red, green);
    draw_round_tree(c, x0 + 244, land_top, 28);
    // Tile 3 goes on from the antenna onward.
    draw_tv_station(c);
    draw_round_tree(c, x0 + 330, land_top, 30);
    draw_house(c, x0 + 346, land_top, 36, 26, yellow, green);
    draw_house(c, x0 + 398, land_top, 28, 18, green, yellow);
    draw_house(c, x0 + 440, land_top, 40, 34, red, yellow);
    draw_pine_tree(c, x0 + 494, land_top, 36);
    draw_house(c, x0 + 508, land_top, 26, 20, yellow, red);
    sprinkle_meadow(c, x0 + edge_pixels, x0 + 2 * tile_pixels - edge_pixels, 7);
}

void draw_forest(Canvas& c, int x0) {
    const int trees[][3] = {{20, 30, 0}, {38, 44, 1}, {58, 36, 0}, {78, 50, 1}, {100, 32, 0}, {118, 40, 1},
                            {150, 46, 0}, {172, 34, 1}, {190, 54, 1}, {212, 30, 0}, {234, 42, 1}, {254, 28, 0}};
    for (const auto& [dx, h, pine] : trees) {
        if (pine) draw_pine_tree(c, x0 + dx, land_top, h);
        else draw_round_tree(c, x0 + dx, land_top, h);
    }
    // A mushroom cottage among the trees.
    fill_rect(c, x0 + 128, land_top - 12, 12, 12, yellow);
    fill_ellipse(c, x0 + 134, land_top - 14, 12, 7, red);
    fill_rect(c, x0 + 122, land_top - 14, 24, 3, red);
    for (int i = 0; i < 3; ++i) fill_rect(c, x0 + 127 + i * 5, land_top - 19 + (i % 2) * 2, 2, 2, yellow);
    fill_rect(c, x0 + 132, land_top - 8, 4, 8, red);
    sprinkle_meadow(c, x0 + edge_pixels, x0 + tile_pixels - edge_pixels, 11);
}

void draw_lake(Canvas& c, int x0) {
    const int left = x0 + 60, right = x0 + 230;
    // Sandy shores sloping down into the water.
    fill_polygon(c, {{left - 16.0, land_top + 0.0}, {left + 6.0, c.height + 0.0}, {left - 24.0, c.height + 0.0}}, yellow);
    fill_polygon(c, {{right + 16.0, land_top + 0.0}, {right + 24.0, c.height + 0.0}, {right - 6.0, c.height + 0.0}}, yellow);
    draw_water(c, left, land_top, right - left, c.height);
    fill_polygon(c, {{left + 0.0, land_top + 0.0}, {left + 6.0, c.height + 0.0}, {left - 16.0, c.height + 0.0}, {left - 16.0, land_top + 0.0}}, yellow);
    fill_polygon(c, {{right + 0.0, land_top + 0.0}, {right + 16.0, land_top + 0.0}, {right + 16.0, c.height + 0.0}, {right - 6.0, c.height + 0.0}}, yellow);
    draw_boat(c, x0 + 100, land_top);
    draw_duck(c, x0 + 170, land_top + 1);
    draw_duck(c, x0 + 192, land_top + 1);
    draw_round_tree(c, x0 + 28, land_top, 40);
    draw_pine_tree(c, x0 + 254, land_top, 34);
}

void draw_farm(Canvas& c, int x0) {
    draw_barn(c, x0 + 24, land_top);
    draw_haystack(c, x0 + 84, land_top);
    draw_fence(c, x0 + 112, land_top, 60);
    draw_windmill(c, x0 + 180, land_top);
    draw_round_tree(c, x0 + 236, land_top, 36);
    sprinkle_meadow(c, x0 + edge_pixels, x0 + tile_pixels - edge_pixels, 23);
}

void draw_river(Canvas& c, int x0) {
    fill_ellipse(c, x0 + 60, land_top + 4, 48, 22, green);
    fill_ellipse(c, x0 + 230, land_top + 4, 36, 16, green);
    draw_round_tree(c, x0 + 50, land_top - 14, 30);
    const int left = x0 + 120, right = x0 + 180;
    draw_water(c, left, land_top, right - left, c.height);
    // The bridge: an arch over the river with a rail on top.
    fill_rect(c, left - 10, land_top - 8, right - left + 20, 8, red);
    fill_ellipse(c, (left + right) / 2.0, land_top + 2.0, (right - left) / 2.0 - 4, 8, blue);
    fill_rect(c, left - 10, land_top - 14, right - left + 20, 2, yellow);
    for (int x = left - 10; x <= right + 8; x += 8) fill_rect(c, x, land_top - 14, 2, 6, yellow);
    for (int y = land_top; y < c.height; y += 4)
        for (int x = left; x < right; ++x)
            if (c.at(x, y) == blue && (x + y / 4 * 2) % 4 < 2) c.set(x, y, green);
    sprinkle_meadow(c, x0 + edge_pixels, left - 12, 31);
    sprinkle_meadow(c, right + 12, x0 + tile_pixels - edge_pixels, 37);
}

void draw_sky_meadow(Canvas& c, int x0) {
    draw_cloud(c, x0 + 20, 14, 60);
    draw_blimp(c, x0 + 110, 30);
    draw_cloud(c, x0 + 200, 6, 50);
    for (int dx : {30, 70, 160, 226}) fill_ellipse(c, x0 + dx, land_top - 2, 10, 7, green);
    for (int dx : {26, 34, 68, 74, 156, 164, 222, 230}) fill_rect(c, x0 + dx, land_top - 6, 2, 2, red);
    sprinkle_meadow(c, x0 + edge_pixels, x0 + tile_pixels - edge_pixels, 41);
}

void draw_mountain(Canvas& c, int x0) {
    fill_polygon(c, {{x0 + 40.0, land_top + 1.0}, {x0 + 140.0, 24.0}, {x0 + 240.0, land_top + 1.0}}, red);
    fill_polygon(c, {{x0 + 112.0, 48.0}, {x0 + 140.0, 24.0}, {x0 + 168.0, 48.0}, {x0 + 156.0, 44.0},
                     {x0 + 146.0, 50.0}, {x0 + 136.0, 43.0}, {x0 + 126.0, 50.0}},
                 yellow);
    draw_pine_tree(c, x0 + 30, land_top, 34);
    draw_pine_tree(c, x0 + 86, land_top - 10, 28);
    draw_pine_tree(c, x0 + 196, land_top - 12, 30);
    draw_pine_tree(c, x0 + 250, land_top, 30);
    draw_cloud(c, x0 + 170, 10, 44);
    sprinkle_meadow(c, x0 + edge_pixels, x0 + tile_pixels - edge_pixels, 53);
}

void draw_fairground(Canvas& c, int x0) {
    // A rainbow behind the circus, its bands two pixels or wider.
    const double cx = x0 + 80, cy = land_top + 10;
    const std::uint8_t bands[] = {red, yellow, green};
    for (int i = 0; i < 3; ++i) fill_ellipse(c, cx, cy, 66 - i * 4, 55 - i * 3.5, bands[i]);
    fill_ellipse(c, cx, cy, 54, 44.5, blue);
    fill_rect(c, x0 + 10, land_top, 150, c.height - land_top, green);
    draw_circus_tent(c, x0 + 130, land_top);
    draw_round_tree(c, x0 + 236, land_top, 34);
    draw_flower(c, x0 + 222, land_top, red);
    sprinkle_meadow(c, x0 + edge_pixels, x0 + tile_pixels - edge_pixels, 61);
}

}  // namespace

Canvas draw_panorama() {
    Canvas c(layout::strip_count * 4, layout::playfield_height);
    draw_ground(c);
    draw_airport_start(c);
    draw_runway(c, layout::first_runway_strip * 4 + 8, (layout::last_runway_strip + 1) * 4 - 10);
    draw_airport_end(c, tile_pixels);
    draw_town(c, 2 * tile_pixels);
    draw_forest(c, 4 * tile_pixels);
    draw_lake(c, 5 * tile_pixels);
    draw_farm(c, 6 * tile_pixels);
    draw_river(c, 7 * tile_pixels);
    draw_sky_meadow(c, 8 * tile_pixels);
    draw_mountain(c, 9 * tile_pixels);
    draw_fairground(c, 10 * tile_pixels);
    return c;
}

Canvas panorama_strip(const Canvas& panorama, int strip) {
    Canvas s(4, panorama.height);
    for (int y = 0; y < panorama.height; ++y)
        for (int p = 0; p < 4; ++p) s.set(p, y, panorama.at(strip * 4 + p, y));
    return s;
}

}  // namespace sunny_data
