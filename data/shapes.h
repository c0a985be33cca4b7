// The pieces that the scenery, the airport and the title pictures are built
// from. Positions in pixels; "base" is the row the piece stands on (its
// lowest row is base - 1).
#pragma once

#include "data/canvas.h"

namespace sunny_data {

void draw_house(Canvas& canvas, int x, int base, int width, int wall_height, std::uint8_t wall,
                std::uint8_t roof);
void draw_round_tree(Canvas& canvas, int x, int base, int height);  // x is the trunk's centre
void draw_pine_tree(Canvas& canvas, int x, int base, int height);
void draw_cloud(Canvas& canvas, int x, int y, int width);  // (x, y) the top left of its bounding box
void draw_blimp(Canvas& canvas, int x, int y);             // 72 x 30 pixels
void draw_sun(Canvas& canvas, double cx, double cy, double radius);
void draw_flower(Canvas& canvas, int x, int base, std::uint8_t petals);
void draw_fence(Canvas& canvas, int x, int base, int width);
// Water from row top to the canvas bottom, with ripples; row top itself is a
// ripple line so that no byte of it is empty.
void draw_water(Canvas& canvas, int x, int top, int width, int bottom);
void draw_boat(Canvas& canvas, int x, int base);  // base: the water line
void draw_duck(Canvas& canvas, int x, int base);
void draw_barn(Canvas& canvas, int x, int base);
void draw_windmill(Canvas& canvas, int x, int base);
void draw_haystack(Canvas& canvas, int x, int base);
void draw_circus_tent(Canvas& canvas, int x, int base);

}  // namespace sunny_data
